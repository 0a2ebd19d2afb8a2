#pragma once

#include "ProfileStore.h"
#include "frmProfile.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <variant>
#include <vector>

/// Controller of the declaration defaults window frmProfile: fills its catalogue drop-downs and
/// the declaring enterprise, puts the start codes in, overlays the user's stored profile, keeps
/// each code box in step with its drop-down, checks and saves every key, and asks before a
/// changed window closes.
class ClsProfileForm : public FormController
{
public:
    // The window's controls as members of ProfileControls; a text box is single or multi-line.
    using C = ProfileControls;
    using LineRef = QLineEdit *C::*;
    using PlainRef = QPlainTextEdit *C::*;
    using DateRef = DateInput *C::*;
    using ComboRef = ComboList *C::*;
    using CheckRef = QCheckBox *C::*;
    using OptionRef = QRadioButton *C::*;
    using TextRef = std::variant<LineRef, PlainRef>;
    using FieldRef = std::variant<LineRef, PlainRef, DateRef, CheckRef, ComboRef>;

    explicit ClsProfileForm(frmProfile *form);
    ~ClsProfileForm() override;

    // Life cycle
    void LoadForm();
    void InitForm();
    void LoadData();
    void loadProfile();
    void CloseForm();
    bool IsPassDataChanged();
    /// Checks, then writes every key of the three tabs in one transaction and the grid colour
    /// setting. True only when all was written; a failure is reported and shows no "saved".
    bool SaveProfile();
    bool IsToKhaiNhapValid();
    bool IsToKhaiXuatValid();
    bool IsVanDonValid();
    void UpdateProfileToKhaiNhap();
    void UpdateProfileToKhaiXuat();
    void UpdateProfileVanDon();
    /// Sets the changed mark and enables cmdGhi.
    void DataChange();
    /// Empties the tab that is showing (nothing on the other-settings tab).
    void ResetProfile();
    void resetToKhaiNhap();
    void ResetToKhaiXuat();
    void resetVanDon();

    // The code boxes and their drop-downs. Each entry runs the step its drop-down's row in the
    // controller's table names; the few that differ from it say how.
    // Import tab and bill of lading
    void CmbSHAIQUAN_Close() { closeList(&C::cmbChiCucHQ); }
    void CmbSHAIQUAN_CK_Close() { closeList(&C::cmbChiCucHQ_CK); }
    void MA_LH_LostFocus() { leaveBox(&C::cmbLHINHMD); }
    void MA_HQ_LostFocus() { leaveBox(&C::cmbChiCucHQ); }
    void MA_HQ_CK_LostFocus() { leaveBox(&C::cmbChiCucHQ_CK); }
    void Nuoc_XK_LostFocus() { leaveBox(&C::cmbSNUOC, Leave::Restore, "Nuoc_XK_LostFocus()"); }
    void Nuoc_XK_Init(const QString &code) { fillList(&C::cmbSNUOC, code, Fill::Code, "Nuoc_XK_Init()"); }
    void SCUAKHAU_LostFocus() { leaveBox(&C::cmbSCUAKHAU); }
    void SCUAKHAU_Init(const QString &code)
    {
        fillList(&C::cmbSCUAKHAU, code, Fill::Code, "SCUAKHAU_Init()");
    }
    void SMa_CK_N_LostFocus() { leaveBox(&C::cmbMA_CK_N); }
    void SMa_CK_N_Init(const QString &code) { fillList(&C::cmbMA_CK_N, code); }
    void cmbSMA_CK_N_Close() { closeList(&C::cmbMA_CK_N); }
    void SDKGH_Init(const QString &code) { fillList(&C::cmbSDKGH, code, Fill::Name, "SDKGH_Init()"); }
    void SDKGH_N_Init(const QString &code) { fillList(&C::cmbSDKGH_N, code); }
    void SNGTE_LostFocus() { leaveBox(&C::cmbSNGTE); }
    void SetChkLH(const QString &code) { fillList(&C::cmbLHINHMD, code); }
    void InitChkLH(const QString &code);
    void CmbSLHINHMD_Close() { closeList(&C::cmbLHINHMD); }
    void cmbSNGTE_Close() { closeList(&C::cmbSNGTE); }
    void cmbSCUAKHAU_Close() { closeList(&C::cmbSCUAKHAU); }
    void Nuoc_QT_LostFocus() { leaveBox(&C::cmbQuoc_Tich_PTVT); }
    void Nuoc_QT_Init(const QString &code)
    {
        fillList(&C::cmbQuoc_Tich_PTVT, code, Fill::Code, "Nuoc_QT_Init()");
    }
    void CmbSNuoc_QT_Close() { closeList(&C::cmbQuoc_Tich_PTVT); }
    void Nuoc_XN_LostFocus() { leaveBox(&C::cmbNuoc_XN); }
    void Nuoc_XN_Init(const QString &code) { fillList(&C::cmbNuoc_XN, code, Fill::Code, "Nuoc_XN_Init()"); }
    void CmbSNuocXN_Close() { closeList(&C::cmbNuoc_XN); }
    void SNUOC_Init(const QString &code) { fillList(&C::cmbSNUOC, code); }
    void SNuoc_LostFocus() { leaveBox(&C::cmbSNUOC); }
    void cmbSNUOC_Close() { closeList(&C::cmbSNUOC); }

    // Export tab
    void cmbSNUOC_X_Close() { closeList(&C::cmbSNUOC_X); }
    void CmbSHAIQUAN_X_Close() { closeList(&C::cmbChiCucHQ_X); }
    void CmbSHAIQUAN_CK_X_Close() { closeList(&C::cmbChiCucHQ_CK_X); }
    void MA_LH_X_LostFocus() { leaveBox(&C::cmbLHINHMD_X); }
    void MA_HQ_X_LostFocus() { leaveBox(&C::cmbChiCucHQ_X); }
    void MA_HQ_CK_X_LostFocus() { leaveBox(&C::cmbChiCucHQ_CK_X); }
    void Nuoc_NK_X_LostFocus() { leaveBox(&C::cmbSNUOC_X); }
    void Nuoc_X_Init(const QString &code) { fillList(&C::cmbSNUOC_X, code); }
    void SCUAKHAU_X_LostFocus() { leaveBox(&C::cmbSCUAKHAU_X); }
    void SDKGH_X_Init(const QString &code) { fillList(&C::cmbSDKGH_X, code); }
    void SNGTE_X_LostFocus() { leaveBox(&C::cmbSNGTE_X); }
    void SetChkLH_X(const QString &code) { fillList(&C::cmbLHINHMD_X, code); }
    void InitChkLH_X(const QString &code);
    void CmbSLHINHMD_X_Close() { closeList(&C::cmbLHINHMD_X); }
    void cmbSNGTE_X_Close() { closeList(&C::cmbSNGTE_X); }
    void cmbSCUAKHAU_X_Close() { closeList(&C::cmbSCUAKHAU_X); }
    void MA_HQ_X_Init(const QString &code) { fillList(&C::cmbChiCucHQ_X, code); }
    void MA_LH_X_Init(const QString &code) { fillList(&C::cmbLHINHMD_X, code); }
    void SPTTT_X_Init(const QString &code) { fillList(&C::cmbSPTTT_X, code); }
    void SNGTE_X_Init(const QString &code) { fillList(&C::cmbSNGTE_X, code); }
    void MA_HQ_CK_X_Init(const QString &code) { fillList(&C::cmbChiCucHQ_CK_X, code); }
    void SCUAKHAU_X_Init(const QString &code) { fillList(&C::cmbSCUAKHAU_X, code); }

    /// The profile as the window read it.
    const ProfileStore &store() const { return m_store; }

    /// Every control the controller's tables point at in the window's controls: each drop-down
    /// with its code box, the control each key is loaded into and saved from, the boxes a reset
    /// empties and the declaration-type options. Null for a member the window left unfilled.
    static QList<QWidget *> tableControls(const ProfileControls &controls);

private:
    struct CodeList
    {
        RecordsetPtr rows;
        QString codeField;
        QString nameField;
    };

    /// What leaving a code box does with the code typed in it.
    enum class Leave {
        None,
        Restore,            ///< a code the list lacks gives way to the row chosen before
        RestoreUnlessEmpty, ///< the same, but an emptied box empties the drop-down
        Clear,              ///< a code the list lacks empties the drop-down
        ClearInPlace,       ///< the same, leaving the list where the search left it
        ClearBoth,          ///< a code the list lacks empties the box and the drop-down
    };
    /// How a code from the profile or the start codes is put into a drop-down.
    enum class Fill {
        Code,         ///< the row's name shown and its code, in capitals, in the box
        CodeAsStored, ///< the same, the code as the list holds it
        Name,         ///< only the row's name shown
        NameTrimmed,  ///< the same, the code looked up trimmed
        Replace,      ///< like CodeAsStored, but a code the list lacks empties both
    };
    enum class Tab { Import, BillOfLading, Export };
    struct ComboRow;
    static std::span<const ComboRow> comboRows();
    /// The drop-down's row; nullptr, logged, for a drop-down the table lacks.
    static const ComboRow *row(ComboRef combo);

    /// Runs `step` on the drop-down's row, guarded under `member`.
    void onRow(ComboRef combo, const char *member, const std::function<void(const ComboRow &)> &step);
    // The step the drop-down's row names, or another one with the location text of its member.
    void leaveBox(ComboRef combo);
    void leaveBox(ComboRef combo, Leave step, const char *member);
    void closeList(ComboRef combo);
    void fillList(ComboRef combo, const QString &code);
    void fillList(ComboRef combo, const QString &code, Fill step, const char *member);
    void openLists(Tab tab);
    void fillLists(Tab tab);
    void resetLists(Tab tab);
    void updateKeys(const QStringList &keys);

    void LoadDanhMucNhap();
    void LoadDanhMuc();
    void LoadDanhMucXuat();
    void InitDefaultCodes();
    void loadProfileToKhaiNhap();
    void loadProfileVanDon();
    void loadProfileToKhaiXuat();
    QString getProfileValue(const QString &key);
    struct LoadStep;
    static std::span<const LoadStep> loadSteps(Tab tab);
    /// Puts the tab's stored values into its boxes, then fills its drop-downs.
    void loadTab(Tab tab);
    /// Where saving takes a key from: the drop-down's row that names the key, if any, and the
    /// control read. Raises an error naming the key when no control holds it.
    struct SaveSource
    {
        const ComboRow *row;
        FieldRef field;
    };
    static SaveSource saveSource(const QString &key);
    QString fieldValue(const FieldRef &field) const;
    /// The text boxes and the date boxes the reset of the import or export tab empties.
    struct ResetBoxes
    {
        std::vector<TextRef> texts;
        std::vector<DateRef> dates;
    };
    static const ResetBoxes &resetBoxes(bool exportTab);
    void emptyBoxes(const std::vector<TextRef> &boxes);
    void emptyDates(const std::vector<DateRef> &dates);
    /// False, told and with the box focused on its tab, when the box holds no number.
    bool isRateOnTab(LineRef box, int tab);
    /// Writes one key; raises the store's error so the save stops at the first failure.
    void UpdateProfileValue(const QString &key, const QString &value);

    // The shared behaviours of a code box beside its drop-down.
    void openList(ComboRef combo, RecordsetPtr rows, const QString &codeField, const QString &nameField);
    CodeList &list(ComboRef combo);
    bool search(ComboRef combo, const QString &code, bool trim = false);
    QString currentCode(ComboRef combo);
    QString currentName(ComboRef combo);
    void showName(ComboRef combo);
    void clearBoth(LineRef box, ComboRef combo, bool typeOptionsX);
    void clearName(LineRef box, ComboRef combo, bool rewind);
    void restore(LineRef box, ComboRef combo);
    bool copyCode(LineRef box, ComboRef combo);
    void showWhenFound(const QString &code, ComboRef combo, LineRef box, bool upper, bool trim);
    void clearWhenNotFound(const QString &code, ComboRef combo, LineRef box, bool trim);
    void selectType(const QString &code, bool exportTab);
    /// The declaration-type options by type code, of the import or the export tab.
    static const QList<std::pair<QString, OptionRef>> &typeOptions(bool exportTab);
    void showWholeName(ComboRef combo);

    /// The window's control; raises an error when the window left it unfilled.
    template<class T>
    T &control(T *C::*member) const;
    ComboList &comboList(ComboRef combo) const { return control(combo); }
    QWidget &textBox(const TextRef &box) const;
    QString text(const TextRef &box) const;
    void setText(const TextRef &box, const QString &value);
    void setDate(DateRef box, const QString &stored);
    QString listValue(ComboRef combo) const;
    bool isRate(const QString &text) const;

    frmProfile *m_form;
    ProfileStore m_store;
    QHash<const ComboList *, CodeList> m_lists;
};
