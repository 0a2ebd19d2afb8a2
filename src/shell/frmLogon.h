#pragma once

#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

/// The log-on: opens both connections, checks the database's product and version, checks the
/// user name, the lock flag and the password against SYSAPPUSER, saves the settings, starts
/// the updater, makes sure a customs office is chosen and the user may work for the current
/// enterprise, and enables the menus by the user's level.
class clsLogonForm
{
public:
    /// True after the last attempt succeeded; cleared when the form activates first.
    bool LogonSucceeded = false;
    /// The text of the last query.
    QString m_sql;

    /// First activation: the remembered user, the logged-off menus.
    void InitLogon();
    /// One attempt (the log-on button).
    void CheckLogon();
    /// After a successful attempt: the updater, the customs office, the enterprise texts.
    void AfterLogon();
    /// The current enterprise must be one the user serves (C1, C2); then the menus by level.
    void CheckUserEnterprise();
    /// The database server settings, modally.
    void ShowServerSettings();

private:
    // Counts the showings of the log-on form, so an attempt knows when a later one took over.
    int m_showings = 0;
};

class frmLogon : public FormBase
{
    Q_OBJECT

public:
    explicit frmLogon(QWidget *parent = nullptr);
    ~frmLogon() override;

    Lazy<clsLogonForm> objForm;

    QLineEdit *txtUserName() const { return m_txtUserName; }
    QLineEdit *txtPassWord() const { return m_txtPassWord; }
    QPushButton *cmdChapNhan() const { return m_cmdChapNhan; }
    QPushButton *cmdBoqua() const { return m_cmdBoqua; }
    QLabel *lblHelp() const { return m_lblHelp; }
    QLabel *txtThietLap() const { return m_txtThietLap; }

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_txtUserName;
    QLineEdit *m_txtPassWord;
    QPushButton *m_cmdChapNhan;
    QPushButton *m_cmdBoqua;
    QLabel *m_lblHelp;
    QLabel *m_txtThietLap;
    bool m_activated = false;
};
