#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// Settings of the connection to the customs services ("ThiÕt lËp th«ng sè truy cËp tíi m¸y
/// chñ"): the transport model, the host, the proxy and the dial-up values. Modal; the values are
/// stored machine-wide and take effect in the program-wide state at once.
class frmThietLapThongSoKB : public FormBase
{
    Q_OBJECT

public:
    explicit frmThietLapThongSoKB(QWidget *parent = nullptr);
    ~frmThietLapThongSoKB() override;

    /// True when the entered values may be stored (the speed is empty or a number).
    bool ChkValidate();
    /// "§ång ý ": validates, stores and closes. False when nothing was stored.
    bool agree();
    /// "KiÓm tra th«ng sè": opens the service page of the selected model on the typed host.
    void checkService();

    QRadioButton *Option1() const { return m_option1; }
    QRadioButton *Option2() const { return m_option2; }
    QLineEdit *txtIPServer() const { return m_txtIPServer; }
    QCheckBox *chkProxy() const { return m_chkProxy; }
    QLineEdit *txtProxy() const { return m_txtProxy; }
    QLineEdit *txtPort() const { return m_txtPort; }
    QLineEdit *txtProxyUser() const { return m_txtProxyUser; }
    QLineEdit *txtProxyPassWord() const { return m_txtProxyPassWord; }
    QLineEdit *txtSoDT() const { return m_txtSoDT; }
    QLineEdit *txtTenTruyNhap() const { return m_txtTenTruyNhap; }
    QLineEdit *txtMaTruyNhap() const { return m_txtMaTruyNhap; }
    QLineEdit *txtTocDo() const { return m_txtTocDo; }
    QCheckBox *chkAuto() const { return m_chkAuto; }

protected:
    void loadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void enableProxy();

    QRadioButton *m_option1;
    QRadioButton *m_option2;
    QLineEdit *m_txtIPServer;
    QCheckBox *m_chkProxy;
    QLineEdit *m_txtProxy;
    QLineEdit *m_txtPort;
    QLineEdit *m_txtProxyUser;
    QLineEdit *m_txtProxyPassWord;
    QLineEdit *m_txtSoDT;
    QLineEdit *m_txtTenTruyNhap;
    QLineEdit *m_txtMaTruyNhap;
    QLineEdit *m_txtTocDo;
    QCheckBox *m_chkAuto;
};
