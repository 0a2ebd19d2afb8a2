#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QLineEdit;

/// Print settings ("Th«ng sè in"): values the declaration and norm-table prints read. Modal;
/// stays open after a save.
class frmThongSoInTK : public FormBase
{
    Q_OBJECT

public:
    explicit frmThongSoInTK(QWidget *parent = nullptr);
    ~frmThongSoInTK() override;

    /// "Ghi". False when a value was refused or the store failed.
    bool save();

    QLineEdit *txtTenHangNhap() const { return m_txtTenHangNhap; }
    QLineEdit *txtTenHangXuat() const { return m_txtTenHangXuat; }
    QLineEdit *txtDVTL() const { return m_txtDVTL; }
    QLineEdit *txtSHTrenPL() const { return m_txtSHTrenPL; }
    QLineEdit *txtSHTrenDM() const { return m_txtSHTrenDM; }
    QLineEdit *txtatFoldername() const { return m_txtatFoldername; }
    QLineEdit *txtTangX() const { return m_txtTangX; }
    QLineEdit *txtTangY() const { return m_txtTangY; }
    QCheckBox *chkDungPhiKhac() const { return m_chkDungPhiKhac; }
    QCheckBox *chkInTen_EN_VN_TruocSau() const { return m_chkInTen_EN_VN_TruocSau; }
    bool isChanged() const { return m_changed; }

protected:
    void loadForm() override;
    bool queryUnload() override;

private:
    QLineEdit *m_txtTenHangNhap;
    QLineEdit *m_txtTenHangXuat;
    QLineEdit *m_txtDVTL;
    QLineEdit *m_txtSHTrenPL;
    QLineEdit *m_txtSHTrenDM;
    QLineEdit *m_txtatFoldername;
    QLineEdit *m_txtTangX;
    QLineEdit *m_txtTangY;
    QCheckBox *m_chkDungPhiKhac;
    QCheckBox *m_chkInTen_EN_VN_TruocSau;
    bool m_changed = false;
};
