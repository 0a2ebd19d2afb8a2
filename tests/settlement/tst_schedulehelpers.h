#pragma once

#include "common/Global.h"
#include "platform/forms/Forms.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/pickers/ScheduleLinks.h"
#include "settlement/schedules/ScheduleImportWindow.h"
#include "settlement/schedules/ScheduleImports.h"
#include "tst_settlementfixture.h"

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>

// What the schedule tests share: chosen lists as the pickers hand them over, a fake picker, the
// rows of a list, and a schedule controller opened as the dossier opens it.

/// A chosen list as the pickers hand it over: the keys in the given order.
inline RecordsetPtr chosenDeclarations(SettlementSandbox &box, const QList<qint32> &keys)
{
    RecordsetPtr rs = Recordset::open(
        box.connection(), QStringLiteral("SELECT _DToKhaiMDID, SOTK AS SoTK, MA_LH AS Ma_LH, NAMDK AS NamDK, "
                                         "MA_HQ AS Ma_HQ FROM DTOKHAIMD WHERE 1 = 0"));
    for (const qint32 key : keys) {
        const RecordsetPtr d = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        rs->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SoTK"), QStringLiteral("Ma_LH"),
                    QStringLiteral("NamDK"), QStringLiteral("Ma_HQ")},
                   {key, d->value(0), d->value(1), d->value(2), d->value(3)});
    }
    return rs;
}

inline RecordsetPtr chosenMaterials(SettlementSandbox &box, const QStringList &codes)
{
    RecordsetPtr rs
        = Recordset::open(box.connection(), QStringLiteral("SELECT MA_NPL, Ten_NPL FROM SNPL WHERE 1 = 0"));
    for (const QString &code : codes) {
        rs->addNew({QStringLiteral("MA_NPL")}, {code});
    }
    return rs;
}

/// Replaces a list's picker by one that hands over `chosen`; puts the real one back on leaving.
class FakePicker
{
public:
    FakePicker(ScheduleList list, RecordsetPtr *chosen)
        : m_list(list)
        , m_saved(ScheduleLinks::picker(list))
    {
        // Like a real picker, it restores the pointer its owner set once it is loaded.
        ScheduleLinks::setPicker(list, {.open =
                                            [this](const PickerKeys &keys) {
                                                opened.append(keys);
                                                SetMouseDefault();
                                            },
                                        .chosen = [chosen] { return *chosen; }});
    }
    ~FakePicker() { ScheduleLinks::setPicker(m_list, m_saved); }
    QList<PickerKeys> opened;

private:
    ScheduleList m_list;
    ScheduleListPicker m_saved;
};

/// The keys of a list, in its order (deleted rows left out).
inline QList<qint32> keysOf(const RecordsetPtr &rs)
{
    QList<qint32> keys;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        keys << walk->value(QStringLiteral("_DToKhaiMDID")).toInt();
    }
    return keys;
}

inline QStringList codesOf(const RecordsetPtr &rs)
{
    QStringList codes;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        codes << walk->value(QStringLiteral("MA_NPL")).toString();
    }
    return codes;
}

template<typename Window>
auto &openController(qint32 batchKey, int batchNumber, int state)
{
    auto &c = Forms::instance<Window>()->objForm.get();
    c.Key_LanThanhLyID = batchKey;
    c.Key_LAN_TL = batchNumber;
    c.Key_TrangThaiTL = qint16(state);
    c.LoadForm();
    c.InitForm();
    return c;
}

/// A user's workbook for the imports: one sheet, a heading row, then the rows given (empty texts
/// leave their cells empty).
using Sheet = QList<QStringList>;
inline QString writeBook(const QString &folder, const Sheet &rows,
                         const QString &sheetName = QStringLiteral("Data"))
{
    static int n = 0;
    const QString path = folder + QStringLiteral("/import%1.xlsx").arg(++n);
    WorkbookApplication application;
    Workbook &book = application.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(sheetName);
    sheet.Cells(1, 1).setValue(QStringLiteral("heading"));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].isEmpty()) {
                sheet.Cells(r + 2, c + 1).setValue(rows[r][c]);
            }
        }
    }
    book.SaveAs(path);
    book.Close();
    return path;
}

/// Fills an import window's boxes as a user would (sheet "Data" from row 2) and runs it.
inline int fillAndRun(QWidget *window, const QString &path, const QHash<QString, QString> &columns)
{
    auto *w = qobject_cast<ScheduleImportWindow *>(window);
    if (!w) {
        return 0;
    }
    w->txtFileName()->setText(path);
    w->txtTenSheet()->setText(QStringLiteral("Data"));
    w->txtHangDau()->setText(QStringLiteral("2"));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        if (QLineEdit *edit = w->box(it.key())) {
            edit->setText(it.value());
        }
    }
    w->cmdGhi()->click();
    return 0;
}
