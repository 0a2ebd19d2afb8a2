#pragma once

#include "platform/forms/FormBase.h"

class ComboList;
class QLineEdit;
class QPushButton;

/// Default parameters of export declarations in the second schema ("ThiÕt lËp th«ng sè ngÇm
/// ®Þnh"). Nothing in the program opens it; ThongSoNgamDinhPro loads and saves it.
class frmThietLapThongSoNganDinhX : public FormBase
{
    Q_OBJECT

public:
    explicit frmThietLapThongSoNganDinhX(QWidget *parent = nullptr);
    ~frmThietLapThongSoNganDinhX() override;

    QLineEdit *txtMaLoaiHinhXK() const { return m_txtMaLoaiHinhXK; }
    ComboList *cmbLoaiHinhXK() const { return m_cmbLoaiHinhXK; }
    ComboList *cmbPhuongTienVT() const { return m_cmbPhuongTienVT; }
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
    QLineEdit *m_txtMaLoaiHinhXK;
    ComboList *m_cmbLoaiHinhXK;
    ComboList *m_cmbPhuongTienVT;
    QLineEdit *m_txtMaCuaKhau;
    ComboList *m_cmbCuaKhau;
    ComboList *m_cmbDieuKienGH;
    QLineEdit *m_txtMaNguyenTe;
    ComboList *m_cmbNguyenTe;
    ComboList *m_cmbPhuongThucTT;
    QPushButton *m_cmdThietLap;
    QPushButton *m_cmdDong;
};
