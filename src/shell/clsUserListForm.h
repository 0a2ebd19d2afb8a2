#pragma once

#include "platform/forms/FormController.h"

/// Controller of the user list frmUserList: every user but "root", and the openings of the
/// user detail for a new user or the current row.
class clsUserListForm : public FormController
{
public:
    clsUserListForm();

    /// First activation after a load: reads the list.
    void InitForm();
    /// Icon, centring, both flags cleared.
    void LoadForm();
    /// Reads the users and binds them to grdUser. The user detail calls it after a change.
    void LoadData();
    /// Column 0 ("STT") gets the bookmark; nothing while the list is empty.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    /// Closes the list without a question.
    void CloseForm();
    /// Opens the user detail for a new user.
    void AddNew();
    /// Opens the user detail for the current row; nothing on an empty list.
    void Detail();

    RecordsetPtr users() const { return m_rsUser; }

private:
    RecordsetPtr m_rsUser;
};
