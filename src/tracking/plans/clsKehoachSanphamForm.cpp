#include "clsKehoachSanphamForm.h"

#include "PlanWindows.h"

#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "frmKehoachSanpham.h"
#include "frmKehoachSanphamDetail.h"
#include "mdProject.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"

namespace {

QVariantList scope()
{
    return {Global::state().Key_MADNCurr, Global::state().MaHQ};
}

// The current year as the database counts it, so that every workstation lists the same plans.
int databaseYear()
{
    const QVariant year = gConn().scalar(QStringLiteral("SELECT YEAR(GETDATE())"));
    if (!year.isValid()) {
        throw gConn().lastError(QStringLiteral("Reading the current year"));
    }
    return year.toInt();
}

} // namespace

clsKehoachSanphamForm::clsKehoachSanphamForm(const PlanKind &kind)
    : FormController(kind.listController)
    , m_kind(kind)
{}

frmKehoachSanpham *clsKehoachSanphamForm::form() const
{
    return PlanWindows::list(m_kind);
}

void clsKehoachSanphamForm::LoadForm()
{
    guarded(location("Sub", "LoadForm()"), [&] {
        frmKehoachSanpham *w = form();
        prepareWindow(w);
        const QDate today = QDate::currentDate();
        w->txtNGAY_AD()->setDate(QDate(today.year(), 1, 1));
        w->txtNGAY_HH()->setDate(today);
        if (ComboList *years = w->cmbNam()) {
            years->clearRows();
            for (int year = today.year() + 1; year >= today.year() - 2; --year) {
                years->addRow(QString::number(year), year);
            }
            years->setCurrentIndex(1);
        }
    });
}

void clsKehoachSanphamForm::InitForm()
{
    initOnce([this] {
        LoadDanhMuc();
        LoadData();
    });
}

QString clsKehoachSanphamForm::dateCondition(const QString &column, QVariantList &params) const
{
    if (m_kind.yearChoice) {
        const ComboList *years = form()->cmbNam();
        const int year = m_yearChosen ? years->itemDatum(years->currentIndex()).toInt() : databaseYear();
        // A start with a time of day on 31 December still belongs to its year.
        params.append(QDate(year, 1, 1));
        params.append(QDate(year + 1, 1, 1));
        return QStringLiteral(" AND ") + column + QStringLiteral(" >= ? AND ") + column
               + QStringLiteral(" < ?");
    }
    if (!m_fromSet || !m_toSet) {
        return {};
    }
    return PlanWindows::dateRange(column, form()->txtNGAY_AD(), form()->txtNGAY_HH(), params);
}

void clsKehoachSanphamForm::LoadDanhMuc()
{
    guarded(location("Sub", "LoadDanhMuc()"), [&] {
        QVariantList params = scope();
        m_sql = QStringLiteral("SELECT SO_KH, KehoachID FROM %1 WHERE MA_DV = ? AND MA_HQ = ?")
                    .arg(m_kind.headerTable)
                + dateCondition(QStringLiteral("NGAY_AD"), params) + QStringLiteral(" ORDER BY KehoachID");
        m_numbers = OpenRs(m_sql, params);
        ComboList *box = form()->cmbSO_KH();
        const QString typed = box->text();
        box->clearRows();
        if (m_numbers) {
            for (m_numbers->moveFirst(); !m_numbers->eof(); m_numbers->moveNext()) {
                box->addRow({m_numbers->value(0).toString(), m_numbers->value(1).toString()},
                            m_numbers->value(1));
            }
        }
        box->setText(typed);
    });
}

void clsKehoachSanphamForm::LoadData()
{
    guarded(location("Sub", "LoadData()"), [&] {
        QVariantList params = scope();
        QString condition;
        if (Key_KHID != 0) {
            condition = QStringLiteral(" AND h.KehoachID = ?");
            params.append(Key_KHID);
        } else {
            condition = dateCondition(QStringLiteral("h.NGAY_AD"), params);
        }
        // A plan without product lines has no total and is not listed.
        m_sql = QStringLiteral(
                    "SELECT h.KehoachID, h.SO_KH, h.NGAY_DK, h.NGAY_AD, h.NGAY_HH, SUM(p.SL_TONG) AS SL_SX "
                    "FROM %1 h JOIN %2 p ON p.KehoachID = h.KehoachID AND p.MA_DV = h.MA_DV AND "
                    "p.MA_HQ = h.MA_HQ WHERE h.MA_DV = ? AND h.MA_HQ = ?")
                    .arg(m_kind.headerTable, m_kind.productTable)
                + condition
                + QStringLiteral(
                    " GROUP BY h.KehoachID, h.SO_KH, h.NGAY_DK, h.NGAY_AD, h.NGAY_HH ORDER BY h.KehoachID");
        m_list = OpenRs(m_sql, params);
        form()->grdData()->setRecordset(m_list);
    });
}

void clsKehoachSanphamForm::NGAY_AD_LostFocus()
{
    if (form()->txtNGAY_AD()->isEmpty()) {
        return;
    }
    m_fromSet = true;
    LoadDanhMuc();
    LoadData();
}

void clsKehoachSanphamForm::NGAY_HH_LostFocus()
{
    if (form()->txtNGAY_HH()->isEmpty()) {
        return;
    }
    m_toSet = true;
    LoadDanhMuc();
    LoadData();
}

void clsKehoachSanphamForm::cmbCombo_Close()
{
    guarded(location("Sub", "cmbCombo_Close()"), [&] {
        frmKehoachSanpham *w = form();
        m_yearChosen = true;
        w->cmbSO_KH()->setText(QString());
        LoadDanhMuc();
    });
}

void clsKehoachSanphamForm::cmbSO_KHClose()
{
    guarded(location("Sub", "cmbSO_KHClose()"), [&] {
        ComboList *box = form()->cmbSO_KH();
        Key_KHID = 0;
        const QString number = box->text();
        if (!number.trimmed().isEmpty()) {
            const int row = mdProject::rowOf(box, 0, number);
            if (row >= 0) {
                Key_KHID = box->itemDatum(row).toInt();
            }
        }
        LoadData();
    });
}

void clsKehoachSanphamForm::Detail()
{
    if (!hasCurrentRow(m_list)) {
        Dialogs::messageBox(QStringLiteral("Kh«ng cã KÕ ho¹ch nµo trong danh s¸ch."), MsgStyle::Information,
                            CommonText::notice);
        return;
    }
    frmKehoachSanphamDetail *editor = PlanWindows::editor(m_kind);
    editor->objForm->openPlan(m_list->value(QStringLiteral("KehoachID")).toInt());
}

void clsKehoachSanphamForm::AddNew()
{
    frmKehoachSanphamDetail *editor = PlanWindows::editor(m_kind);
    editor->objForm->openPlan(0);
}

void clsKehoachSanphamForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    numberRow(m_list, bookmark, column, value);
}

void clsKehoachSanphamForm::CloseForm()
{
    guarded(location("Sub", "CloseForm()"), [&] {
        m_fromSet = false;
        m_toSet = false;
        m_yearChosen = false;
        form()->close();
    });
}
