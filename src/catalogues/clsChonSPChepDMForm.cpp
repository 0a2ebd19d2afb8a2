#include "clsChonSPChepDMForm.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "frmChonSPChepDM.h"
#include "frmDinhMuc.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/FormIcons.h"
#include "platform/forms/StandardMessages.h"

#include <QPushButton>
#include <QSignalBlocker>

clsChonSPChepDMForm::clsChonSPChepDMForm()
    : FormController(QStringLiteral("clsChonSPChepDMForm"))
{}

clsChonSPChepDMForm::~clsChonSPChepDMForm() = default;

frmChonSPChepDM *clsChonSPChepDMForm::window() const
{
    return Forms::instance<frmChonSPChepDM>();
}

void clsChonSPChepDMForm::LoadForm()
{
    m_initialised = false;
    FormIcons::setProgramIcon(window());
    window()->cmdChon()->setEnabled(false);
}

void clsChonSPChepDMForm::InitForm()
{
    initOnce([this] { LoadSPList(); });
}

void clsChonSPChepDMForm::LoadSPList()
{
    guarded(location("Sub", "LoadSPList()"), [&] {
        const QString enterprise = Global::state().Key_MADNCurr.trimmed();
        const QString office = Global::state().MaHQ;
        m_sql = QStringLiteral(
            "SELECT Ma_SP, SPID FROM SSP WHERE MA_DV = ? AND Ma_HQ = ? AND Ma_SP <> ? "
            "AND Ma_SP IN (SELECT Ma_SP FROM DDINHMUC WHERE MA_DV = ? AND Ma_HQ = ?) ORDER BY SPID");
        m_products = OpenRs(m_sql, {enterprise, office, Key_Ma_SPDich, enterprise, office});
        ComboList *combo = window()->cboSPList();
        const QSignalBlocker blocker(combo);
        combo->clearRows();
        if (m_products) {
            for (m_products->moveFirst(); !m_products->eof(); m_products->moveNext()) {
                combo->addRow({m_products->value(0).toString(), m_products->value(1).toString()});
            }
        }
        combo->setCurrentIndex(-1);
    });
}

void clsChonSPChepDMForm::SPPicked()
{
    const QString code = window()->cboSPList()->columnText(0);
    if (code.isEmpty()) {
        return;
    }
    Key_Ma_SPNguon = code;
    window()->cmdChon()->setEnabled(true);
}

bool clsChonSPChepDMForm::ChepDM()
{
    try {
        if (Key_Ma_SPDich.isEmpty() || Key_Ma_SPNguon.isEmpty()) {
            return false;
        }
        const QString enterprise = Global::state().Key_MADNCurr.trimmed();
        const QString office = Global::state().MaHQ;
        {
            // The target's norm is replaced whole or not at all.
            Transaction transaction(gConn());
            if (!transaction.isActive()) {
                throw gConn().lastError(QStringLiteral("Copying the norm"));
            }
            const QVariantList target{enterprise, office, Key_Ma_SPDich};
            m_sql = QStringLiteral("DELETE FROM DDINHMUC WHERE MA_DV = ? AND Ma_HQ = ? AND MA_SP = ?");
            if (!ExecuteSQL(m_sql, target)) {
                return false;
            }
            m_sql = QStringLiteral("DELETE FROM DDINHMUC_TT WHERE MA_DV = ? AND Ma_HQ = ? AND MA_SP = ?");
            if (!ExecuteSQL(m_sql, target)) {
                return false;
            }
            // The copy is not settled, whatever its source is.
            m_sql = QStringLiteral(
                "INSERT INTO DDINHMUC_TT (MA_SP, MA_DV, MA_HQ, SO_DM, NGAY_DK, NGAY_AD, NGAY_HH, THANH_LY, "
                "_SO_HD_BAN, _NGAY_HD_BAN, _SOLUONG, _CO) SELECT ?, MA_DV, MA_HQ, SO_DM, NGAY_DK, NGAY_AD, "
                "NGAY_HH, 0, "
                "_SO_HD_BAN, _NGAY_HD_BAN, _SOLUONG, _CO FROM DDINHMUC_TT WHERE MA_DV = ? AND Ma_HQ = ? AND "
                "Ma_SP = ?");
            if (!ExecuteSQL(m_sql, {Key_Ma_SPDich, enterprise, office, Key_Ma_SPNguon})) {
                return false;
            }
            m_sql = QStringLiteral("INSERT INTO DDINHMUC (MA_SP, MA_NPL, MA_DV, MA_HQ, DM_SD, TL_HH, "
                                   "DM_CHUNG, GHI_CHU, Ten_NPL, MA_DVT) "
                                   "SELECT ?, MA_NPL, MA_DV, MA_HQ, DM_SD, TL_HH, DM_CHUNG, GHI_CHU, "
                                   "Ten_NPL, MA_DVT FROM DDINHMUC "
                                   "WHERE MA_DV = ? AND Ma_HQ = ? AND Ma_SP = ? ORDER BY DinhMucID");
            if (!ExecuteSQL(m_sql, {Key_Ma_SPDich, enterprise, office, Key_Ma_SPNguon})) {
                return false;
            }
            if (!transaction.commit()) {
                throw gConn().lastError(QStringLiteral("Copying the norm"));
            }
        }
        window()->close();
        StandardMessages::notice(QStringLiteral("§· chÐp xong"));
        Forms::instance<frmDinhMuc>()->objForm->openProduct(Key_Ma_SPDich);
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "ChepDM()"));
        return false;
    }
}
