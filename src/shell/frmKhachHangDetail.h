#pragma once

#include "clsKhachHangDetailForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class QLineEdit;
class QPushButton;

/// One served enterprise ("Kh¸ch hµng"), shown modally over the list.
class frmKhachHangDetail : public FormBase
{
    Q_OBJECT

public:
    explicit frmKhachHangDetail(QWidget *parent = nullptr);
    ~frmKhachHangDetail() override;

    Lazy<clsKhachHangDetailForm> objForm;

    QLineEdit *txtMaDN() const { return m_txtMaDN; }
    QLineEdit *txtTenDN() const { return m_txtTenDN; }
    QLineEdit *txtDCDN() const { return m_txtDCDN; }
    QLineEdit *txtDT() const { return m_txtDT; }
    QPushButton *cmdThemDNTheoMa() const { return m_cmdThemDNTheoMa; }
    QPushButton *cmdGhiTN() const { return m_cmdGhiTN; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QLineEdit *m_txtMaDN;
    QLineEdit *m_txtTenDN;
    QLineEdit *m_txtDCDN;
    QLineEdit *m_txtDT;
    QPushButton *m_cmdThemDNTheoMa;
    QPushButton *m_cmdGhiTN;
};
