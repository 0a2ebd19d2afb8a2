#include "PickerFind.h"

#include "ErrorReport.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLabel>

namespace {

QString location(const char *procedure)
{
    return ErrorLocation(u"Module:Function", u"Sub", QString::fromLatin1(procedure));
}

template<class T>
T *control(QWidget *window, const char *name)
{
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found) {
        throw Error(ErrorNumber::ItemNotFound, QStringLiteral("Function"),
                    QStringLiteral("The window has no control named ") + QString::fromLatin1(name));
    }
    return found;
}

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return doubled;
}

// The row the grid stood on, to go back to when nothing matches (0: none).
int rememberRow(const Recordset &rs)
{
    return rs.eof() || rs.bof() ? 0 : rs.bookmark();
}

void returnTo(Recordset &rs, int bookmark)
{
    if (bookmark != 0 && rs.hasBookmark(bookmark)) {
        rs.setBookmark(bookmark);
    } else {
        rs.moveFirst();
    }
}

struct PrefixFind
{
    const char *procedure;
    const char *grid;
    const char *codeBox; // field name that says the code box changed
    const char *nameBox;
    const char *codeField;
    const char *nameField;
};

void prefixFind(const PrefixFind &how, QWidget *window, Recordset &rs, const QString &maText,
                const QString &tenText, const QString &fieldName)
{
    guarded(location(how.procedure), [&] {
        const QString code = quoted(maText);
        const QString name = quoted(tenText);
        if (rs.recordCount() <= 0) {
            Dialogs::messageBox(QStringLiteral("Kh\u00abng c\u00e3 d\u00f7 li\u00d6u \u00ae\u00d3 t\u00d7m"),
                                MsgStyle::Exclamation, CommonText::notice);
            return;
        }
        auto *grid = control<DataGrid>(window, how.grid);
        auto *status = control<QLabel>(window, "lblTrangThaiTimKiem");
        const int previous = rememberRow(rs);
        rs.moveFirst();
        QString text;
        QString field;
        int column = 0;
        if (fieldName == QLatin1String(how.codeBox)) {
            text = code;
            field = QString::fromLatin1(how.codeField);
            column = 0;
        } else if (fieldName == QLatin1String(how.nameBox)) {
            text = name;
            field = QString::fromLatin1(how.nameField);
            column = 1;
        } else {
            return;
        }
        if (text.isEmpty()) {
            VnText::setText(status, QString());
            return;
        }
        if (rs.find(field + QStringLiteral(" LIKE '") + text.trimmed() + QStringLiteral("%'"))) {
            grid->setCurrentColumn(column);
            VnText::setText(status, CommonText::found);
        } else {
            VnText::setText(status, CommonText::notFound);
            returnTo(rs, previous);
        }
    });
}

void numberFind(const char *procedure, const char *gridName, const char *labelName, QWidget *window,
                Recordset &rs, qint32 soTK, const QString &suffix)
{
    guarded(location(procedure), [&] {
        if (rs.recordCount() == 0) {
            return;
        }
        auto *grid = control<DataGrid>(window, gridName);
        QLabel *status = labelName ? control<QLabel>(window, labelName) : nullptr;
        const int previous = rememberRow(rs);
        rs.moveFirst();
        if (rs.find(QStringLiteral("SoTK") + suffix + QStringLiteral(" = ") + QString::number(soTK))) {
            grid->setCurrentColumn(0);
            if (status) {
                VnText::setText(status, CommonText::found);
            }
            return;
        }
        if (status) {
            VnText::setText(status, CommonText::notFound);
        } else {
            Dialogs::messageBox(QStringLiteral("Kh\u00abng t\u00d7m th\u00cay t\u00ea khai s\u00e8:")
                                    + QString::number(soTK),
                                MsgStyle::Information, CommonText::notice);
        }
        returnTo(rs, previous);
    });
}

} // namespace

void FinSNPLChuaChonLIKE(QWidget *window, Recordset &rs, const QString &maText, const QString &tenText,
                         const QString &fieldName)
{
    prefixFind({"FinSNPLChuaChonLIKE", "grdNPLChuaChon", "MA_NPL", "TEN_NPL", "MA_NPL", "Ten_NPL"}, window,
               rs, maText, tenText, fieldName);
}

void FinSSPChuaChonLIKE(QWidget *window, Recordset &rs, const QString &maText, const QString &tenText,
                        const QString &fieldName)
{
    prefixFind({"FinSSPChuaChonLIKE", "grdSPChuaChon", "MA_SP", "TEN_SP", "Ma_SP", "Ten_SP"}, window, rs,
               maText, tenText, fieldName);
}

void TimToKhaiChuaChon_ALL(QWidget *window, Recordset &rs, qint32 soTK, const QString &suffix)
{
    numberFind("TimToKhaiChuaChon_ALL", "grdTKChuaChon", "lblTrangThaiTimKiem", window, rs, soTK, suffix);
}

void TimToKhaiDaChon_ALL(QWidget *window, Recordset &rs, qint32 soTK, const QString &suffix)
{
    numberFind("TimToKhaiDaChon_ALL", "grdTKDaChon", "lblTrangThaiTimKiemC", window, rs, soTK, suffix);
}

void TimToKhaiChuaChonBySoTK(QWidget *window, Recordset &rs, qint32 soTK)
{
    numberFind("TimToKhaiChuaChonBySoTK", "grdTKChuaChon", nullptr, window, rs, soTK, {});
}

void TimToKhaiDaChonBySoTK(QWidget *window, Recordset &rs, qint32 soTK)
{
    numberFind("TimToKhaiDaChonBySoTK", "grdTKDaChon", nullptr, window, rs, soTK, {});
}
