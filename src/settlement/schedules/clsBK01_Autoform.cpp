#include "clsBK01_Autoform.h"

#include "ScheduleProposals.h"
#include "frmBK01_Auto.h"
#include "settlement/pickers/ScheduleLinks.h"

#include "common/ErrorReport.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QScopeGuard>

namespace {

frmBK01_Auto *form()
{
    return Forms::instance<frmBK01_Auto>();
}

int countOf(const RecordsetPtr &rs)
{
    return rs ? rs->recordCount() : 0;
}

} // namespace

clsBK01_Autoform::clsBK01_Autoform()
    : AutoFillController(QStringLiteral("clsBK01_Autoform"), []() -> FormBase * { return form(); })
{}

void clsBK01_Autoform::cmdYes_Click()
{
    // An error window over the dialog activates it again: that activation must not read the
    // proposals anew between the two takings.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const RecordsetPtr neverSettled = oRsDSTKNhap;
    const RecordsetPtr withStock = oRsDSTKNhapTon;
    WaitCursor::set();
    if (const AutoFillTaker *taker = AutoFillLinks::taker(1)) {
        // The takings report their own errors and return; the dialog goes on, as BK01 expects.
        if (taker->take && neverSettled) {
            taker->take(neverSettled, true);
        }
        if (taker->take && withStock) {
            taker->take(withStock, false);
        }
        if (taker->dataChange) {
            taker->dataChange();
        }
    }
    WaitCursor::restore();
    form()->close();
}

void clsBK01_Autoform::InitForm()
{
    if (m_busy) {
        return;
    }
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    try {
        const AutoFillTaker *taker = AutoFillLinks::taker(1);
        const qint32 batchKey = taker && taker->batchKey ? taker->batchKey() : DLanThanhLyID;
        oRsDSTKNhap.reset();
        oRsDSTKNhapTon.reset();
        oRsDSTKXuat = ScheduleProposals::batchExports(batchKey);
        if (!oRsDSTKXuat) {
            form()->close(); // reported by OpenRs
            return;
        }
        if (oRsDSTKXuat->recordCount() == 0) {
            StandardMessages::notice(
                QStringLiteral("B¹n cÇn chän danh s¸ch tê khai xuÊt tr\u00adíc khi sö dông tÝnh n¨ng nµy"));
            form()->close();
            return;
        }
        const QDate cutOff = ScheduleProposals::cutOffDate(oRsDSTKXuat);
        oRsDSTKNhapTon = ScheduleProposals::importsWithStock(batchKey, cutOff);
        oRsDSTKNhap = oRsDSTKNhapTon ? ScheduleProposals::importsNeverSettled(batchKey, cutOff) : nullptr;
        if (!oRsDSTKNhap || !oRsDSTKNhapTon) {
            oRsDSTKNhap.reset();
            oRsDSTKNhapTon.reset();
            form()->close();
            return;
        }
        VnText::setText(form()->lblLanTL(), QString::number(Key_LAN_TL));
        VnText::setText(form()->lblSoTKX(), QString::number(countOf(oRsDSTKXuat)));
        VnText::setText(form()->lblTKN(), QString::number(countOf(oRsDSTKNhap)));
        VnText::setText(form()->lblTKNTon(), QString::number(countOf(oRsDSTKNhapTon)));
    } catch (...) {
        ReportCurrentError(location("Sub", "InitForm()"));
        oRsDSTKNhap.reset();
        oRsDSTKNhapTon.reset();
        form()->close();
    }
}
