#pragma once

#include "clsChangeRasPWForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class QLineEdit;
class QPushButton;

/// "§æi mËt khÈu kÕt nèi": takes a new dial-up password. Nothing in the program opens it.
class frmChangeRasPW : public FormBase
{
    Q_OBJECT

public:
    explicit frmChangeRasPW(QWidget *parent = nullptr);
    ~frmChangeRasPW() override;

    Lazy<clsChangeRasPWForm> objForm;

    QLineEdit *txtUserName() const { return m_userName; }
    QLineEdit *txtPWNew1() const { return m_password1; }
    QLineEdit *txtPWNew2() const { return m_password2; }
    QPushButton *cmDDoi() const { return m_change; }
    QPushButton *cmDDong() const { return m_close; }

protected:
    void loadForm() override;

private:
    QLineEdit *m_userName;
    QLineEdit *m_password1;
    QLineEdit *m_password2;
    QPushButton *m_change;
    QPushButton *m_close;
};
