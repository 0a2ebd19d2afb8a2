#pragma once

#include "ProfileStore.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QString>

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

    // Import tab and bill of lading
    void CmbSHAIQUAN_Close();
    void CmbSHAIQUAN_CK_Close();
    void MA_LH_LostFocus();
    void MA_HQ_LostFocus();
    void MA_HQ_CK_LostFocus();
    void Nuoc_XK_LostFocus();
    void Nuoc_XK_Init(const QString &code);
    void SCUAKHAU_LostFocus();
    void SCUAKHAU_Init(const QString &code);
    void SMa_CK_N_LostFocus();
    void SMa_CK_N_Init(const QString &code);
    void cmbSMA_CK_N_Close();
    void SDKGH_Init(const QString &code);
    void SDKGH_N_Init(const QString &code);
    void SNGTE_LostFocus();
    void SetChkLH(const QString &code);
    void InitChkLH(const QString &code);
    void CmbSLHINHMD_Close();
    void cmbSNGTE_Close();
    void cmbSCUAKHAU_Close();
    void Nuoc_QT_LostFocus();
    void Nuoc_QT_Init(const QString &code);
    void CmbSNuoc_QT_Close();
    void Nuoc_XN_LostFocus();
    void Nuoc_XN_Init(const QString &code);
    void CmbSNuocXN_Close();
    void SNUOC_Init(const QString &code);
    void SNuoc_LostFocus();
    void cmbSNUOC_Close();

    // Export tab
    void cmbSNUOC_X_Close();
    void CmbSHAIQUAN_X_Close();
    void CmbSHAIQUAN_CK_X_Close();
    void MA_LH_X_LostFocus();
    void MA_HQ_X_LostFocus();
    void MA_HQ_CK_X_LostFocus();
    void Nuoc_NK_X_LostFocus();
    void Nuoc_X_Init(const QString &code);
    void SCUAKHAU_X_LostFocus();
    void SDKGH_X_Init(const QString &code);
    void SNGTE_X_LostFocus();
    void SetChkLH_X(const QString &code);
    void InitChkLH_X(const QString &code);
    void CmbSLHINHMD_X_Close();
    void cmbSNGTE_X_Close();
    void cmbSCUAKHAU_X_Close();
    void MA_HQ_X_Init(const QString &code);
    void MA_LH_X_Init(const QString &code);
    void SPTTT_X_Init(const QString &code);
    void SNGTE_X_Init(const QString &code);
    void MA_HQ_CK_X_Init(const QString &code);
    void SCUAKHAU_X_Init(const QString &code);

    /// The profile as the window read it.
    const ProfileStore &store() const { return m_store; }

private:
    struct CodeList
    {
        RecordsetPtr rows;
        QString codeField;
        QString nameField;
    };

    void LoadDanhMucNhap();
    void LoadDanhMuc();
    void LoadDanhMucXuat();
    void InitDefaultCodes();
    void loadProfileToKhaiNhap();
    void loadProfileVanDon();
    void loadProfileToKhaiXuat();
    QString getProfileValue(const QString &key);
    /// Writes one key; raises the store's error so the save stops at the first failure.
    void UpdateProfileValue(const QString &key, const QString &value);

    void MA_LH_Init(const QString &code);
    void MA_HQ_Init(const QString &code);
    void MA_HQ_CK_Init(const QString &code);
    void MA_CK_Init(const QString &code);
    void SPTVT_Init(const QString &code);
    void SNGTE_Init(const QString &code);
    void SPTTT_Init(const QString &code);
    void FillSCUAKHAU(const QString &code);
    void FillSDKGH(const QString &code);
    void FillSQuoc_Tich_PTVT(const QString &code);
    void FillSNuoc_XN(const QString &code);

    // The shared behaviours of a code box beside its drop-down.
    void openList(const QString &combo, const QString &sql, const QString &codeField,
                  const QString &nameField);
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
    void copyCodeWithTip(const QString &box, const QString &combo);
    void showWhenFound(const QString &code, const QString &combo, const QString &box, bool upper, bool trim);
    void clearWhenNotFound(const QString &code, const QString &combo, const QString &box, bool trim);
    void selectType(const QString &code, bool exportTab);

    QString text(const QString &box) const;
    void setText(const QString &box, const QString &value);
    void setDate(const QString &box, const QString &stored);
    QString listValue(const QString &combo) const;
    bool isRate(const QString &text) const;

    frmProfile *m_form;
    ProfileStore m_store;
    QHash<QString, CodeList> m_lists;
};
