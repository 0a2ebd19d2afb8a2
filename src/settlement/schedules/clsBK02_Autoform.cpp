#include "clsBK02_Autoform.h"

#include "ScheduleProposals.h"
#include "frmBK02_Auto.h"
#include "settlement/pickers/ScheduleLinks.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/StandardMessages.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QScopeGuard>

namespace {

frmBK02_Auto *form()
{
    return Forms::instance<frmBK02_Auto>();
}

QString dayFirst(const QVariant &date)
{
    return date.isNull() ? QString() : date.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

clsBK02_Autoform::clsBK02_Autoform()
    : AutoFillController(QStringLiteral("clsBK02_Autoform"), []() -> FormBase * { return form(); })
{}

void clsBK02_Autoform::InitForm()
{
    if (m_busy) {
        return;
    }
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    try {
        // Each activation starts from the caption as designed, so the span is never added twice.
        VnText::setText(form()->lblSLTKX(), frmBK02_Auto::designedCountCaption());
        oRsDSTKXuat = ScheduleProposals::exportProposal();
        if (!oRsDSTKXuat) {
            form()->close(); // reported by OpenRs
            return;
        }
        const int count = oRsDSTKXuat->recordCount();
        VnText::setText(form()->lblLanTL(), QString::number(Key_LAN_TL));
        VnText::setText(form()->lblSoTKX(), QString::number(count));
        if (count > 0) {
            // Rows without a registration date come first: the span is that of the dated ones.
            const RecordsetPtr rows = oRsDSTKXuat->clone();
            rows->moveFirst();
            while (!rows->eof() && rows->isNull(QStringLiteral("Ngay_DK"))) {
                rows->moveNext();
            }
            const QVariant earliest = rows->eof() ? QVariant() : rows->value(QStringLiteral("Ngay_DK"));
            rows->moveLast();
            const QVariant latest = rows->value(QStringLiteral("Ngay_DK"));
            const QString caption = frmBK02_Auto::designedCountCaption().remove(QLatin1Char(':'))
                                    + QStringLiteral(" (Tõ ngµy ") + dayFirst(earliest)
                                    + QStringLiteral(" ®Õn ") + dayFirst(latest) + QStringLiteral("):");
            VnText::setText(form()->lblSLTKX(), caption);
        }
    } catch (...) {
        ReportCurrentError(location("Sub", "InitForm()"));
        oRsDSTKXuat.reset();
        form()->close();
    }
}

void clsBK02_Autoform::cmdYes_Click()
{
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    const RecordsetPtr proposal = oRsDSTKXuat;
    // BK02 takes a proposal as the whole schedule: an empty one would clear it and write that
    // at once, which is never done without asking.
    if (proposal && proposal->recordCount() == 0 && scheduleHoldsRows()
        && Dialogs::messageBox(
               QStringLiteral("Kh«ng cã tê khai xuÊt nµo ®Ó chän tù ®éng.\r"
                              "B¹n cã muèn xãa hÕt danh s¸ch tê khai xuÊt cña lÇn thanh lý nµy kh«ng?"),
               MsgStyle::YesNo | MsgStyle::Question, StandardMessages::noticeTitle())
               != MsgResult::Yes) {
        form()->close();
        return;
    }
    WaitCursor::set();
    if (const AutoFillTaker *taker = AutoFillLinks::taker(2); taker && proposal) {
        // The taking reports its own errors and returns; the dialog still closes.
        if (taker->take) {
            taker->take(proposal, true);
        }
        if (taker->dataChange) {
            taker->dataChange();
        }
    }
    form()->close();
    WaitCursor::restore();
}

bool clsBK02_Autoform::scheduleHoldsRows() const
{
    if (const RecordsetPtr list = ScheduleLinks::ownerClone(ScheduleList::BK02Declarations)) {
        return list->recordCount() > 0;
    }
    const AutoFillTaker *taker = AutoFillLinks::taker(2);
    if (!taker || !taker->batchKey) {
        return false;
    }
    const RecordsetPtr saved = OpenRs(
        QStringLiteral("SELECT COUNT(*) AS N FROM DDSTKXFIFO WHERE MA_DV = ? AND _DLanThanhLyID = ?"),
        {Global::state().Key_MADNCurr, taker->batchKey()});
    // A count that could not be read was reported; asking is the safe side.
    return !saved || saved->value(0).toInt() > 0;
}
