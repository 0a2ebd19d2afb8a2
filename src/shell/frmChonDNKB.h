#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

#include <QString>
#include <memory>

class CodeChoiceList;
class ComboList;
class QLineEdit;
class QPushButton;

/// Chooses the current declaring enterprise among those the logged-on user may work for
/// ("Chän doanh nghiÖp khai b¸o"), letting its address and telephone be corrected on the way.
/// Opened modally from the menu ("Menu") or by log-on ("Logon", must choose).
class frmChonDNKB : public FormBase
{
    Q_OBJECT

public:
    explicit frmChonDNKB(QWidget *parent = nullptr);
    ~frmChonDNKB() override;

    /// Who opens it: "Menu" or "Logon".
    QString Key_From;
    /// True: the dialog cannot be closed without a choice; another user may log on instead.
    bool IsMustSelect = false;

    /// Takes the shown enterprise as the current one and closes the dialog.
    void Chon();
    /// Whether the last showing ended with a choice.
    bool choiceMade() const { return m_chosen; }
    /// Brings the list in line with a typed code (or back to the enterprise shown before).
    void MADN_LostFocus();
    /// Brings the code, address and telephone in line with the name picked in the list.
    void SDonVi_Close();

    ComboList *cmbSDonVi() const { return m_cmbSDonVi; }
    QLineEdit *txtMaDN() const { return m_txtMaDN; }
    QLineEdit *txtDCDN() const { return m_txtDCDN; }
    QLineEdit *txtDT() const { return m_txtDT; }
    QPushButton *cmdChon() const { return m_cmdChon; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QPushButton *cmdTenTruyNhapKhac() const { return m_cmdTenTruyNhapKhac; }
    /// The enterprises offered.
    RecordsetPtr list() const;

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    void LoadDanhMuc();
    /// On a first start (no enterprise of the installation yet, the administrator on): has the
    /// enterprise entered and shows it. False when there is still none to offer.
    bool registerFirstEnterprise();
    void MADN_Init(const QString &code);
    void refreshAddress(const QString &code);
    void leave();
    void otherUser();

    ComboList *m_cmbSDonVi;
    QLineEdit *m_txtMaDN;
    QLineEdit *m_txtDCDN;
    QLineEdit *m_txtDT;
    QPushButton *m_cmdChon;
    QPushButton *m_cmDDong;
    QPushButton *m_cmdTenTruyNhapKhac;
    std::unique_ptr<CodeChoiceList> m_list;
    QString m_sql;
    bool m_setUp = false;
    bool m_leaving = false;
    bool m_chosen = false;
    // Counts the showings, so a close left for after one showing never ends the next.
    int m_showing = 0;
};
