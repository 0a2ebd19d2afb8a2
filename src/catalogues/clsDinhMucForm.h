#pragma once

#include "NormHooks.h"
#include "NormRecompute.h"
#include "NormStates.h"
#include "platform/data/RowsAsRead.h"
#include "platform/forms/FormController.h"

#include <QString>
#include <QVariant>

class DataGrid;
class frmDinhMuc;

/// The controller of the norms window frmDinhMuc: the product choice, the norm header
/// (DDINHMUC_TT), the two line lists of one design (imported DDINHMUC, domestic DDinhMuc_VN)
/// with their recomputation, the pickers' contract, the save, the deletion, the find, the copy
/// from another product, the prints and the workbook imports (through NormHooks), and the
/// display states. Writes that belong together run in one transaction.
class clsDinhMucForm : public FormController, public OpenNorm
{
public:
    clsDinhMucForm();
    ~clsDinhMucForm() override;

    /// The product whose norm is open; empty while none is.
    QString Key_Ma_SP;

    // Window
    void InitForm();
    void LoadForm();
    /// Writes the open norm; true when it was saved.
    bool SaveForm();
    void CloseForm();
    /// The standard question when something is unsaved; true when the window may close.
    bool queryClose();
    void unloaded();
    void ComboSPItemChanged();
    /// Opens the product chosen in cboSPList (asking first about unsaved changes).
    void SPSelected();
    /// Opens a product by its code as SPSelected does, without asking (reloads).
    void openProduct(const QString &code);
    void LoadTTDM();
    void ChonNPL();
    void ChonNPL_VN();

    // Lines (domestic false: DDINHMUC, true: DDinhMuc_VN)
    /// A value the imported grid refused; true when the user was told (always: the grid stays quiet).
    bool grDNPLDMError(int errorNumber, int column);
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);
    void UbcFetch_VN(const QVariant &bookmark, int column, QVariant &value);
    /// A unit chosen in the unit drop-down of the current line (empty: nothing changes).
    void DVTDropDownClose(const QVariant &unitCode);
    void DVTDropDownClose_VN(const QVariant &unitCode);
    /// After an edit of a cell of the current line.
    void GrdChanged(int column);
    void GrdChanged_VN(int column);
    void DataChanged();
    RecordsetPtr GetoRsNPLDMListClone();
    RecordsetPtr GetoRsNPLDMListClone_VN();
    void NPLSelectedPro();
    void NPLSelectedPro_VN();
    void DeleteOneNPL();
    void DeleteOneNPL_VN();
    void AddNPLByMa(const QString &code);
    void AddNPLByMa_VN(const QString &code);
    /// A row typed on a grid's new-row line gets the keys of the open norm.
    void rowAdded(bool domestic);

    // Deletion and find
    void DeleteForm();
    void FinSNPL(const QString &code, const QString &name);

    // Prints, copy, imports, domestic switch
    void InDM();
    void InDMDN();
    void InDM929();
    void InDM79();
    void CopyDM();
    /// F12: lines of a workbook into the open norm.
    void ImportDMFromExcel();
    /// F6: the norms of several products; reloads the open product when its lines were written.
    void ImportNPLFromExcelALL();
    void ChoPhepNPL_VN(const QString &isNhapNPL_VN);
    /// chkNPL_VN was clicked: stores the setting and applies it.
    void domesticSwitched(bool checked);
    /// The code drop-down of the imported grid closed on a code.
    void DrdNPL_Close(const QVariant &chosenCode);

    // States
    void SetButton_NoSP() { applyState(NormDisplayState::NoProduct); }
    void SetButton_NotDeclared() { applyState(NormDisplayState::NotDeclared); }
    void SetButton_Editing() { applyState(NormDisplayState::Editing); }
    void SetButton_Declared() { applyState(NormDisplayState::Declared); }
    void SetButton_Approved() { applyState(NormDisplayState::Approved); }
    void applyState(NormDisplayState state);
    NormDisplayState state() const { return m_state; }

    // OpenNorm
    QString productCode() const override { return Key_Ma_SP; }
    bool isLocked() const override;
    bool addLine(bool domestic, const QString &materialCode, const QString &materialName,
                 const QString &unitCode, double norm, double lossRate, const QString &note) override;
    void dataChanged() override { DataChanged(); }

    // State, for the window and tests
    RecordsetPtr lines(bool domestic) const { return domestic ? m_linesVN : m_lines; }
    RecordsetPtr products() const { return m_products; }
    RecordsetPtr units() const { return m_units; }
    qint32 settlementMark() const { return m_settled; }
    bool recomputeEnabled() const { return m_recompute; }
    /// The state a product opened in says its norm is declared or approved.
    bool isDeclared() const { return m_declared; }

private:
    frmDinhMuc *window() const;
    DataGrid *grid(bool domestic) const;
    QString enterprise() const;
    QString office() const;
    void loadProducts();
    void loadUnits();
    void loadMaterials();
    void loadLines();
    void showHeader(const QVariantMap &header);
    bool writeHeader();
    bool writeLines(bool domestic);
    bool deleteOrphanHeaders();
    bool validateLines(bool domestic);
    bool settlementGuard();
    bool mayChange() const;
    void lineChanged(bool domestic, int column);
    void recomputeLine(bool domestic, int column);
    void fetchCell(bool domestic, const QVariant &bookmark, int column, QVariant &value);
    void unitChosen(bool domestic, const QVariant &unitCode);
    void choose(bool domestic);
    void mergeChosen(bool domestic);
    void deleteLine(bool domestic);
    void addByCode(bool domestic, const QString &code);
    void fillKeys(Recordset &rows);
    /// The standard question before the open lines are dropped; true when they may be.
    bool mayDropChanges();
    void reloadAfterWrite();
    /// The header (0) and the two line lists (1, 2) of the open product as a save writes them.
    QList<RowsAsRead::Selection> savedNorm() const;
    /// The header inputs and both line grids made read-only while the norm may not change
    /// (no product, declared, approved), and editable again.
    void LockTTDM();
    void UnlockTTDM();
    void print(const std::function<void(const QString &)> &hook, const char *member);
    int storedLineCount() const;

    RecordsetPtr m_products;
    RecordsetPtr m_units;
    RecordsetPtr m_materials;
    RecordsetPtr m_lines;
    RecordsetPtr m_linesVN;
    /// savedNorm() as the window last read or stored it: a save refuses when another
    /// workstation changed it since.
    QList<RowsAsRead> m_normAsRead;
    NormDisplayState m_state = NormDisplayState::NoProduct;
    qint32 m_settled = 0;
    bool m_recompute = true;
    bool m_loading = false;
    bool m_declared = false;
};
