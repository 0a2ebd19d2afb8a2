#include "clsThanhLyListToKhaiForm.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "frmThanhLyListToKhai.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"

namespace {

QString where(const char *member)
{
    return QStringLiteral("Class:clsThanhLyListToKhaiForm\\Sub:") + QLatin1String(member)
           + QStringLiteral("()\\");
}

} // namespace

frmThanhLyListToKhai *clsThanhLyListToKhaiForm::window() const
{
    return Forms::instance<frmThanhLyListToKhai>();
}

void clsThanhLyListToKhaiForm::LoadForm()
{
    guarded(where("LoadForm"), [&] { m_loaded = false; });
}

void clsThanhLyListToKhaiForm::InitForm()
{
    if (m_loaded) {
        return;
    }
    guarded(where("InitForm"), [&] {
        const QString table
            = Key_TKXorN == QLatin1String("N") ? QStringLiteral("DDSTKNFIFO") : QStringLiteral("DDSTKXFIFO");
        const QString enterprise = Global::state().Key_MADNCurr.trimmed();
        m_sql = QStringLiteral(
                    "SELECT B.* FROM %1 A INNER JOIN DLANTHANHLY B ON B._DLanThanhLyID = "
                    "A._DLanThanhLyID WHERE A._DToKhaiMDID = ? AND A.MA_DV = ? AND A._DLanThanhLyID IN "
                    "(SELECT C._DLanThanhLyID FROM DLANTHANHLY C WHERE C.MA_DV = ? AND C.MA_HQ = ?)")
                    .arg(table);
        window()->grdThanhLy()->setRecordset(nullptr);
        m_list = OpenRs(m_sql, {Key_DTOKHAIMDID, enterprise, enterprise, Global::state().MaHQ.trimmed()});
        window()->grdThanhLy()->setRecordset(m_list);
        m_loaded = true;
        SetMouseDefault();
    });
}

void clsThanhLyListToKhaiForm::UbcFetch(const QVariant &Bookmark, int Col, QVariant &Value)
{
    guarded(where("UbcFetch"), [&] {
        if (!m_list || (m_list->bof() && m_list->eof()) || Bookmark.isNull() || Col != 0) {
            return;
        }
        Value = Bookmark;
    });
}

void clsThanhLyListToKhaiForm::CloseForm()
{
    guarded(where("CloseForm"), [&] { window()->close(); });
}
