#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

/// The lock screen: hides the program behind a password prompt while the user is away. It is
/// left only with the password typed at the current user's log-on, exactly as typed then.
class frmLock : public FormBase
{
    Q_OBJECT

public:
    explicit frmLock(QWidget *parent = nullptr);
    ~frmLock() override;

    QLabel *lblUserName() const { return m_lblUserName; }
    QLineEdit *txtMatKhau() const { return m_txtMatKhau; }
    QPushButton *cmdOK() const { return m_cmdOK; }

    /// True while the lock screen is up; unattended work then goes on without asking.
    static bool ProgramLocked();
    /// Log-on keeps the salted digest it checked the trimmed password against, with the blanks
    /// typed around it (never the password itself), so the lock asks for the text exactly as
    /// typed without hashing it once more.
    static void rememberLogonPassword(const QString &typed, const QString &digestOfTrimmed);
    static void forgetLogonPassword();

protected:
    void loadForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    void accept();

    QLabel *m_lblUserName;
    QLineEdit *m_txtMatKhau;
    QPushButton *m_cmdOK;
    bool m_unlocked = false;
};
