#include "clsUpdateTyGiaUSDFrom.h"

#include "frmUpdateTyGiaUSD.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/StandardMessages.h"
#include "platform/grid/DataGrid.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString kRate = QStringLiteral("TyGia_USD");

frmUpdateTyGiaUSD *form()
{
    return Forms::instance<frmUpdateTyGiaUSD>();
}

// A stored or typed rate as a number; false for a value that is none.
bool readRate(const QVariant &value, double *rate)
{
    bool ok = false;
    if (value.typeId() == QMetaType::QString) {
        *rate = value.toString().trimmed().toDouble(&ok);
    } else {
        *rate = value.toDouble(&ok);
    }
    return ok && !qIsNaN(*rate);
}

} // namespace

clsUpdateTyGiaUSDFrom::clsUpdateTyGiaUSDFrom()
    : DeclarationColumnController(QStringLiteral("clsUpdateTyGiaUSDForm"))
{}

clsUpdateTyGiaUSDFrom::~clsUpdateTyGiaUSDFrom() = default;

void clsUpdateTyGiaUSDFrom::InitForm()
{
    initOnce([this] { LoadData(); });
}

void clsUpdateTyGiaUSDFrom::LoadForm()
{
    frmUpdateTyGiaUSD *f = form();
    prepareWindow(f);
    m_withRate = false;
    const QSignalBlocker blocker(f->OptChuaCo());
    f->OptChuaCo()->setChecked(true);
}

bool clsUpdateTyGiaUSDFrom::LoadData()
{
    try {
        frmUpdateTyGiaUSD *f = form();
        const GlobalState &g = Global::state();
        const QString office = g.MaHQ.trimmed();
        const QString enterprise = g.Key_MADNCurr.trimmed();
        // Dollar declarations need no typing: their currency rate is their USD rate. Every
        // declaration of the direction gets it, in the batch or not.
        if (!ExecuteSQL(
                QStringLiteral("UPDATE DTOKHAIMD SET TyGia_USD = TyGia_VND WHERE _XorN = ? AND MA_HQ = ? "
                               "AND MA_DV = ? AND MA_NT = ? AND TyGia_USD IS NULL"),
                {Key_XorN, office, enterprise, QStringLiteral("USD")})) {
            return false;
        }
        QString sql
            = QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _XorN = ? AND MA_HQ = ? AND MA_DV = ? AND ")
              + (m_withRate ? QStringLiteral("TyGia_USD IS NOT NULL") : QStringLiteral("TyGia_USD IS NULL"));
        QVariantList params{Key_XorN, office, enterprise};
        if (Key_LAN_TL > 0) {
            sql += QStringLiteral(" AND _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM DDSTKNFIFO "
                                  "WHERE LAN_TL = ? AND MA_HQ = ? AND MA_DV = ?)");
            params << Key_LAN_TL << office << enterprise;
        }
        // The key keeps declarations of one day in a steady order.
        sql += QStringLiteral(" ORDER BY NGAY_DK, _DToKhaiMDID");
        m_sql = sql;
        RecordsetPtr rows = OpenRs(sql, params);
        if (!rows) {
            return false;
        }
        m_rsList = rows;
        f->grdToKhaiList()->setRecordset(m_rsList);
        m_changed = false;
        return true;
    } catch (...) {
        ReportCurrentError(location("Function", "LoaDData()"));
        return false;
    }
}

bool clsUpdateTyGiaUSDFrom::IsValidate()
{
    try {
        DataGrid *grid = form()->grdToKhaiList();
        // A rate still being typed is read first; one the grid refused has been told already.
        if (!grid->commitPendingEdit()) {
            return false;
        }
        if (!m_rsList || m_rsList->recordCount() == 0) {
            return false;
        }
        // A clone of its own, so that the grid's current row stays where the clerk left it.
        RecordsetPtr walk = m_rsList->clone();
        for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
            const int bookmark = walk->bookmark();
            QVariant value = walk->value(kRate);
            if (!value.isNull() && value.typeId() == QMetaType::QString
                && value.toString().trimmed().isEmpty()) {
                walk->setValue(kRate, QVariant());
                value = QVariant();
            }
            if (value.isNull()) {
                continue;
            }
            double rate = 0;
            if (!readRate(value, &rate) || rate < 0) {
                SetMouseDefault();
                StandardMessages::notice(
                    QStringLiteral("Ph\u00b6i nh\u00cbp ty gi\u00b8 USD l\u00b5 s\u00e8 > 0"));
                grid->setCurrentColumn(frmUpdateTyGiaUSD::TyGiaUSD);
                m_rsList->setBookmark(bookmark);
                grid->setFocus();
                return false;
            }
            // A zero rate is no rate.
            if (rate == 0) {
                walk->setValue(kRate, QVariant());
            }
        }
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "IsValidate()"));
        return false;
    }
}

void clsUpdateTyGiaUSDFrom::CloseForm()
{
    // The window's own closing asks, however it is closed.
    guarded(location("Function", "CloseForm()"), [] { form()->close(); });
}

bool clsUpdateTyGiaUSDFrom::IsPassDataChanged()
{
    try {
        // A rate still being typed counts as a change; one refused keeps the window.
        if (!form()->grdToKhaiList()->commitPendingEdit()) {
            return false;
        }
        const bool mayLeave = StandardMessages::confirmClose(m_changed, [this] { return Save(); });
        if (mayLeave) {
            m_changed = false;
        }
        return mayLeave;
    } catch (...) {
        ReportCurrentError(location("Function", "IsPassDataChanged()"));
        return false;
    }
}

void clsUpdateTyGiaUSDFrom::ReloadWithOpt(bool withRate)
{
    try {
        frmUpdateTyGiaUSD *f = form();
        if (IsPassDataChanged()) {
            const bool previous = m_withRate;
            m_withRate = withRate;
            if (LoadData()) {
                return;
            }
            // A load that failed left the list in view: it keeps its option.
            m_withRate = previous;
        }
        const QSignalBlocker a(f->OptChuaCo());
        const QSignalBlocker b(f->OptDaCo());
        (m_withRate ? f->OptDaCo() : f->OptChuaCo())->setChecked(true);
    } catch (...) {
        ReportCurrentError(location("Function", "ReloadWithOpt()"));
    }
}
