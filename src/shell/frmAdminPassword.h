#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLineEdit;
class QPushButton;

/// Asks for the password of the administrator "root" of a database that has no user yet (the
/// first start): the password twice, never empty.
class frmAdminPassword : public FormBase
{
    Q_OBJECT

public:
    explicit frmAdminPassword(QWidget *parent = nullptr);
    ~frmAdminPassword() override;

    QLineEdit *txtPassWord() const { return m_txtPassWord; }
    QLineEdit *txtRepeat() const { return m_txtRepeat; }
    QPushButton *cmdChapNhan() const { return m_cmdChapNhan; }
    QPushButton *cmdBoqua() const { return m_cmdBoqua; }

    /// Forgets an earlier answer.
    void clearPassword();
    /// The accepted password (TCVN3), once; a null text when the window was left without one.
    QString takePassword();

protected:
    void loadForm() override;

private:
    void accept();

    QLineEdit *m_txtPassWord;
    QLineEdit *m_txtRepeat;
    QPushButton *m_cmdChapNhan;
    QPushButton *m_cmdBoqua;
    QString m_password;
};
