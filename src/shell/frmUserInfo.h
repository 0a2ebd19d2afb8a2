#pragma once

#include "platform/forms/FormBase.h"

class QCheckBox;
class QLineEdit;

/// The registered enterprise's details and the agent flag ("Th«ng tin doanh nghiÖp"). Modal;
/// stays open after a save. The details take effect in the program at the next start. An
/// installation without an enterprise (a first start) enters its code here too: that enterprise
/// is added to the enterprises catalogue and takes effect at once.
class frmUserInfo : public FormBase
{
    Q_OBJECT

public:
    explicit frmUserInfo(QWidget *parent = nullptr);
    ~frmUserInfo() override;

    /// "&Ghi". False when the store failed or, on a first start, the code or name is missing.
    bool save();

    QLineEdit *txtMaDN() const { return m_txtMaDN; }
    QLineEdit *txtTenDN() const { return m_txtTenDN; }
    QLineEdit *txtDCDN() const { return m_txtDCDN; }
    QLineEdit *txtDT() const { return m_txtDT; }
    QCheckBox *chkLaDaiLy() const { return m_chkLaDaiLy; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    bool addToCatalogue(const QString &code, const QString &name, const QString &address,
                        const QString &phone);

    QLineEdit *m_txtMaDN;
    QLineEdit *m_txtTenDN;
    QLineEdit *m_txtDCDN;
    QLineEdit *m_txtDT;
    QCheckBox *m_chkLaDaiLy;
    bool m_filled = false;
    bool m_changed = false;
    bool m_registering = false;
};
