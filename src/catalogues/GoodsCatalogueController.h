#pragma once

#include "GoodsCatalogue.h"
#include "platform/forms/FormController.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

class GoodsCatalogueWindow;

/// The controller of the raw-material and the product catalogue windows: the item list of the
/// current enterprise and customs office by declaration state, its editing and one-batch save,
/// the code checks, deletion and copying, the shown-items list, the declaration lists, the
/// lookup, the find and the workbook outputs. The two windows differ only by their
/// GoodsCatalogue entry; clsNplNhapKhauForm and clsSPXuatKhauForm give the members their names.
class GoodsCatalogueController : public FormController
{
public:
    explicit GoodsCatalogueController(const GoodsCatalogue &catalogue);
    ~GoodsCatalogueController() override;

    const GoodsCatalogue &catalogue() const { return m_catalogue; }

    // Window frame
    void LoadForm();
    void InitForm();
    /// The standard question when something is unsaved; true when the window may close.
    bool queryClose();
    /// The window was closed: its lists are dropped with the flags.
    void unloaded();
    void CloseForm();
    /// Subsystem 17: runs the item query again (raises Error when the window holds no list).
    void refreshItems();
    /// Subsystem 17: runs the declaration-list query again (raises Error without a list).
    void refreshDeclarationLists();
    void history();
    /// Column 0 of the item grid: the row number.
    void UbcFetch(const QVariant &bookmark, int column, QVariant &value);

    // Editing and saving
    void AddNew();
    void autoCode();
    void unitPicked();
    void cellChanged(int column);
    /// False keeps the current cell (a code that did not pass the uniqueness check).
    bool beforeRowColChange();
    void gridGotFocus();
    /// A value the grid refused; true when the user was told.
    bool gridError(int column, long number);
    bool checkUniqueCode(const QString &code, qint32 key, int bookmark);
    bool CheckSuaMa(const QString &newCode, qint32 key, int bookmark);
    bool listValidate();
    bool save();
    /// Appends a row to the unsaved list (workbook imports); English name for raw materials only.
    void addOne(const QString &code, const QString &name, const QString &hsCode, const QString &unitCode,
                double duty, double vat, double other, const QString &englishName = {});

    // Deletion and copying
    bool CheckXoa(const QString &code);
    void deleteOne();
    void deleteAll();
    void copyItem();

    // Shown-items list
    void loadShownList();
    /// The filter boxes and the state choice: asks first when ticks are unsaved.
    void shownFilterChanged();
    void shownChanged();
    void CheckAll(int value);
    bool saveShown();
    void UbcFetchSD(const QVariant &bookmark, int column, QVariant &value);

    // Filters and declaration lists
    void TrangThaiChanged();
    void loadItemList();
    void TrangThaiKBChanged();
    void declarationListSelected();
    void loadMaterialChoices();
    void loadProductsByMaterial();

    // Lookup and find
    void lookup();
    void UbcFetchTraCuu(const QVariant &bookmark, int column, QVariant &value);
    void lookupListSelected();
    void lookupNormListSelected();
    void find(const QString &code, const QString &name);
    /// F5 in the item grid: the find box with this window's request key, modally.
    virtual void openFindBox() = 0;

    // Workbook outputs
    void listToWorkbook();
    void lookupToWorkbook();
    void productsOfMaterialToWorkbook();

    // State, for the window and tests
    RecordsetPtr items() const { return m_items; }
    RecordsetPtr units() const { return m_units; }
    RecordsetPtr declarationLists() const { return m_declLists; }
    RecordsetPtr lookupList() const { return m_lookup; }
    RecordsetPtr shownList() const { return m_shown; }
    RecordsetPtr materialChoices() const { return m_materials; }
    RecordsetPtr productsByMaterial() const { return m_productsByMaterial; }
    qint16 loadedState() const { return m_loadedState; }
    bool codeEdited() const { return m_codeEdited; }
    bool shownPending() const;
    /// The current cell moved: remembers its HS code, put back when a typed one is refused.
    void rememberHs();

protected:
    virtual GoodsCatalogueWindow *window() const = 0;
    /// Closes the find box that called find() after a match.
    virtual void closeFindBox() = 0;

private:
    /// The stored rows of the current enterprise and customs office: code by key, keys by code.
    struct StoredCodes
    {
        QHash<qint32, QString> codeByKey;
        QHash<QString, QList<qint32>> keysByCode;
    };
    StoredCodes storedCodes() const;
    /// The item codes that stored norm lines of the enterprise and office use.
    QSet<QString> codesInNorms() const;
    QString normColumn() const;
    void refuseDuplicate(const QString &code, int bookmark);
    void refuseCodeChange(const QString &storedCode, const QString &newCode, int bookmark);
    QString unitName(const QVariant &code) const;
    void focusCell(int bookmark, int column);
    void setButtonsNew();
    void setButtonsEdited();
    void setButtonsLocked();
    void loadUnits();
    void loadDeclarationLists();
    void fillFilters();
    void showCustomsOffice();
    QString itemMessage(const QString &code, const QString &what, const QString &hint) const;
    int countOf(const QString &sql, const QVariantList &params) const;

    const GoodsCatalogue &m_catalogue;
    RecordsetPtr m_items;
    RecordsetPtr m_units;
    RecordsetPtr m_declLists;
    RecordsetPtr m_lookup;
    RecordsetPtr m_shown;
    RecordsetPtr m_materials;
    RecordsetPtr m_productsByMaterial;
    bool m_codeEdited = false;
    qint16 m_loadedState = -1;
    // The HS code of the current cell as last accepted, put back when a typed one is refused.
    int m_hsBookmark = 0;
    QVariant m_hsValue;
};
