#pragma once

#include "clsVanAcountForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

/// "Webservice acount (Tµi kho¶n ®Ó kÕt nèi HQ)": the customs-connection account, always shown
/// modally (main menu, and every call to customs that finds no password).
class frmVanAcount : public FormBase
{
    Q_OBJECT

public:
    explicit frmVanAcount(QWidget *parent = nullptr);
    ~frmVanAcount() override;

    Lazy<clsVanAcountForm> objForm;
    void LoadData() { objForm->LoadData(); }

    QLineEdit *txtUserName() const { return m_userName; }
    QLineEdit *txtPassWord() const { return m_password; }
    QLineEdit *txtPassWord2() const { return m_password2; }
    QCheckBox *chkSave() const { return m_save; }
    QPushButton *cmdChapNhan() const { return m_accept; }
    QPushButton *cmdGhi() const { return m_store; }
    QPushButton *cmdDoiMatKhau() const { return m_change; }
    QPushButton *cmdDong() const { return m_close; }

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    QLineEdit *m_userName;
    QLineEdit *m_password;
    QLineEdit *m_password2;
    QCheckBox *m_save;
    QPushButton *m_accept;
    QPushButton *m_store;
    QPushButton *m_change;
    QPushButton *m_close;
};
