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
    guarded(location("Sub", "LoadData()"), [&] {
        // "root" is the installation's own administrator: never listed, whatever its letter case.
        m_sql = QStringLiteral("Select * From SYSAPPUSER Where UPPER(UserName) <> ?");
        m_rsUser = OpenRsRoot(m_sql, {QStringLiteral("ROOT")});
        Forms::instance<frmUserList>()->grdUser()->setRecordset(m_rsUser);
    });
}

void clsUserListForm::UbcFetch(const QVariant &bookmark, int column, QVariant &value)
{
    guarded(location("Sub", "UbcFetch"), [&] { numberRow(m_rsUser, bookmark, column, value); });
}

void clsUserListForm::CloseForm()
{
    guarded(location("Function", "CloseForm()"), [&] { Forms::instance<frmUserList>()->close(); });
}

void clsUserListForm::AddNew()
{
    guarded(location("Function", "AddNew()"), [&] {
        frmUserDetail *detail = Forms::instance<frmUserDetail>();
        detail->objForm->Key_UserName.clear();
        openModal(detail);
    });
}

void clsUserListForm::Detail()
{
    guarded(location("Function", "Detail()"), [&] {
        if (!hasCurrentRow(m_rsUser)) {
            return;
        }
        frmUserDetail *detail = Forms::instance<frmUserDetail>();
        detail->objForm->Key_UserName = m_rsUser->value(QStringLiteral("UserName")).toString();
        openModal(detail);
    });
}
