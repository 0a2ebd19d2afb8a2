#pragma once

#include "clsChangeVanPWForm.h"
#include "platform/forms/FormBase.h"

#include <memory>

class QLineEdit;
class QPushButton;

/// "§æi mËt khÈu kÕt nèi tíi HQ": the password change of the customs-connection account in the
/// direct model, shown modally from the account window and the main menu.
class frmChangeVanPW : public FormBase
{
    Q_OBJECT

public:
    explicit frmChangeVanPW(QWidget *parent = nullptr);
    ~frmChangeVanPW() override;

    std::unique_ptr<clsChangeVanPWForm> objForm;

    QLineEdit *txtUserName() const { return m_userName; }
    QLineEdit *txtPassWordOld() const { return m_passwordOld; }
    QLineEdit *txtPassWord() const { return m_password; }
    QLineEdit *txtPassWord2() const { return m_password2; }
    QPushButton *cmdThucHien() const { return m_perform; }
    QPushButton *cmdDong() const { return m_close; }

protected:
    /// The window of the other exchange model shares the design.
    frmChangeVanPW(bool queueModel, QWidget *parent);
    void loadForm() override;

private:
    QLineEdit *m_userName;
    QLineEdit *m_passwordOld;
    QLineEdit *m_password;
    QLineEdit *m_password2;
    QPushButton *m_perform;
    QPushButton *m_close;
};
