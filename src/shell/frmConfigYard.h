#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QLineEdit;

/// The yard to square-metre factor ("ThiÕt lËp nhËp Yard ®æi ra M2 trªn TK vµ §M"). Modal.
class frmConfigYard : public FormBase
{
    Q_OBJECT

public:
    explicit frmConfigYard(QWidget *parent = nullptr);
    ~frmConfigYard() override;

    /// Stores a numeric factor ("Ghi" then closes). False when refused or not stored.
    bool save();

    QLineEdit *txtHeSoDoiM2() const { return m_txtHeSoDoiM2; }
    QCheckBox *chkYard() const { return m_chkYard; }

protected:
    void loadForm() override;
    bool queryUnload() override;

private:
    QLineEdit *m_txtHeSoDoiM2;
    QCheckBox *m_chkYard;
    bool m_changed = false;
};
