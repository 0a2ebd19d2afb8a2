#include "clsUserListForm.h"

#include "common/ErrorReport.h"
#include "common/TablePro.h"
#include "frmUserDetail.h"
#include "frmUserList.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"

clsUserListForm::clsUserListForm()
    : FormController(QStringLiteral("clsUserListForm"))
{}

void clsUserListForm::InitForm()
{
    initOnce([this] { LoadData(); });
}

void clsUserListForm::LoadForm()
{
    prepareWindow(Forms::instance<frmUserList>());
}

void clsUserListForm::LoadData()
{
    try {
        // "root" is the installation's own administrator: never listed, whatever its letter case.
        m_sql = QStringLiteral("Select * From SYSAPPUSER Where UPPER(UserName) <> ?");
        m_rsUser = OpenRsRoot(m_sql, {QStringLiteral("ROOT")});
        Forms::instance<frmUserList>()->grdUser()->setRecordset(m_rsUser);
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadData()"));
    }
}

void clsUserListForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    try {
        numberRow(m_rsUser, bookmark, column, value);
    } catch (...) {
        ReportCurrentError(location("Sub", "UbcFetch"));
    }
}

void clsUserListForm::CloseForm()
{
    try {
        Forms::instance<frmUserList>()->close();
    } catch (...) {
        ReportCurrentError(location("Function", "CloseForm()"));
    }
}

void clsUserListForm::AddNew()
{
    try {
        frmUserDetail *detail = Forms::instance<frmUserDetail>();
        detail->objForm->Key_UserName.clear();
        openModal(detail);
    } catch (...) {
        ReportCurrentError(location("Function", "AddNew()"));
    }
}

void clsUserListForm::Detail()
{
    try {
        if (!hasCurrentRow(m_rsUser)) {
            return;
        }
        frmUserDetail *detail = Forms::instance<frmUserDetail>();
        detail->objForm->Key_UserName = m_rsUser->value(QStringLiteral("UserName")).toString();
        openModal(detail);
    } catch (...) {
        ReportCurrentError(location("Function", "Detail()"));
    }
}
