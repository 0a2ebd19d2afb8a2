#pragma once

#include "platform/forms/FormBase.h"

class ComboList;
class QCheckBox;
class QLineEdit;
class QPushButton;

/// Default parameters of import and export declarations in the second schema ("ThiÕt lËp th«ng
/// sè ngÇm ®Þnh"). Nothing in the program opens it; ThongSoNgamDinhPro loads and saves it.
class frmThietLapThongSoNganDinh : public FormBase
{
    Q_OBJECT

public:
    explicit frmThietLapThongSoNganDinh(QWidget *parent = nullptr);
    ~frmThietLapThongSoNganDinh() override;

    ComboList *cmbDonViHQ() const { return m_cmbDonViHQ; }
    QCheckBox *chkTinhSoConDuocNX() const { return m_chkTinhSoConDuocNX; }
    QLineEdit *txtMaLoaiHinhNK() const { return m_txtMaLoaiHinhNK; }
    ComboList *cmbLoaiHinhNK() const { return m_cmbLoaiHinhNK; }
    QLineEdit *txtMaLoaiHinhXK() const { return m_txtMaLoaiHinhXK; }
    ComboList *cmbLoaiHinhXK() const { return m_cmbLoaiHinhXK; }
    ComboList *cmbPhuongTienVT() const { return m_cmbPhuongTienVT; }
    QLineEdit *txtMaNuoc() const { return m_txtMaNuoc; }
    ComboList *cmbNuoc() const { return m_cmbNuoc; }
    QLineEdit *txtMaCuaKhau() const { return m_txtMaCuaKhau; }
    ComboList *cmbCuaKhau() const { return m_cmbCuaKhau; }
    ComboList *cmbDieuKienGH() const { return m_cmbDieuKienGH; }
    QLineEdit *txtMaNguyenTe() const { return m_txtMaNguyenTe; }
    ComboList *cmbNguyenTe() const { return m_cmbNguyenTe; }
    ComboList *cmbPhuongThucTT() const { return m_cmbPhuongThucTT; }
    QPushButton *cmdThietLap() const { return m_cmdThietLap; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;

private:
    ComboList *m_cmbDonViHQ;
    QCheckBox *m_chkTinhSoConDuocNX;
    QLineEdit *m_txtMaLoaiHinhNK;
    ComboList *m_cmbLoaiHinhNK;
    QLineEdit *m_txtMaLoaiHinhXK;
    ComboList *m_cmbLoaiHinhXK;
    ComboList *m_cmbPhuongTienVT;
    QLineEdit *m_txtMaNuoc;
    ComboList *m_cmbNuoc;
    QLineEdit *m_txtMaCuaKhau;
    ComboList *m_cmbCuaKhau;
    ComboList *m_cmbDieuKienGH;
    QLineEdit *m_txtMaNguyenTe;
    ComboList *m_cmbNguyenTe;
    ComboList *m_cmbPhuongThucTT;
    QPushButton *m_cmdThietLap;
    QPushButton *m_cmdDong;
};
