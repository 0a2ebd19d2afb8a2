#pragma once

#include "ScheduleBase.h"

#include <QString>

class DataGrid;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class LinkedListScheduleWindow;

/// What sets one schedule of raw material -> import declaration -> export rows apart.
struct LinkedListScheduleKind
{
    int number = 5;
    /// Location texts' class name ("clsBK05Form").
    QString className{};
    QString table{};
    ScheduleList materials = ScheduleList::BK05Materials;
    ScheduleList imports = ScheduleList::BK05Imports;
    ScheduleList exports = ScheduleList::BK05Exports;
    /// Ending of the export declaration's columns in the table ("TX": SOTKTX, MA_LHTX, ...).
    QString exportSuffix{};
    /// The quantity typed on an export row.
    QString quantityField{};
    /// The save refuses while the current export row has no quantity (message below).
    QString quantityMissingText{};
    /// F5 copies the current export row, F8 deletes it (BK05).
    bool copyAndDelete = false;
    /// The box that takes new rows' unit price from the import declaration (BK05).
    bool unitPrice = false;
    /// Export grid columns 7 and 8: the raw material on the import and on the export declaration.
    bool quantityColumns = false;
    /// One more level (BK06): the export declarations become a working list derived from the
    /// stored rows, and the stored rows are the products of the current export declaration.
    bool products = false;
    ScheduleList productList = ScheduleList::BK06Products;
    /// F7 on the raw-material grid takes whole schedule rows from a workbook (BK05, BK08).
    bool rowImport = false;
};

/// Controller of a schedule of linked lists (BK05, BK06, BK08): the raw materials that have rows,
/// the import declarations of the current raw material, and the export rows of the current pair;
/// in BK06 the export declarations of the pair and, below them, the product rows. Only the lowest
/// list is stored; the lists above are derived from it and never written. Leaving an upper row
/// saves the pending stored rows first (a refused save keeps the row); every save is refused when
/// the batch's state is no longer the one the window was opened with. A batch that has been run
/// or closed is read-only.
class LinkedListScheduleController : public ScheduleController
{
public:
    ~LinkedListScheduleController() override;

    /// The current import declaration's key; 0 for none.
    qint32 DToKhaiID_Curr = 0;
    /// The current export declaration's key (BK06); 0 for none.
    qint32 DToKhaiIDX_Curr = 0;

    const LinkedListScheduleKind &kind() const { return m_kind; }

    RecordsetPtr oRsNPLList() const { return m_npl; }
    void setORsNPLList(RecordsetPtr list);
    RecordsetPtr oRsTKNList() const { return m_tkn; }
    void setORsTKNList(RecordsetPtr list);
    RecordsetPtr oRsTKXList() const { return m_tkx; }
    void setORsTKXList(RecordsetPtr list);
    /// BK06's product rows; nullptr elsewhere.
    RecordsetPtr oRsSPList() const { return m_sp; }
    void setORsSPList(RecordsetPtr list);
    /// The one list the save writes: the export rows, or BK06's product rows.
    RecordsetPtr storedList() const { return m_kind.products ? m_sp : m_tkx; }

    QString currentMaterial() const { return m_maNPL; }
    qint32 currentSoTK() const { return m_import.number; }
    QString currentMaLH() const { return m_import.type; }
    qint32 currentNamDK() const { return m_import.year; }
    QString currentMaHQ() const { return m_import.office; }
    qint32 currentSoTKX() const { return m_export.number; }
    QString currentMaLHX() const { return m_export.type; }
    qint32 currentNamDKX() const { return m_export.year; }
    QString currentMaHQX() const { return m_export.office; }
    /// The label over the lower lists: the current raw material and declarations.
    QString currentText() const;

    void InitForm() override;
    void LoadData();
    /// The raw-material list's current row becomes the current raw material.
    void LoadList2();
    /// The import-declaration list's current row becomes the current import declaration.
    void LoadList3();
    /// The export-declaration list's current row becomes the current export declaration (BK06).
    void LoadList4();
    /// Back to the first raw material / import / export declaration, after saving what is pending.
    void ReLoadList2();
    void ReLoadList3();
    void ReLoadList4();
    QVariant UbcFetchNPL(int bookmark, int column);
    QVariant UbcFetchTKN(int bookmark, int column);
    QVariant UbcFetchTKX(int bookmark, int column);
    QVariant UbcFetchSP(int bookmark, int column);
    RecordsetPtr GetoRsNPLListClone();
    RecordsetPtr GetoRsTKNListClone();
    RecordsetPtr GetoRsTKXListClone();
    RecordsetPtr GetoRsSPListClone();
    /// The pickers' OK: each list follows its picker's chosen list.
    void NPLSelectedPro();
    void TKNSelectedPro();
    void TKXSelectedPro();
    void SPSelectedPro();
    /// The batch-state check, then the pending export rows in one batch. `fromButton`: the user
    /// asked, so the pass flag follows the table even when nothing was pending. False when
    /// refused or failed.
    bool Save(bool fromButton = true);
    bool saveAll() override { return Save(true); }
    /// F5 and F8 of the export rows (BK05).
    void CopyTKX();
    void DeleteTKX();
    /// The unit price of the current raw material on the current import declaration: the one
    /// inspected goods line's price, else no value.
    QVariant GetDonGiaHang();

    /// May the current upper row be left? Saves pending rows first.
    bool leaveList();
    /// The upper grids moved to another row.
    void followMaterialRow();
    void followImportRow();
    void followExportRow();
    /// F9 in each grid.
    void ChooseMaterials();
    void ChooseImports();
    void ChooseExports();
    void ChooseProducts();
    /// F6 in each grid; F7 in the raw-material grid where the schedule has it.
    void ImportMaterials();
    void ImportDeclarations(bool exports);
    void ImportProducts();
    void ImportScheduleRows();

protected:
    explicit LinkedListScheduleController(LinkedListScheduleKind kind);
    using WindowType = LinkedListScheduleWindow;
    virtual LinkedListScheduleWindow *window() const = 0;
    FormBase *form() const override;
    DataGrid *storedGrid() const override;
    /// The inspected quantity of the raw material on the declaration with the key (0 for none).
    double getLuongNPLTrenTK(const QString &code, qint32 declarationKey);

private:
    void LoaSNPL();
    void LoadTKN();
    void LoadTKX();
    void LoaSSP();
    void setMode();
    void takeMaterial();
    void takeImport();
    void takeExport();
    QString exportField(const char *stem) const;
    bool unitPriceTicked() const;
    /// The parameters of the rows of the current pair: batch, enterprise, raw material, import
    /// declaration.
    QVariantList pairKeys() const;
    /// The export declaration's columns of an export row (key, number, type, year, office).
    QStringList exportRowFields() const;
    /// A new export row of the current pair for the export declaration's values (the columns
    /// above), with the unit price when the box asks for it.
    void addExportRow(const RecordsetPtr &list, const QVariantList &declaration);

    LinkedListScheduleKind m_kind;
    RecordsetPtr m_npl;
    RecordsetPtr m_tkn;
    RecordsetPtr m_tkx;
    RecordsetPtr m_sp;
    QString m_maNPL;
    QString m_tenNPL;
    Declaration m_import;
    Declaration m_export;
};

/// Window of a schedule of linked lists.
class LinkedListScheduleWindow : public ScheduleWindowBase
{
    Q_OBJECT

public:
    ~LinkedListScheduleWindow() override;

    DataGrid *grdNPLList() const { return m_nplGrid; }
    DataGrid *grdTKNList() const { return m_tknGrid; }
    DataGrid *grdTKXList() const { return m_tkxGrid; }
    /// BK06's product grid; nullptr elsewhere.
    DataGrid *grdSPList() const { return m_spGrid; }
    QLabel *LabCurr() const { return m_labCurr; }
    /// The unit-price box; nullptr where the schedule has none.
    QCheckBox *chkGettDG() const { return m_chkGettDG; }

    /// Buttons and grid editing of the mode.
    void showMode(bool editable);

    /// The export grid's columns: the number, the export declaration (columns with `suffix`) and
    /// its office, then `rest`.
    static QList<GridColumn> exportColumns(const QString &suffix, const QList<GridColumn> &rest);

protected:
    struct Texts
    {
        QString caption{};
        QString materialFrame{};
        QString importFrame{};
        QString exportFrame{};
        /// BK06's product frame.
        QString productFrame{};
    };
    /// `productColumns`: the product grid's columns where the schedule has one (BK06).
    LinkedListScheduleWindow(const Texts &texts, const QList<GridColumn> &exportColumns, bool unitPrice,
                             QWidget *parent, const QList<GridColumn> &productColumns = {});

    using ControllerType = LinkedListScheduleController;
    virtual LinkedListScheduleController *controller() = 0;
    ScheduleController *schedule() override;

private:
    DataGrid *m_nplGrid;
    DataGrid *m_tknGrid;
    DataGrid *m_tkxGrid;
    DataGrid *m_spGrid = nullptr;
    QLabel *m_labCurr;
    QCheckBox *m_chkGettDG = nullptr;
};
