#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLineEdit;

/// Sets a user's password without asking for the old one ("§Æt mËt khÈu"); opened modally by the
/// user detail, which sets Key_UserName first.
class frmSetMatKhau : public FormBase
{
    Q_OBJECT

public:
    explicit frmSetMatKhau(QWidget *parent = nullptr);
    ~frmSetMatKhau() override;

    /// Access name of the user whose password is set.
    QString Key_UserName;

    QLineEdit *txtPassWord() const { return m_txtPassWord; }
    QLineEdit *txtRePassWord() const { return m_txtRePassWord; }
    /// The "Ghi" button: stores the digest of the trimmed password. False when nothing was stored.
    bool save();

protected:
    void loadForm() override;

private:
    QLineEdit *m_txtPassWord;
    QLineEdit *m_txtRePassWord;
    QString m_sql;
};
