#pragma once

#include "clsToKhaiPro.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Command;
class frmToKhaiNhap;

/// Controller of the import declaration window: the catalogue lists behind its drop-downs, the
/// header and its goods lines, their checks, the tax computation, storing and deleting, and the
/// button sets of the declaration's states. It reaches the window through its accessors and the
/// rules through the ImportDeclaration* modules.
///
/// Storing a declaration (header, goods lines, sub-codes and the follow-up updates) and deleting
/// one are each one transaction: a failure leaves the database as it was, the typed data in the
/// window and the declaration marked as changed.
class clsToKhaiNhapForm : public FormController
{
public:
    clsToKhaiNhapForm();
    ~clsToKhaiNhapForm() override;

    // Read and set by other windows.
    qint32 key_ToKhaiID = 0;
    QString TTTK = QStringLiteral("N");
    bool isToKhaiImportEXCEL = false;
    double HeSoCIF = 1;
    double HeSoCIFDN = 1;
    qint16 isUseHeSoCIFDN = 1;
    qint16 isUseHeSoI = 0;
    qint32 ERP_ToKhaiID = 0;
    bool isActived = false;
    bool isDataChanged = false;
    /// The goods lines of the declaration shown (DHangMDDK), written when the declaration is stored.
    RecordsetPtr oRsDHangMDDK;

    // Set-up and lists
    void LoadForm();
    void InitForm();
    void DataChange();

    // Header record
    /// Shows the stored declaration of that key (of the current enterprise) in the window, which is
    /// shown first (its load prepares a new declaration). A row that is missing or cannot be shown
    /// leaves the window as it was and says so; false then.
    bool LoadToKhaiNhap(qint32 ToKhaiID);

    // Validation and saving
    bool SaveToKhaiNhap();
    bool IsToKhaiNhapValid();
    bool IsValidHangDK();

    // Goods lines
    void LoadHangDK();
    void InsertOneHangDK();
    void UbcFetch_HangKB(const QVariant &Bookmark, int Col, QVariant &Value);
    void DrdNPL_Close(const QVariant &code);
    bool IsValidMA_NPL(const QString &code);
    /// The grid's refusal of a typed value: the notice for the number columns. True when the window
    /// told the user itself.
    bool grdHangKBError(int column);
    /// TinhGiaTriHang: the dependent cells of the current line after `column` was accepted.
    void TinhGiaTriHang(int column);
    void AddOneNPLByMa(const QString &code);
    RecordsetPtr GetoRsNPLTKListClone();
    void NPLSelectedPro();
    void NhapXuatXu(const QString &code);
    /// Every goods line's HS code has 8 characters (a line without one is not stopped). At the
    /// first that has not, asks; every answer, Cancel too, and a failed check answer false.
    bool IsHS8();
    void DeleteOne();
    void DeleteAll();
    void CopyDongHang();
    void HangListDetail();
    /// Opens the raw-material picker (F9 in the goods grid).
    void ChonNPL();

    // Coded header fields
    void CmbSLHINHMD_Close();
    void cmbSCUAKHAU_Close();
    void cmbSNUOC_Close();
    void cmbSNGTE_Close();
    void CmbSHAIQUAN_Close();
    void MA_LH_LostFocus();
    void MA_LH_Init(const QString &code);
    void MA_HQ_LostFocus();
    void MA_HQ_Init(const QString &code);
    void SPTVT_Init(const QString &code);
    void Nuoc_XK_LostFocus();
    void Nuoc_XK_Init(const QString &code);
    void SCUAKHAU_LostFocus();
    void SCUAKHAU_Init(const QString &code);
    void SDKGH_Init(const QString &code);
    void SNGTE_LostFocus();
    void SNGTE_Init(const QString &code);
    void SPTTT_Init(const QString &code);
    void SetChkLH(const QString &code);
    void InitChkLH(const QString &code);
    /// The enterprise's own CIF factor switched on or off, and factor I.
    void AutoGetHSCIF();
    void chkUseHeSoCIFDN_Click();
    void chkUseHeSoI_Click();
    /// The USD rate follows the tax rate while the currency is USD.
    void TYGIA_VND_Change();
    /// Name of a party typed by code (entrusting party, customs agent).
    void partyLostFocus(const QString &codeBox, const QString &nameBox);

    // States and commands
    bool IsPassDataChanged();
    void CloseForm();
    void ToKhaiMoi();
    void TimToKhai();
    void ThamGiaThanhLy();
    void InToKhai();
    void SetTTForm();
    void SuaToKhai();
    /// Deletes the declaration with its lines at every stage, in one transaction.
    bool XoaToKhai();
    void AttCT();
    /// The attached-documents window on a copy of the 17 values; CTKTSave takes them back.
    void CTKTOpen();
    void CTKTSave(const QStringList &values);
    /// Runs the link of a placeholder control (a window of another subsystem).
    void openLink(const QString &control);

    // Profile defaults
    void loadProfile();

    /// The 17 attached-document texts, in their columns' order.
    QStringList attachedDocuments() const { return m_ct; }
    void setAttachedDocuments(const QStringList &values);
    static const QStringList &attachedDocumentColumns();

    bool isEditMode() const { return m_editMode; }
    QString sTTTKText() const { return m_stateText; }
    double dTongThue() const { return m_totalTax; }

private:
    frmToKhaiNhap *window() const;
    QString enterprise() const;
    QString office() const;
    void LoadDanhMuc();
    void SetDefaultHeader();
    void ClearCTKT();
    bool TinhThue();
    /// Header and lines to the database in one transaction; false after a reported failure, with
    /// the key and the lines as they were before.
    bool storeDeclaration();
    /// The procedure's parameters from the window, each fitted to its column.
    void fillHeaderParameters(Command &cmd, bool insert);
    /// Runs a statement of the open transaction; raises Error on failure.
    void execute(const QString &sql, const QVariantList &params, const QString &operation);
    void clearFields();
    clsToKhaiPro &stages();
    QVariant text(const QString &box, int fit, double maximum = -1, bool cut = false) const;
    QVariant dateOf(const QString &box) const;
    void applyProfile(const QHash<QString, QString> &values);
    /// Variant 1 and 2 of the code box look-ups.
    void lookUpCode(RecordsetPtr &rows, const QString &codeField, const QString &nameField,
                    const QString &box, const QString &list, bool upper, bool keepPrevious);
    /// Initialises a code box and its list from a code; false when the list lacks it.
    bool initCode(RecordsetPtr &rows, const QString &codeField, const QString &nameField, const QString &box,
                  const QString &list, const QString &code, bool upper, bool tip);
    void copyListCode(const QString &list, const QString &box);
    void fillLine(Recordset &lines, const Recordset &material);
    QHash<int, QVariant> gridCells() const;

    bool m_editMode = false;
    bool m_declareAllowed = false;
    QString m_stateText;
    QString m_KDT_WAITING;
    double m_totalTax = 0;
    QStringList m_ct;
    bool m_settingType = false;
    bool m_loading = false;
    std::unique_ptr<clsToKhaiPro> m_stages;

    RecordsetPtr oRsSHAIQUAN;
    RecordsetPtr oRsSLHINHMD;
    RecordsetPtr oRsSPTVT;
    RecordsetPtr oRsSNUOC;
    RecordsetPtr oRsSCUAKHAU;
    RecordsetPtr oRsSDKGH;
    RecordsetPtr oRsSNGTE;
    RecordsetPtr oRsSPTTT;
    RecordsetPtr oRsNuocXX;
    RecordsetPtr oRsSDVT;
    RecordsetPtr oRsSNPL;
};
