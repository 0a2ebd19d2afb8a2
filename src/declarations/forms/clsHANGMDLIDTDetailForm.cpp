#include "clsHANGMDLIDTDetailForm.h"

#include "common/CodeLists.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "frmHANGMDLISTDetail.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "shell/ShellForms.h"

#include <QLineEdit>
#include <QLocale>

namespace {

QString where(const char *member)
{
    return QStringLiteral("Class:clsHANGMDLISTDetailForm\\Sub:") + QLatin1String(member)
           + QStringLiteral("()\\");
}

} // namespace

frmHANGMDLISTDetail *clsHANGMDLIDTDetailForm::window() const
{
    return Forms::instance<frmHANGMDLISTDetail>();
}

void clsHANGMDLIDTDetailForm::LoadForm()
{
    guarded(where("LoadForm"), [&] {
        isActived = false;
        LoadDanhMuc();
    });
}

void clsHANGMDLIDTDetailForm::LoadDanhMuc()
{
    guarded(where("LoadDanhMuc"), [&] {
        m_countries = CodeLists::openRs(CodeLists::List::ShownCountries);
        m_units = CodeLists::openRs(CodeLists::List::Units);
    });
}

void clsHANGMDLIDTDetailForm::InitForm()
{
    if (isActived) {
        return;
    }
    guarded(where("InitForm"), [&] {
        LoadData();
        isActived = true;
        SetMouseDefault();
    });
}

bool clsHANGMDLIDTDetailForm::readIdentity()
{
    m_soTK = 0;
    m_maLH.clear();
    m_maHQ.clear();
    m_namDK = 0;
    m_sql = QStringLiteral(
        "SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DHANGMDDK WHERE _DToKhaiMDID = ? AND MA_NPL_SP = ?");
    RecordsetPtr rs = OpenRs(m_sql, {Key_DTOKHAIMDID, Key_MA_NPL_SP});
    if (!rs) {
        return false;
    }
    if (rs->recordCount() == 0) {
        // A code only a later copy holds: the declaration's own identity finds that copy's lines.
        m_sql = QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
        rs = OpenRs(m_sql, {Key_DTOKHAIMDID});
        if (!rs || rs->recordCount() == 0) {
            return rs != nullptr;
        }
    }
    rs->moveFirst();
    if (rs->value(QStringLiteral("SOTK")).isNull()) {
        return true;
    }
    m_soTK = rs->value(QStringLiteral("SOTK")).toInt();
    m_maLH = checkNull(rs->value(QStringLiteral("MA_LH")));
    m_maHQ = checkNull(rs->value(QStringLiteral("MA_HQ")));
    m_namDK = rs->value(QStringLiteral("NAMDK")).toInt();
    return true;
}

void clsHANGMDLIDTDetailForm::LoadData()
{
    frmHANGMDLISTDetail *w = window();
    guarded(where("LoadData"), [&] {
        m_lines.reset();
        m_total = 0;
        w->showLines(nullptr);
        w->txtTongLuong()->clear();
        if (!readIdentity()) {
            return;
        }
        if (Key_From != QLatin1String("DK") && Key_From != QLatin1String("KH")
            && Key_From != QLatin1String("TH")) {
            return;
        }
        QVariantList params;
        if (Key_From == QLatin1String("DK")) {
            m_sql = QStringLiteral("SELECT * FROM DHANGMDDK WHERE _DToKhaiMDID = ? AND MA_NPL_SP = ?");
            params = {Key_DTOKHAIMDID, Key_MA_NPL_SP};
        } else {
            const QString table
                = Key_From == QLatin1String("KH") ? QStringLiteral("DHANGMDKH") : QStringLiteral("DHANGMDDC");
            m_sql = QStringLiteral("SELECT * FROM ") + table
                    + QStringLiteral(
                        " WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ? AND MA_NPL_SP = ?");
            params = {m_soTK, m_maLH, m_maHQ, m_namDK, Key_MA_NPL_SP};
        }
        RecordsetPtr rs = OpenRs(m_sql, params);
        if (!rs) {
            return;
        }
        double total = 0;
        if (rs->recordCount() > 0) {
            rs->moveFirst();
            // A line without a quantity counts as none.
            for (; !rs->eof(); rs->moveNext()) {
                total += rs->value(QStringLiteral("LUONG")).toDouble();
            }
            rs->moveFirst();
        }
        m_lines = rs;
        m_total = total;
        w->showLines(m_lines);
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        w->txtTongLuong()->setText(locale.toString(total, 'g', 15));
    });
}

void clsHANGMDLIDTDetailForm::UbcFetch(const QVariant &Bookmark, int Col, QVariant &Value)
{
    guarded(QStringLiteral("Class:clsHANGMDLISTDetailForm\\Sub:UbcFetch\\"), [&] {
        if (!m_lines || m_lines->recordCount() == 0) {
            return;
        }
        if (Col == 0 && !Bookmark.isNull()) {
            Value = Bookmark;
            return;
        }
        const int bookmark = Bookmark.isNull() ? 0 : Bookmark.toInt();
        if (bookmark <= 0 || !m_lines->hasBookmark(bookmark)) {
            return;
        }
        const auto nameOf = [&](const RecordsetPtr &list, const char *lineField, const char *codeField,
                                const char *nameField) {
            if (!list) {
                return;
            }
            const QVariant code = m_lines->valueAt(bookmark, m_lines->fieldIndex(QLatin1String(lineField)));
            if (code.isNull()) {
                return;
            }
            // A copy walks the list, so the grid's painting never moves the list's own row.
            const RecordsetPtr walk = list->clone();
            if (ShellForms::findCode(*walk, QLatin1String(codeField), code.toString())) {
                Value = walk->value(QLatin1String(nameField));
            }
        };
        if (Col == 4) {
            nameOf(m_countries, "NUOC_XX", "Ma_Nuoc", "Ten_Nuoc");
        } else if (Col == 6) {
            nameOf(m_units, "MA_DVT", "Ma_DVT", "Ten_DVT");
        }
    });
}

void clsHANGMDLIDTDetailForm::CloseForm(bool &Cancel)
{
    Cancel = false;
    guarded(where("CloseForm"), [&] { window()->close(); });
}
