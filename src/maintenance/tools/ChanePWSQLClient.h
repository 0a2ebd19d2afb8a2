#pragma once

#include "platform/forms/FormBase.h"

class QLineEdit;
class QPushButton;

/// The database login's password changed over a connection of the window's own, for the login
/// named in the window; nothing in the program opens it.
class ChanePWSQLClient : public FormBase
{
    Q_OBJECT

public:
    explicit ChanePWSQLClient(QWidget *parent = nullptr);
    ~ChanePWSQLClient() override;

    /// The old password and the repeated new one, each refusal told to the user.
    bool IsValidate();

    QLineEdit *txtatName() const { return m_txtatName; }
    QLineEdit *txtatPWOLD() const { return m_txtatPWOLD; }
    QLineEdit *txtatPWNEW() const { return m_txtatPWNEW; }
    QLineEdit *txtatPWNewCF() const { return m_txtatPWNewCF; }
    QPushButton *cmdOK() const { return m_cmdOK; }
    QPushButton *cmdExit() const { return m_cmdExit; }

protected:
    void loadForm() override;

private:
    void cmdOK_Click();

    QLineEdit *m_txtatName;
    QLineEdit *m_txtatPWOLD;
    QLineEdit *m_txtatPWNEW;
    QLineEdit *m_txtatPWNewCF;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdExit;
};
