#pragma once

#include "clsToKhaiTonNhoForm.h"
#include "platform/forms/FormBase.h"

#include <memory>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "Xö lý c¸c tê khai cßn tån víi sè tiÒn nhá sau thanh lý", opened modally by the dossier for
/// its batch: the properties Key_LanThanhLyID, Key_LAN_TL, THANH_LY_VER and Key_TrangThaiTL,
/// set before it is shown, reach the controller when it loads.
class frmToKhaiTonNho : public FormBase
{
    Q_OBJECT

public:
    explicit frmToKhaiTonNho(QWidget *parent = nullptr);
    ~frmToKhaiTonNho() override;

    clsToKhaiTonNhoForm &objForm() { return *m_controller; }

    QLineEdit *txtNguongTien() const { return m_txtNguongTien; }
    QLabel *labTrangThai() const { return m_labTrangThai; }
    QPushButton *cmdLoc() const { return m_cmdLoc; }
    QPushButton *cmdBoTK() const { return m_cmdBoTK; }
    QPushButton *cmdKhoiPhuc() const { return m_cmdKhoiPhuc; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    DataGrid *grdToKhaiList() const { return m_grdToKhaiList; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    std::unique_ptr<clsToKhaiTonNhoForm> m_controller;
    QLineEdit *m_txtNguongTien;
    QLabel *m_labTrangThai;
    QPushButton *m_cmdLoc;
    QPushButton *m_cmdBoTK;
    QPushButton *m_cmdKhoiPhuc;
    QPushButton *m_cmdIn;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
    DataGrid *m_grdToKhaiList;
};
