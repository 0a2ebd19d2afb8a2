#pragma once

#include "GoodsCatalogueController.h"

/// Controller of the raw-material catalogue window frmNPLNhapKhau (table SNPL), under the
/// member names other subsystems call.
class clsNplNhapKhauForm : public GoodsCatalogueController
{
public:
    clsNplNhapKhauForm();

    void TheoDoiNhap() { history(); }
    void RefreshForm();
    void CapMA_NPLAuto() { autoCode(); }
    void DVTDropDownClose() { unitPicked(); }
    void NPLBeforeRowColChange(qint16 &Cancel) { Cancel = beforeRowColChange() ? 0 : 1; }
    bool NPLListValidate() { return listValidate(); }
    void DeleteOneNPL() { deleteOne(); }
    void DeleteAllNPL() { deleteAll(); }
    void CopyNPL() { copyItem(); }
    bool CheckUniqueMA_NPL(const QString &code, qint32 key, int bookmark)
    {
        return checkUniqueCode(code, key, bookmark);
    }
    /// Subsystem 17: reloads the item list when the state filter changed since the last load.
    void LoaSNPLList() { loadItemList(); }
    void LoaSNPLSDList() { loadShownList(); }
    void grDNPLGotFocus() { gridGotFocus(); }
    void grDNPLChanged(int column) { cellChanged(column); }
    bool SaveNPL() { return save(); }
    void grDNPLSDChanged() { shownChanged(); }
    bool SaveNPLSD() { return saveShown(); }
    void grDNPLError(int column, qint16 DataError, qint16 &Response)
    {
        gridError(column, DataError);
        Response = 0;
    }
    /// The find box's member for the request key "NPLList".
    void FinSNPL(const QString &code, const QString &name) { find(code, name); }
    void KhaiBaoNPLSelected() { declarationListSelected(); }
    /// Subsystem 17: the declaration lists again.
    void RefrestKhaiBaoNPL() { refreshDeclarationLists(); }
    /// Subsystem 17: the item list again.
    void RefrestNPL() { refreshItems(); }
    void LoadSPByNPL() { loadProductsByMaterial(); }
    /// The workbook import: appends one row to the unsaved list.
    void AddOneNPL(const QString &code, const QString &name, const QString &hsCode, const QString &unitCode,
                   double ts, double vat, double thuKhac, const QString &englishName)
    {
        addOne(code, name, hsCode, unitCode, ts, vat, thuKhac, englishName);
    }
    void InSPAsEXCEL() { productsOfMaterialToWorkbook(); }
    void TraCuuNPL() { lookup(); }
    void NPLLanKhaiBaoSelected() { lookupListSelected(); }
    void InTraCuuAsEXCEL() { lookupToWorkbook(); }
    void InNPLAsEXCEL() { listToWorkbook(); }

    void openFindBox() override;

protected:
    GoodsCatalogueWindow *window() const override;
    void closeFindBox() override;
};
