#pragma once

#include "platform/forms/FormBase.h"

#include <QHash>
#include <memory>

class ClsProfileForm;
class ComboList;
class DateInput;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// The declaration defaults window ("ThiÕt lËp tham sè ngÇm ®Þnh cho tê khai"): the user's
/// defaults of new import declarations, export declarations and bills of lading, and the colouring
/// of list rows. Modal, opened from the main menu. Every event goes to its controller
/// ClsProfileForm, which reaches most controls by the names its tables give (txt..., cmb...).
class frmProfile : public FormBase
{
    Q_OBJECT

public:
    explicit frmProfile(QWidget *parent = nullptr);
    ~frmProfile() override;

    /// The window's one controller, created on first use.
    ClsProfileForm &objForm();

    // Controls by name, for the controller's tables and tests; null for a name the window lacks
    // (a text box is single or multi-line).
    QWidget *textBox(const QString &name) const;
    DateInput *dateBox(const QString &name) const;
    ComboList *combo(const QString &name) const;
    QRadioButton *option(const QString &name) const;
    QCheckBox *checkBox(const QString &name) const;

    QCheckBox *chkHangRoi() const { return m_chkHangRoi; }
    QCheckBox *chkGridColor() const { return m_chkGridColor; }

    QTabWidget *SSTab1() const { return m_tabs; }
    QPushButton *cmdReset() const { return m_cmdReset; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildImportTab();
    QWidget *buildBillOfLadingTab();
    QWidget *buildExportTab();
    QWidget *buildOtherTab();
    void wireEvents();
    void choosePartner(const QString &key, QPlainTextEdit *box);
    void chooseEnterprise(const QString &key, QLineEdit *codeBox, QPlainTextEdit *nameBox);

    std::unique_ptr<ClsProfileForm> m_objForm;
    QHash<QObject *, std::function<void()>> m_lostFocus;
    /// The boxes, drop-downs and check boxes a closing empties, in the order of the tabs.
    QList<QWidget *> m_fields;
    /// The text boxes the user may edit.
    QList<QWidget *> m_editable;
    QList<DateInput *> m_dates;
    // The controls the window wires itself.
    QLineEdit *m_txtMA_LH = nullptr;
    QLineEdit *m_txtMa_HQ_CK = nullptr;
    QLineEdit *m_txtMA_CK_N = nullptr;
    QLineEdit *m_txtMA_NT = nullptr;
    QLineEdit *m_txtNUOC_XK_N = nullptr;
    QLineEdit *m_txtMa_CK = nullptr;
    QLineEdit *m_txtNUOC_QT = nullptr;
    QLineEdit *m_txtNUOC_XN = nullptr;
    QLineEdit *m_txtMA_LH_X = nullptr;
    QLineEdit *m_txtMa_HQ_CK_X = nullptr;
    QLineEdit *m_txtMA_CK_X = nullptr;
    QLineEdit *m_txtMA_NT_X = nullptr;
    QLineEdit *m_txtNUOC_XK_X = nullptr;
    QLineEdit *m_txtCua_Khau_Xuat = nullptr;
    QLineEdit *m_txtTen_Cang_Xep_Hang = nullptr;
    QLineEdit *m_txtMa_Cang_Do_Hang = nullptr;
    QPlainTextEdit *m_txtDV_DT = nullptr;
    QPlainTextEdit *m_txtDV_DT_X = nullptr;
    QLineEdit *m_txtMA_DVUT = nullptr;
    QPlainTextEdit *m_txtTEN_DVUT = nullptr;
    QLineEdit *m_txtMA_DVUT_X = nullptr;
    QPlainTextEdit *m_txtTEN_DVUT_X = nullptr;
    ComboList *m_cmbChiCucHQ_CK = nullptr;
    ComboList *m_cmbLHINHMD = nullptr;
    ComboList *m_cmbMA_CK_N = nullptr;
    ComboList *m_cmbSNGTE = nullptr;
    ComboList *m_cmbSNUOC = nullptr;
    ComboList *m_cmbSCUAKHAU = nullptr;
    ComboList *m_cmbQuoc_Tich_PTVT = nullptr;
    ComboList *m_cmbNuoc_XN = nullptr;
    ComboList *m_cmbChiCucHQ_CK_X = nullptr;
    ComboList *m_cmbLHINHMD_X = nullptr;
    ComboList *m_cmbSNUOC_X = nullptr;
    ComboList *m_cmbSCUAKHAU_X = nullptr;
    ComboList *m_cmbSNGTE_X = nullptr;
    ComboList *m_cmbPTVT = nullptr;
    ComboList *m_cmbSPTTT = nullptr;
    ComboList *m_cmbSPTTT_X = nullptr;
    ComboList *m_cmbSDKGH = nullptr;
    ComboList *m_cmbSDKGH_X = nullptr;
    ComboList *m_cmbSDKGH_N = nullptr;
    QCheckBox *m_chkHangRoi = nullptr;
    QCheckBox *m_chkGridColor = nullptr;
    QRadioButton *m_chkLHKD = nullptr;
    QRadioButton *m_chkLHDT = nullptr;
    QRadioButton *m_chkLHGC = nullptr;
    QRadioButton *m_chkLHSXXK = nullptr;
    QRadioButton *m_chkLHNTX = nullptr;
    QRadioButton *m_chkLHTN = nullptr;
    QRadioButton *m_chkLHKD_X = nullptr;
    QRadioButton *m_chkLHDT_X = nullptr;
    QRadioButton *m_chkLHGC_X = nullptr;
    QRadioButton *m_chkLHSXXK_X = nullptr;
    QRadioButton *m_chkLHNTX_X = nullptr;
    QRadioButton *m_chkLHTN_X = nullptr;
    QPushButton *m_cmdAddDT = nullptr;
    QPushButton *m_cmdAddDT_X = nullptr;
    QPushButton *m_cmdAddUyThac = nullptr;
    QPushButton *m_cmdAddUyThac_X = nullptr;
    QTabWidget *m_tabs;
    QPushButton *m_cmdReset;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdDong;
    friend class ProfileFormBuilder;
};
