#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

/// The database server settings: server, database, login name and password, and the switch of
/// the several-databases model; saved per user and used by the next log-on attempt. Which kind
/// of database the program works on (the embedded file or a server) is chosen here as well.
class frmStart : public FormBase
{
    Q_OBJECT

public:
    explicit frmStart(QWidget *parent = nullptr);
    ~frmStart() override;

    QLineEdit *txtServerName() const { return m_txtServerName; }
    QLineEdit *txtDataBaseName() const { return m_txtDataBaseName; }
    QLineEdit *txtUserName() const { return m_txtUserName; }
    QLineEdit *txtPassWord() const { return m_txtPassWord; }
    QComboBox *cboKind() const { return m_cboKind; }
    QLineEdit *txtPort() const { return m_txtPort; }
    QCheckBox *chkSuDongNhieuDB() const { return m_chkSuDongNhieuDB; }
    QPushButton *cmdChapNhan() const { return m_cmdChapNhan; }
    QPushButton *cmdBoqua() const { return m_cmdBoqua; }

    /// Fills the boxes from the program-wide settings.
    void ShowSettings();
    /// Checks and saves the boxes; closes the window after saving.
    void Save();

protected:
    void loadForm() override;

private:
    QLineEdit *m_txtServerName;
    QLineEdit *m_txtDataBaseName;
    QLineEdit *m_txtUserName;
    QLineEdit *m_txtPassWord;
    QComboBox *m_cboKind;
    QLineEdit *m_txtPort;
    QCheckBox *m_chkSuDongNhieuDB;
    QPushButton *m_cmdChapNhan;
    QPushButton *m_cmdBoqua;
    bool m_filled = false;
};
