#pragma once

#include "ScheduleBase.h"

#include <QHash>
#include <QString>

class DataGrid;
class QBoxLayout;
class QPushButton;
class QToolButton;
class TwoListScheduleWindow;

/// What sets one schedule of raw materials by import declaration apart.
struct TwoListScheduleKind
{
    int number = 3;
    /// Location texts' class name ("clsBK03Form").
    QString className{};
    QString table{};
    ScheduleList declarations = ScheduleList::BK03Declarations;
    ScheduleList materials = ScheduleList::BK03Materials;
    /// The raw material's name is looked up at the current customs office too (BK03), or at any
    /// office of the enterprise (BK04).
    bool nameAtOffice = true;
    /// Column 4 of the raw materials shows the quantity on the declaration (BK03).
    bool quantityOnDeclaration = true;
    /// Raw materials picked into a declaration without rows get today's date in this column
    /// (BK09's payment date); empty for none.
    QString pickDateField{};
    /// F6 in the raw-material grid reads the taxes paid (BK09) instead of raw-material rows.
    bool paidTaxImport = false;
    /// The "-> Excel" list of the schedule's stored rows.
    void (*writeWorkbook)(qint32 batchKey) = nullptr;
};

/// Controller of a schedule of raw materials by import declaration (BK03, BK04): the declarations
/// that have rows in the schedule above, the raw-material rows of the current declaration below.
/// Only the raw-material rows are stored: a change of current declaration first saves them (a
/// refused save keeps the declaration), and every save is refused when the batch's state is no
/// longer the one the window was opened with. A batch that has been run or closed is read-only.
class TwoListScheduleController : public ScheduleController
{
public:
    ~TwoListScheduleController() override;

    /// The current declaration's key; 0 for none.
    qint32 DToKhaiID_Curr = 0;

    const TwoListScheduleKind &kind() const { return m_kind; }

    RecordsetPtr oRsNPLList() const { return m_npl; }
    void setORsNPLList(RecordsetPtr list);
    RecordsetPtr oRsTKNList() const { return m_tkn; }
    void setORsTKNList(RecordsetPtr list);
    /// The current declaration's number, type, year and office.
    qint32 currentSoTK() const { return m_current.number; }
    QString currentMaLH() const { return m_current.type; }
    qint32 currentNamDK() const { return m_current.year; }
    QString currentMaHQ() const { return m_current.office; }

    void InitForm() override;
    void LoadData();
    void LoadTKN();
    QVariant UbcFetchTKN(int bookmark, int column);
    QVariant UbcFetchNPL(int bookmark, int column);
    /// The batch-state check, then the pending raw-material rows in one batch. `fromButton`: the
    /// user asked, so the pass flag follows the table even when nothing was pending. False when
    /// refused or failed.
    bool Save(bool fromButton = true);
    bool saveAll() override { return Save(true); }
    void DataChange();
    RecordsetPtr GetoRsTKNListClone();
    /// The declaration picker's OK: the declaration list follows its chosen list.
    void TKNSelectedPro();
    /// Back to the first declaration (after saving the current one's rows).
    void ReLoaSNPL();
    /// The declaration list's current row becomes the current declaration; its rows are read.
    void LoadList2();
    RecordsetPtr GetoRsNPLListClone();
    /// The raw-material picker's OK: the current declaration's rows follow its chosen list.
    void NPLSelectedPro();
    void KhaiBaoByExcel();

    /// The declaration grid moved to another row: it becomes the current declaration.
    void followDeclarationRow();
    /// May the current declaration be left? Saves its pending rows first.
    bool leaveDeclaration();
    /// F9 in the declaration grid or the raw-material grid.
    void ChooseDeclarations();
    void ChooseMaterials();
    /// F6 in the declaration grid, F6 in the raw-material grid, F7: the workbook imports (each
    /// refused in a closed batch).
    void ImportDeclarations();
    void ImportMaterials();
    void ImportScheduleRows();
    /// A row typed into the raw-material grid's new-row line gets the batch and the declaration.
    void completeTypedRow(int bookmark);

protected:
    explicit TwoListScheduleController(TwoListScheduleKind kind);
    using WindowType = TwoListScheduleWindow;
    virtual TwoListScheduleWindow *window() const = 0;
    FormBase *form() const override;
    DataGrid *storedGrid() const override;
    /// The sum of the inspected goods lines of the raw material on the current declaration.
    double getLuongNPLTrenTK(const QString &code);
    /// The current declaration's rows were read (BK09 shows the declaration, date and total).
    virtual void materialsLoaded() {}

private:
    void LoaSNPL();
    void setMode();
    void takeCurrent();
    QString materialName(const QString &code);

    TwoListScheduleKind m_kind;
    RecordsetPtr m_npl;
    RecordsetPtr m_tkn;
    Declaration m_current;
    QHash<QString, QVariant> m_names;
    QHash<QString, double> m_quantities;
};

/// Window of a schedule of raw materials by import declaration.
class TwoListScheduleWindow : public ScheduleWindowBase
{
    Q_OBJECT

public:
    ~TwoListScheduleWindow() override;

    DataGrid *grdToKhaiN() const { return m_tknGrid; }
    DataGrid *grdNPL() const { return m_nplGrid; }
    QToolButton *cmdExportExcel1() const { return m_cmdExportExcel1; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

    /// Buttons and grid editing of the mode; new rows only with a current declaration.
    virtual void showMode(bool editable, bool hasDeclaration);

    /// The raw-material grid's columns: the number, the code and the name, then `amounts`.
    static QList<GridColumn> materialColumns(int codeWidth, int nameWidth, const QList<GridColumn> &amounts);

protected:
    struct Texts
    {
        QString caption{};
        QString declarationFrame{};
        QString materialFrame{};
    };
    TwoListScheduleWindow(const Texts &texts, const QList<GridColumn> &materialColumns, QWidget *parent);

    using ControllerType = TwoListScheduleController;
    virtual TwoListScheduleController *controller() = 0;
    ScheduleController *schedule() override;

private:
    DataGrid *m_tknGrid;
    DataGrid *m_nplGrid;
    QToolButton *m_cmdExportExcel1;
    QToolButton *m_cmdExportExcel2;
};
