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

/// The window's named controls, each under its control's name: the controller's tables point at
/// these members, so a control they name and the window lacks does not compile.
struct ProfileControls
{
    // the import tab
    QLineEdit *txtMa_HQ = nullptr, *txtMa_HQ_CK = nullptr, *txtMA_DV = nullptr, *txtTENCH = nullptr,
              *txtMaNguoiXK = nullptr, *txtMA_DVUT = nullptr, *txtMA_DVKT = nullptr, *txtMA_LH = nullptr,
              *txtSO_GP = nullptr, *txtSO_HD = nullptr, *txtSO_HDTM = nullptr, *txtTEN_PTVT_N = nullptr,
              *txtVAN_DON = nullptr, *txtNUOC_XK_N = nullptr, *txtCANGNN = nullptr, *txtMA_CK_N = nullptr,
              *txtMA_NT = nullptr, *txtTYGIA_VND = nullptr, *txtGIAYTO_N = nullptr;
    QPlainTextEdit *txtTEN_DV_L1 = nullptr, *txtDV_DT = nullptr, *txtTEN_DVUT = nullptr,
                   *txtTEN_DVKT = nullptr;
    DateInput *txtNGAY_GP = nullptr, *txtNGAY_HHGP = nullptr, *txtNGAY_HD = nullptr, *txtNGAY_HHHD = nullptr,
              *txtNGAY_HDTM = nullptr, *txtNGAYDEN = nullptr, *txtNGAY_VANDON = nullptr;
    ComboList *cmbChiCucHQ = nullptr, *cmbChiCucHQ_CK = nullptr, *cmbLHINHMD = nullptr, *cmbPTVT = nullptr,
              *cmbSNUOC = nullptr, *cmbMA_CK_N = nullptr, *cmbSDKGH_N = nullptr, *cmbSNGTE = nullptr,
              *cmbSPTTT = nullptr;
    QRadioButton *chkLHKD = nullptr, *chkLHDT = nullptr, *chkLHGC = nullptr, *chkLHSXXK = nullptr,
                 *chkLHNTX = nullptr, *chkLHTN = nullptr, *chkKhac = nullptr;
    // the bill of lading
    QLineEdit *txtSo_Chung_Tu = nullptr, *txtSo_Hieu_PTVT = nullptr, *txtTen_PTVT = nullptr,
              *txtMa_Hang_Van_Tai = nullptr, *txtTen_Hang_Van_Tai = nullptr, *txtNUOC_QT = nullptr,
              *txtNUOC_XN = nullptr, *txtMa_Nguoi_Nhan_Hang = nullptr, *txtTen_Nguoi_Nhan_Hang = nullptr,
              *txtMa_Nguoi_Giao_Hang = nullptr, *txtTen_Nguoi_Giao_Hang = nullptr, *txtMa_CK = nullptr,
              *txtCua_Khau_Xuat = nullptr, *txtMa_Nguoi_Nhan_Hang_TG = nullptr,
              *txtTen_Nguoi_Nhan_Hang_TG = nullptr, *txtDia_Diem_Giao_Hang = nullptr,
              *txtMa_Cang_Xep_Hang = nullptr, *txtTen_Cang_Xep_Hang = nullptr, *txtMa_Cang_Do_Hang = nullptr,
              *txtTen_Cang_Do_Hang = nullptr;
    DateInput *txtNgay_Chung_Tu = nullptr, *txtNgay_Den_PTVT = nullptr;
    ComboList *cmbQuoc_Tich_PTVT = nullptr, *cmbNuoc_XN = nullptr, *cmbSCUAKHAU = nullptr,
              *cmbSDKGH = nullptr;
    QCheckBox *chkHangRoi = nullptr;
    // the export tab
    QLineEdit *txtMa_HQ_X = nullptr, *txtMa_HQ_CK_X = nullptr, *txtMA_DV_X = nullptr, *txtTENCH_X = nullptr,
              *txtMaNguoiNK_X = nullptr, *txtMA_DVUT_X = nullptr, *txtMA_DVKT_X = nullptr,
              *txtMA_LH_X = nullptr, *txtSO_GP_X = nullptr, *txtSO_HD_X = nullptr, *txtNUOC_XK_X = nullptr,
              *txtMA_CK_X = nullptr, *txtMA_NT_X = nullptr, *txtTYGIA_VND_X = nullptr, *txtGIAYTO_X = nullptr;
    QPlainTextEdit *txtTEN_DV_L1_X = nullptr, *txtDV_DT_X = nullptr, *txtTEN_DVUT_X = nullptr,
                   *txtTEN_DVKT_X = nullptr;
    DateInput *txtNGAY_GP_X = nullptr, *txtNGAY_HHGP_X = nullptr, *txtNGAY_HD_X = nullptr,
              *txtNGAY_HHHD_X = nullptr;
    ComboList *cmbChiCucHQ_X = nullptr, *cmbChiCucHQ_CK_X = nullptr, *cmbLHINHMD_X = nullptr,
              *cmbSNUOC_X = nullptr, *cmbSCUAKHAU_X = nullptr, *cmbSDKGH_X = nullptr, *cmbSNGTE_X = nullptr,
              *cmbSPTTT_X = nullptr;
    QRadioButton *chkLHKD_X = nullptr, *chkLHDT_X = nullptr, *chkLHTN_X = nullptr, *chkLHGC_X = nullptr,
                 *chkLHSXXK_X = nullptr, *chkLHNTX_X = nullptr, *chkKhac_X = nullptr;
    // the other settings
    QCheckBox *chkGridColor = nullptr;
};

/// The declaration defaults window ("ThiÕt lËp tham sè ngÇm ®Þnh cho tê khai"): the user's
/// defaults of new import declarations, export declarations and bills of lading, and the colouring
/// of list rows. Modal, opened from the main menu. Every event goes to its controller
/// ClsProfileForm, which reaches the controls through controls().
class frmProfile : public FormBase
{
    Q_OBJECT

public:
    explicit frmProfile(QWidget *parent = nullptr);
    ~frmProfile() override;

    /// The window's one controller, created on first use.
    ClsProfileForm &objForm();

    const ProfileControls &controls() const { return m_c; }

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
    ProfileControls m_c;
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
