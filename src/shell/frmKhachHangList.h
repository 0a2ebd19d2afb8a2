#pragma once

#include "clsKhachHangListForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QPushButton;

/// The served enterprises ("Danh s¸ch kh¸ch hµng khai qua ®¹i lý "), a child window of the main
/// window.
class frmKhachHangList : public FormBase
{
    Q_OBJECT

public:
    explicit frmKhachHangList(QWidget *parent = nullptr);
    ~frmKhachHangList() override;

    Lazy<clsKhachHangListForm> objForm;

    DataGrid *grdKhachHang() const { return m_grdKhachHang; }
    QPushButton *cmdIN() const { return m_cmdIN; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    DataGrid *m_grdKhachHang;
    QPushButton *m_cmdIN;
};
