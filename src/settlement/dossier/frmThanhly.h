#pragma once

#include "clsThanhLyForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QHash>
#include <QList>
#include <QString>
#include <source_location>

class DataGrid;
class QBoxLayout;
class DateInput;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

/// What a command of the dossier window reaches, so a command whose target is not in the program
/// stays disabled: the controller (always there), a registered menu command (the report writers,
/// exchange members and run prints of other subsystems, called with the dossier number) or a
/// registered window.
struct DossierCommandTarget
{
    enum class Kind { Controller, Hook, Window };
    QString control;
    Kind kind = Kind::Controller;
    /// Hook or window name; for the exchange buttons the direct model's, then after '|' the queue
    /// model's.
    QString target{};
};

/// "Hå s¬ thanh lý": one settlement dossier, its header, its schedules, its runs, reports,
/// declaration and closing, one tab each. The program keeps one instance; it is modeless.
class frmThanhly : public FormBase
{
    Q_OBJECT

public:
    explicit frmThanhly(QWidget *parent = nullptr);
    ~frmThanhly() override;

    Lazy<clsThanhLyForm> objForm;

    /// Any named control of the window, for the command tables and the tests; a name the window
    /// does not have is logged with the caller's place and gives nullptr.
    QWidget *control(const QString &name, std::source_location where = std::source_location::current()) const;
    QPushButton *button(const QString &name,
                        std::source_location where = std::source_location::current()) const;

    QPushButton *cmdGhiThongTinHoSoTL() const { return m_cmdGhiThongTinHoSoTL; }
    QPushButton *cmdXoa() const { return m_cmdXoa; }
    QPushButton *cmDDangKySHS() const { return m_cmDDangKySHS; }
    QPushButton *cmDHuySHS() const { return m_cmDHuySHS; }
    QPushButton *cmDDongHSTL() const { return m_cmDDongHSTL; }
    QPushButton *cmDDongHSTLSua() const { return m_cmDDongHSTLSua; }
    /// The four commands of one engine's run panel.
    struct RunCommands
    {
        QPushButton *run = nullptr;       ///< cmdChayThanhLy(V2)
        QPushButton *deleteRun = nullptr; ///< cmdXoaKQCHayTL(V2)
        QPushButton *correct = nullptr;   ///< cmdSuaLanTL(V2)
        QPushButton *rerun = nullptr;     ///< cmdChayLaiLanTL(V2)
    };
    const RunCommands &runCommands(bool second) const { return second ? m_run2Commands : m_run1Commands; }
    /// The notice label of a first-engine report tab; the first tab has none.
    QLabel *noticeLabel(int tab) const { return m_notices.value(tab); }
    /// The button of a report, by its place in the report table.
    QPushButton *reportButton(qsizetype report) const { return m_reportButtons.value(report); }

    QLineEdit *txtLAN_TL() const { return m_txtLAN_TL; }
    QLineEdit *txtMa_HQ() const { return m_txtMa_HQ; }
    QLineEdit *txtSO_HS_TL() const { return m_txtSO_HS_TL; }
    QLineEdit *txtNAM_TL() const { return m_txtNAM_TL; }
    DateInput *txtNGAY_BD_TL() const { return m_txtNGAY_BD_TL; }
    DateInput *txtNGAY_KT_TL() const { return m_txtNGAY_KT_TL; }
    QLineEdit *txtSO_QDTL() const { return m_txtSO_QDTL; }
    DateInput *txtNGAY_QDTL() const { return m_txtNGAY_QDTL; }
    QLineEdit *txtSoHSTLNew() const { return m_txtSoHSTLNew; }
    QLineEdit *txtSoQDTLNew() const { return m_txtSoQDTLNew; }
    DateInput *txtNgayKTTLNew() const { return m_txtNgayKTTLNew; }
    DateInput *txtNgayQDTLNew() const { return m_txtNgayQDTLNew; }
    QLabel *LabTrangThaiTL() const { return m_labTrangThaiTL; }
    QLabel *LabPer() const { return m_labPer; }
    QLabel *lblKiemTraNPLTL() const { return m_lblKiemTraNPLTL; }
    QLabel *lblKiemTraNPLTLV2() const { return m_lblKiemTraNPLTLV2; }
    QTabWidget *SSTabThanhLy() const { return m_tabs; }
    QTabWidget *SSTabKieuBC() const { return m_tabBC; }
    QTabWidget *SSTabKieuBC2() const { return m_tabBC2; }
    QWidget *PictureChayTL1() const { return m_run1; }
    QWidget *PictureChayTL2() const { return m_run2; }
    QLabel *pic1(int index) const { return m_marks.value(index); }
    QCheckBox *chkDMNho() const { return m_chkDMNho; }
    QCheckBox *chkTinhNPLAM() const { return m_chkTinhNPLAM; }
    QCheckBox *chkIsCheXuat() const { return m_chkIsCheXuat; }
    QCheckBox *chkBC92905TheoMauDN() const { return m_chkBC92905TheoMauDN; }
    /// "Theo số lượng SP" of the decision-929 tab, which the report windows follow too.
    QCheckBox *chkSLSPX() const { return m_chkSLSPX; }
    QPlainTextEdit *txtThongTin() const { return m_txtThongTin; }
    QPlainTextEdit *txtThongTin2() const { return m_txtThongTin2; }
    QPlainTextEdit *txtTrangThaiTL() const { return m_txtTrangThaiTL; }
    QProgressBar *prgThucHienTL() const { return m_prgThucHienTL; }
    QProgressBar *prgTLV2() const { return m_prgTLV2; }
    DataGrid *grdBangKeKB() const { return m_grdBangKeKB; }

    /// The window's caption without the engine version's suffix.
    static QString baseCaption();

    /// Every command that reaches something outside the controller, and what it reaches.
    static const QList<DossierCommandTarget> &commandTargets();
    /// Whether the command's target is in the program now (always for the controller's).
    static bool targetPresent(const QString &control);
    /// Disables the commands whose target is not in the program; the controller calls it after
    /// every change of the buttons.
    void disableMissingTargets();

    /// The report buttons' actions and the other commands (the command table of the window).
    void runCommand(const QString &control);
    /// Starts the window over, empty, for a new dossier (after the dossier shown was deleted).
    void startNew();
    /// Starts the window over on the stored dossier with that key.
    void startOn(qint32 dossierKey);

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QBoxLayout *layout);
    QWidget *buildSchedulesTab();
    QWidget *buildRunTab();
    QWidget *buildReportsTab();
    QWidget *buildDeclarationTab();
    QWidget *buildClosingTab();
    void connectCommands();
    void openSchedule(int number);
    void runV2();
    void deleteRunV2();
    void openRunWindowV2();
    void checkMaterials();
    void callHook(const QString &hook, const QString &control);
    void runReport(const QString &control);
    void remember(QWidget *widget);
    void clearFields();

    QHash<QString, QWidget *> m_controls;
    QPushButton *m_cmdGhiThongTinHoSoTL = nullptr;
    QPushButton *m_cmdXoa = nullptr;
    QPushButton *m_cmDDangKySHS = nullptr;
    QPushButton *m_cmDHuySHS = nullptr;
    QPushButton *m_cmDDongHSTL = nullptr;
    QPushButton *m_cmDDongHSTLSua = nullptr;
    RunCommands m_run1Commands;
    RunCommands m_run2Commands;
    QList<QLabel *> m_notices;
    /// Each report's button and the check box beside it, by the report's place in the report table.
    QList<QPushButton *> m_reportButtons;
    QList<QCheckBox *> m_reportBoxes;
    QLineEdit *m_txtLAN_TL = nullptr;
    QLineEdit *m_txtMa_HQ = nullptr;
    QLineEdit *m_txtSO_HS_TL = nullptr;
    QLineEdit *m_txtNAM_TL = nullptr;
    DateInput *m_txtNGAY_BD_TL = nullptr;
    DateInput *m_txtNGAY_KT_TL = nullptr;
    QLineEdit *m_txtSO_QDTL = nullptr;
    DateInput *m_txtNGAY_QDTL = nullptr;
    QLineEdit *m_txtSoHSTLNew = nullptr;
    QLineEdit *m_txtSoQDTLNew = nullptr;
    DateInput *m_txtNgayKTTLNew = nullptr;
    DateInput *m_txtNgayQDTLNew = nullptr;
    QLabel *m_labTrangThaiTL = nullptr;
    QLabel *m_labPer = nullptr;
    QLabel *m_lblKiemTraNPLTL = nullptr;
    QLabel *m_lblKiemTraNPLTLV2 = nullptr;
    QTabWidget *m_tabs = nullptr;
    QTabWidget *m_tabBC = nullptr;
    QTabWidget *m_tabBC2 = nullptr;
    QWidget *m_run1 = nullptr;
    QWidget *m_run2 = nullptr;
    QWidget *m_run1Body = nullptr; // the first engine's controls, under the second one's panel
    QList<QLabel *> m_marks;
    QCheckBox *m_chkDMNho = nullptr;
    QCheckBox *m_chkTinhNPLAM = nullptr;
    QCheckBox *m_chkIsCheXuat = nullptr;
    QCheckBox *m_chkBC92905TheoMauDN = nullptr;
    QCheckBox *m_chkSLSPX = nullptr;
    QPlainTextEdit *m_txtThongTin = nullptr;
    QPlainTextEdit *m_txtThongTin2 = nullptr;
    QPlainTextEdit *m_txtTrangThaiTL = nullptr;
    QProgressBar *m_prgThucHienTL = nullptr;
    QProgressBar *m_prgTLV2 = nullptr;
    DataGrid *m_grdBangKeKB = nullptr;
};

/// Shows the dossier window on the stored dossier with that row key (the history window's way in).
void OpenThanhLyDossier(qint32 dossierKey);
/// Shows the dossier window on a new dossier (the main menu's way in).
void OpenNewThanhLyDossier();
