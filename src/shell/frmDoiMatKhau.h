#pragma once

#include "platform/forms/FormBase.h"

#include <QString>

class QLineEdit;

/// The logged-on user changes the user's own password after typing the old one ("§æi mËt
/// khÈu"); opened modally from the main menu.
class frmDoiMatKhau : public FormBase
{
    Q_OBJECT

public:
    explicit frmDoiMatKhau(QWidget *parent = nullptr);
    ~frmDoiMatKhau() override;

    QLineEdit *txtOldPassWord() const { return m_txtOldPassWord; }
    QLineEdit *txtPassWord() const { return m_txtPassWord; }
    QLineEdit *txtRePassWord() const { return m_txtRePassWord; }
    /// The "Ghi" button. False when nothing was stored.
    bool save();

protected:
    void loadForm() override;

private:
    QLineEdit *m_txtOldPassWord;
    QLineEdit *m_txtPassWord;
    QLineEdit *m_txtRePassWord;
    QString m_sql;
};
