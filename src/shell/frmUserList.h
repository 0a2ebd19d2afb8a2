#pragma once

#include "clsUserListForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QPushButton;

/// The list of users ("Danh s¸ch ng­êi sö dông"), a child window of the main window.
class frmUserList : public FormBase
{
    Q_OBJECT

public:
    explicit frmUserList(QWidget *parent = nullptr);
    ~frmUserList() override;

    Lazy<clsUserListForm> objForm;

    DataGrid *grdUser() const { return m_grdUser; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    DataGrid *m_grdUser;
};
