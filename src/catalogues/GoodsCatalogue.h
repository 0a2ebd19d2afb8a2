#pragma once

#include <QString>
#include <QStringList>

/// What differs between the raw-material and the product catalogue windows: one entry per
/// window, read by the shared controller (GoodsCatalogueController) and window
/// (GoodsCatalogueWindow). Texts are TCVN3.
struct GoodsCatalogue
{
    // Names
    QString className; ///< spelled as in the error location texts
    QString windowCaption;
    QString table;         ///< SNPL / SSP
    QString keyField;      ///< NPLID / SPID
    QString codeField;     ///< MA_NPL / Ma_SP
    QString nameField;     ///< Ten_NPL / Ten_SP
    QString unicodeField;  ///< Ten_NPL1 / Ten_SP1
    QString englishField;  ///< TEN_NPL_E; empty for products
    QString listColumns;   ///< select list of the item list and the shown-items list (without IS_HIENTHI)
    QString declListTable; ///< KBNPL / KBSP
    QString declListKey;   ///< KBNPLID / KBSPID
    QString goodsKind;     ///< XUAT_NPL_SP of the declarations whose goods lines block a deletion
    /// Settlement schedule tables and their code column, searched by the deletion check.
    QList<QPair<QString, QString>> scheduleColumns;
    bool rawMaterials = true;

    // Item grid
    QString itemLabel; ///< "NPL" / "SP" in captions
    QString codeCaption;
    QString nameCaption;
    int lastEntryColumnExtended = 8;
    QString gridFrameCaption;
    QString noteCaption;

    // Messages
    QString emptyCode;
    QString emptyName;
    QString codeCheckPrefix; ///< "Npl cã m· :" / "SP cã m· :"
    QString deletePrefix;    ///< "Nguyªn phô liÖu cã m·: " / "S¶n phÈm cã m·: "
    QString deleteNormHint;
    QString deleteDeclarationHint;
    QString deleteAllQuestion; ///< empty: delete all asks nothing
    QString deleteAllDone;
    QString findCodeMissing;
    QString findNameMissing;
    QString lookupNoList;

    // Filters
    QStringList stateItems; ///< values 0 to 3
    QStringList shownItems; ///< values 0 to 2

    // Tabs and buttons
    QString firstTabCaption;
    QString lookupTabCaption;
    QString shownTabCaption;
    QString shownTabNote;
    QString saveCaption;
    QString deleteCaption;
    QString printCaption;
    QString historyCaption;
    QString helpTopic;
    QString findRequestKey;
    QString firstTabName; ///< object names of the grid, buttons and combos
    QString saveButton;
    QString deleteButton;
    QString stateCombo;
    QString shownCombo;
    QString shownGrid;
    QString lookupCodeBox;
    QString lookupNameBox;
    QString shownCodeBox;
    QString shownNameBox;
    QString excelButton;
    QString historyButton;
    QString tabControl;

    // Workbook outputs
    QString listTemplate;
    QString lookupTemplate;
    bool lookupSavesCopy = true;

    bool isProduct() const { return !rawMaterials; }

    static const GoodsCatalogue &rawMaterialCatalogue();
    static const GoodsCatalogue &productCatalogue();
};
