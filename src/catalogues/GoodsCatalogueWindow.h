#pragma once

#include "GoodsCatalogue.h"
#include "platform/forms/FormBase.h"

#include <functional>

class ComboList;
class DataGrid;
class DateInput;
class GoodsCatalogueController;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

/// The window of a raw-material or product catalogue, built from its GoodsCatalogue entry: the
/// item tab, the declaration-list tab, the raw material to products tab (raw materials only),
/// the lookup tab and the shown-items tab. It forwards every event to its controller.
class GoodsCatalogueWindow : public FormBase
{
    Q_OBJECT

public:
    using ControllerAccess = std::function<GoodsCatalogueController &()>;
    GoodsCatalogueWindow(const GoodsCatalogue &catalogue, ControllerAccess controller,
                         QWidget *parent = nullptr);
    ~GoodsCatalogueWindow() override;

    const GoodsCatalogue &catalogue() const { return m_catalogue; }
    GoodsCatalogueController &controller() const { return m_controller(); }

    QTabWidget *tabs() const { return m_tabs; }
    DataGrid *itemGrid() const { return m_itemGrid; }
    DataGrid *declarationGrid() const { return m_declGrid; }
    DataGrid *lookupGrid() const { return m_lookupGrid; }
    DataGrid *shownGrid() const { return m_shownGrid; }
    /// grdSP; nullptr in the product window.
    DataGrid *productGrid() const { return m_productGrid; }
    ComboList *stateCombo() const { return m_stateCombo; }
    ComboList *declarationStateCombo() const { return m_declStateCombo; }
    ComboList *lookupStateCombo() const { return m_lookupStateCombo; }
    ComboList *shownStateCombo() const { return m_shownStateCombo; }
    /// cmbNPL; nullptr in the product window.
    ComboList *materialCombo() const { return m_materialCombo; }
    /// The name of the raw material chosen in cmbNPL; nullptr in the product window.
    QLabel *materialName() const { return m_materialName; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *updateShownButton() const { return m_updateShown; }
    QPushButton *excelButton() const { return m_excel; }
    QPushButton *lookupExcelButton() const { return m_lookupExcel; }
    QPushButton *historyButton() const { return m_history; }
    QPushButton *findButton() const { return m_findLookup; }
    QPushButton *closeButton() const { return m_close; }
    QLineEdit *lookupCode() const { return m_lookupCode; }
    QLineEdit *lookupName() const { return m_lookupName; }
    QLineEdit *lookupReceipt() const { return m_lookupReceipt; }
    DateInput *lookupDate() const { return m_lookupDate; }
    QLineEdit *shownCode() const { return m_shownCode; }
    QLineEdit *shownName() const { return m_shownName; }
    QCheckBox *extendedEntry() const { return m_extended; }
    QCheckBox *checkAllBox() const { return m_checkAll; }
    QLineEdit *officeCode() const { return m_officeCode; }
    QLineEdit *officeName() const { return m_officeName; }
    /// Buttons that open windows of subsystems not built yet; enabled when their hook is set.
    QPushButton *newListButton() const { return m_newList; }
    QPushButton *listDetailButton() const { return m_listDetail; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildItemTab();
    QWidget *buildDeclarationTab();
    QWidget *buildMaterialTab();
    QWidget *buildLookupTab();
    QWidget *buildShownTab();
    void itemGridKey(QKeyEvent *event);
    void applyHooks();

    const GoodsCatalogue &m_catalogue;
    ControllerAccess m_controller;
    QTabWidget *m_tabs = nullptr;
    DataGrid *m_itemGrid = nullptr;
    DataGrid *m_declGrid = nullptr;
    DataGrid *m_lookupGrid = nullptr;
    DataGrid *m_shownGrid = nullptr;
    DataGrid *m_productGrid = nullptr;
    ComboList *m_stateCombo = nullptr;
    ComboList *m_declStateCombo = nullptr;
    ComboList *m_lookupStateCombo = nullptr;
    ComboList *m_shownStateCombo = nullptr;
    ComboList *m_materialCombo = nullptr;
    QLabel *m_materialName = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_rewrite = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_history = nullptr;
    QPushButton *m_excel = nullptr;
    QPushButton *m_updateShown = nullptr;
    QPushButton *m_lookupExcel = nullptr;
    QPushButton *m_findLookup = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_newList = nullptr;
    QPushButton *m_listDetail = nullptr;
    QPushButton *m_replies = nullptr;
    QPushButton *m_lookupList = nullptr;
    QPushButton *m_lookupNormList = nullptr;
    QLineEdit *m_lookupCode = nullptr;
    QLineEdit *m_lookupName = nullptr;
    QLineEdit *m_lookupReceipt = nullptr;
    DateInput *m_lookupDate = nullptr;
    QLineEdit *m_shownCode = nullptr;
    QLineEdit *m_shownName = nullptr;
    QCheckBox *m_extended = nullptr;
    QCheckBox *m_checkAll = nullptr;
    QLineEdit *m_officeCode = nullptr;
    QLineEdit *m_officeName = nullptr;
};
