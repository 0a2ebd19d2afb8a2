#pragma once

#include "platform/forms/FormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

/// The password of the database login the program connects with, changed on the working
/// connection; the new one becomes the remembered password of the connection settings.
class frmChangePWD : public FormBase
{
    Q_OBJECT

public:
    explicit frmChangePWD(QWidget *parent = nullptr);
    ~frmChangePWD() override;

    QLineEdit *txtOldPasword() const { return m_txtOldPasword; }
    QLineEdit *txtNewPassword1() const { return m_txtNewPassword1; }
    QLineEdit *txtNewPassword2() const { return m_txtNewPassword2; }
    QPushButton *cmdChapNhan() const { return m_cmdChapNhan; }
    QPushButton *cmdBoqua() const { return m_cmdBoqua; }

private:
    void cmdChapNhan_Click();

    QLineEdit *m_txtOldPasword;
    QLineEdit *m_txtNewPassword1;
    QLineEdit *m_txtNewPassword2;
    QPushButton *m_cmdChapNhan;
    QPushButton *m_cmdBoqua;
};
