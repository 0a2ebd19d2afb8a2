#pragma once

#include "ProfileStore.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class ComboList;
class frmProfile;

/// Controller of the declaration defaults window frmProfile: fills its catalogue drop-downs and
/// the declaring enterprise, puts the start codes in, overlays the user's stored profile, keeps
/// each code box in step with its drop-down, checks and saves every key, and asks before a
/// changed window closes.
class ClsProfileForm : public FormController
{
public:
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
    void CmbSHAIQUAN_Close() { closeList("cmbChiCucHQ"); }
    void CmbSHAIQUAN_CK_Close() { closeList("cmbChiCucHQ_CK"); }
    void MA_LH_LostFocus() { leaveBox("cmbLHINHMD"); }
    void MA_HQ_LostFocus() { leaveBox("cmbChiCucHQ"); }
    void MA_HQ_CK_LostFocus() { leaveBox("cmbChiCucHQ_CK"); }
    void Nuoc_XK_LostFocus() { leaveBox("cmbSNUOC", Leave::Restore, "Nuoc_XK_LostFocus()"); }
    void Nuoc_XK_Init(const QString &code) { fillList("cmbSNUOC", code, Fill::Code, "Nuoc_XK_Init()"); }
    void SCUAKHAU_LostFocus() { leaveBox("cmbSCUAKHAU"); }
    void SCUAKHAU_Init(const QString &code) { fillList("cmbSCUAKHAU", code, Fill::Code, "SCUAKHAU_Init()"); }
    void SMa_CK_N_LostFocus() { leaveBox("cmbMA_CK_N"); }
    void SMa_CK_N_Init(const QString &code) { fillList("cmbMA_CK_N", code); }
    void cmbSMA_CK_N_Close() { closeList("cmbMA_CK_N"); }
    void SDKGH_Init(const QString &code) { fillList("cmbSDKGH", code, Fill::Name, "SDKGH_Init()"); }
    void SDKGH_N_Init(const QString &code) { fillList("cmbSDKGH_N", code); }
    void SNGTE_LostFocus() { leaveBox("cmbSNGTE"); }
    void SetChkLH(const QString &code) { fillList("cmbLHINHMD", code); }
    void InitChkLH(const QString &code);
    void CmbSLHINHMD_Close() { closeList("cmbLHINHMD"); }
    void cmbSNGTE_Close() { closeList("cmbSNGTE"); }
    void cmbSCUAKHAU_Close() { closeList("cmbSCUAKHAU"); }
    void Nuoc_QT_LostFocus() { leaveBox("cmbQuoc_Tich_PTVT"); }
    void Nuoc_QT_Init(const QString &code)
    {
        fillList("cmbQuoc_Tich_PTVT", code, Fill::Code, "Nuoc_QT_Init()");
    }
    void CmbSNuoc_QT_Close() { closeList("cmbQuoc_Tich_PTVT"); }
    void Nuoc_XN_LostFocus() { leaveBox("cmbNuoc_XN"); }
    void Nuoc_XN_Init(const QString &code) { fillList("cmbNuoc_XN", code, Fill::Code, "Nuoc_XN_Init()"); }
    void CmbSNuocXN_Close() { closeList("cmbNuoc_XN"); }
    void SNUOC_Init(const QString &code) { fillList("cmbSNUOC", code); }
    void SNuoc_LostFocus() { leaveBox("cmbSNUOC"); }
    void cmbSNUOC_Close() { closeList("cmbSNUOC"); }

    // Export tab
    void cmbSNUOC_X_Close() { closeList("cmbSNUOC_X"); }
    void CmbSHAIQUAN_X_Close() { closeList("cmbChiCucHQ_X"); }
    void CmbSHAIQUAN_CK_X_Close() { closeList("cmbChiCucHQ_CK_X"); }
    void MA_LH_X_LostFocus() { leaveBox("cmbLHINHMD_X"); }
    void MA_HQ_X_LostFocus() { leaveBox("cmbChiCucHQ_X"); }
    void MA_HQ_CK_X_LostFocus() { leaveBox("cmbChiCucHQ_CK_X"); }
    void Nuoc_NK_X_LostFocus() { leaveBox("cmbSNUOC_X"); }
    void Nuoc_X_Init(const QString &code) { fillList("cmbSNUOC_X", code); }
    void SCUAKHAU_X_LostFocus() { leaveBox("cmbSCUAKHAU_X"); }
    void SDKGH_X_Init(const QString &code) { fillList("cmbSDKGH_X", code); }
    void SNGTE_X_LostFocus() { leaveBox("cmbSNGTE_X"); }
    void SetChkLH_X(const QString &code) { fillList("cmbLHINHMD_X", code); }
    void InitChkLH_X(const QString &code);
    void CmbSLHINHMD_X_Close() { closeList("cmbLHINHMD_X"); }
    void cmbSNGTE_X_Close() { closeList("cmbSNGTE_X"); }
    void cmbSCUAKHAU_X_Close() { closeList("cmbSCUAKHAU_X"); }
    void MA_HQ_X_Init(const QString &code) { fillList("cmbChiCucHQ_X", code); }
    void MA_LH_X_Init(const QString &code) { fillList("cmbLHINHMD_X", code); }
    void SPTTT_X_Init(const QString &code) { fillList("cmbSPTTT_X", code); }
    void SNGTE_X_Init(const QString &code) { fillList("cmbSNGTE_X", code); }
    void MA_HQ_CK_X_Init(const QString &code) { fillList("cmbChiCucHQ_CK_X", code); }
    void SCUAKHAU_X_Init(const QString &code) { fillList("cmbSCUAKHAU_X", code); }

    /// The profile as the window read it.
    const ProfileStore &store() const { return m_store; }

    /// Every control the controller's tables name as text: each drop-down with its code box, the
    /// control each saved key is read from and the declaration-type options.
    static QStringList namedControls();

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
    /// The drop-down's row; nullptr, logged, for a name the table lacks.
    static const ComboRow *row(const char *combo);

    /// Runs `step` on the drop-down's row with its list's and box's names, guarded under `member`.
    void onRow(const char *combo, const char *member,
               const std::function<void(const ComboRow &, const QString &list, const QString &box)> &step);
    // The step the drop-down's row names, or another one with the location text of its member.
    void leaveBox(const char *combo);
    void leaveBox(const char *combo, Leave step, const char *member);
    void closeList(const char *combo);
    void fillList(const char *combo, const QString &code);
    void fillList(const char *combo, const QString &code, Fill step, const char *member);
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
    /// The text boxes and the date boxes the reset of the import or export tab empties.
    struct ResetBoxes
    {
        QStringList texts;
        QStringList dates;
    };
    static const ResetBoxes &resetBoxes(bool exportTab);
    void emptyBoxes(const QStringList &boxes);
    void emptyDates(const QStringList &dates);
    /// False, told and with the box focused on its tab, when the box holds no number.
    bool isRateOnTab(const char *box, int tab);
    /// Writes one key; raises the store's error so the save stops at the first failure.
    void UpdateProfileValue(const QString &key, const QString &value);

    // The shared behaviours of a code box beside its drop-down.
    void openList(const QString &combo, RecordsetPtr rows, const QString &codeField,
                  const QString &nameField);
    CodeList &list(const QString &combo);
    bool search(const QString &combo, const QString &code, bool trim = false);
    QString currentCode(const QString &combo);
    QString currentName(const QString &combo);
    void showName(const QString &combo);
    void clearBoth(const QString &box, const QString &combo, bool typeOptionsX);
    void clearName(const QString &box, const QString &combo, bool rewind);
    void restore(const QString &box, const QString &combo);
    bool copyCode(const QString &box, const QString &combo);
    void showWhenFound(const QString &code, const QString &combo, const QString &box, bool upper, bool trim);
    void clearWhenNotFound(const QString &code, const QString &combo, const QString &box, bool trim);
    void selectType(const QString &code, bool exportTab);
    /// The declaration-type options by type code, of the import or the export tab.
    static const QList<std::pair<QString, QString>> &typeOptions(bool exportTab);
    void showWholeName(const QString &combo);

    /// The window's drop-down of that name; raises an error naming it when there is none.
    ComboList &comboList(const QString &combo) const;
    QString text(const QString &box) const;
    void setText(const QString &box, const QString &value);
    void setDate(const QString &box, const QString &stored);
    QString listValue(const QString &combo) const;
    bool isRate(const QString &text) const;

    frmProfile *m_form;
    ProfileStore m_store;
    QHash<QString, CodeList> m_lists;
};
