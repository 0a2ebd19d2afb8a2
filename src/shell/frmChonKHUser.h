#pragma once

#include "TwoListPickerWindow.h"
#include "clsChonKHUserForm.h"
#include "platform/forms/Forms.h"

/// The served-enterprise picker ("Chän danh kh¸ch hµng truy cËp"), shown modally by the user
/// detail: no find box and no moving keys; the name column is filled row by row.
class frmChonKHUser : public TwoListPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonKHUser(QWidget *parent = nullptr);
    ~frmChonKHUser() override;

    Lazy<clsChonKHUserForm> objForm;

    DataGrid *grdKHChuaChon() const { return notChosenGrid(); }
    DataGrid *grdKHDaChon() const { return chosenGrid(); }

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};
