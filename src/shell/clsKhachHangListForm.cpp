#include "clsKhachHangListForm.h"

#include "DataGrid.h"
#include "ErrorReport.h"
#include "Forms.h"
#include "ShellForms.h"
#include "TablePro.h"
#include "frmKhachHangDetail.h"
#include "frmKhachHangList.h"

#include "../common/constants.h"

namespace {

frmKhachHangList *form()
{
    return Forms::instance<frmKhachHangList>();
}

} // namespace

clsKhachHangListForm::clsKhachHangListForm()
    : FormController(QStringLiteral("clsKhachHangListForm"))
{}

void clsKhachHangListForm::InitForm()
{
    initOnce([this] { LoadData(); });
}

void clsKhachHangListForm::LoadData()
{
    try {
        m_sql = QStringLiteral("Select SYSDNUSER.MA_DN, SDONVI.TEN_DV From SYSDNUSER, SDONVI "
                               "Where SYSDNUSER.MA_DN = SDONVI.Ma_DV");
        m_rsList = OpenRsRoot(m_sql);
        form()->grdKhachHang()->setRecordset(m_rsList);
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadData()"));
    }
}

bool clsKhachHangListForm::SaveData()
{
    try {
        if (!form()->grdKhachHang()->commitPendingEdit()) {
            return false;
        }
        if (m_rsList && m_rsList->hasPendingChanges()) {
            m_rsList->updateBatch();
        }
        ShellForms::notice(CommonText::saved());
        return true;
    } catch (...) {
        ReportCurrentError(location("Sub", "SaveData()"));
        return false;
    }
}

void clsKhachHangListForm::LoadForm()
{
    prepareWindow(form());
}

void clsKhachHangListForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    try {
        numberRow(m_rsList, bookmark, column, value);
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetch"));
    }
}

void clsKhachHangListForm::CloseForm()
{
    try {
        form()->close();
    } catch (...) {
        ReportCurrentError(location("Function", "CloseForm()"));
    }
}

void clsKhachHangListForm::AddNew()
{
    try {
        frmKhachHangDetail *detail = Forms::instance<frmKhachHangDetail>();
        detail->objForm->Key_MaDNUser.clear();
        openModal(detail);
    } catch (...) {
        ReportCurrentError(location("Function", "AddNew()"));
    }
}

void clsKhachHangListForm::Detail()
{
    try {
        if (!hasCurrentRow(m_rsList)) {
            return;
        }
        frmKhachHangDetail *detail = Forms::instance<frmKhachHangDetail>();
        detail->objForm->Key_MaDNUser = m_rsList->value(QStringLiteral("MA_DN")).toString();
        openModal(detail);
    } catch (...) {
        ReportCurrentError(location("Function", "Detail()"));
    }
}
