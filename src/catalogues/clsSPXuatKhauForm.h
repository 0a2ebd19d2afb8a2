#pragma once

#include "GoodsCatalogueController.h"

/// Controller of the product catalogue window frmSPXuatKhau (table SSP), under the member names
/// other subsystems call.
class clsSPXuatKhauForm : public GoodsCatalogueController
{
public:
    clsSPXuatKhauForm();

    void CapMa_SPAuto() { autoCode(); }
    void DVTDropDownClose() { unitPicked(); }
    void SPBeforeRowColChange(qint16 &Cancel) { Cancel = beforeRowColChange() ? 0 : 1; }
    bool SPListValidate() { return listValidate(); }
    void DeleteOneSP() { deleteOne(); }
    void DeleteAllSP() { deleteAll(); }
    void CopySP() { copyItem(); }
    bool CheckUniqueMa_SP(const QString &code, qint32 key, int bookmark)
    {
        return checkUniqueCode(code, key, bookmark);
    }
    /// Subsystem 17: reloads the item list when the state filter changed since the last load.
    void LoaSSPList() { loadItemList(); }
    void LoaSSPSDList() { loadShownList(); }
    void grDSPGotFocus() { gridGotFocus(); }
    void grDSPChanged(int column) { cellChanged(column); }
    bool SaveSP() { return save(); }
    void grDSPSDChanged() { shownChanged(); }
    bool SaveSPSD() { return saveShown(); }
    void grDSPError(int column, qint16 DataError, qint16 &Response)
    {
        gridError(column, DataError);
        Response = 0;
    }
    /// The find box's member for the request key "SPList".
    void FinSSP(const QString &code, const QString &name) { find(code, name); }
    void KhaiBaoSPSelected() { declarationListSelected(); }
    /// Subsystem 17: the declaration lists again.
    void RefrestKhaiBaoSP() { refreshDeclarationLists(); }
    /// Subsystem 17: the item list again.
    void RefrestSP() { refreshItems(); }
    /// The workbook import: appends one row to the unsaved list.
    void AddOneSP(const QString &code, const QString &name, const QString &hsCode, const QString &unitCode,
                  double ts, double vat, double thuKhac)
    {
        addOne(code, name, hsCode, unitCode, ts, vat, thuKhac);
    }
    void TheoDoiXuat() { history(); }
    void TraCuuSP() { lookup(); }
    void InTraCuuAsEXCEL() { lookupToWorkbook(); }
    void InSPAsEXCEL() { listToWorkbook(); }
    void SPLanKhaiBaoSelected() { lookupListSelected(); }
    void DMLanKhaiBaoSelected() { lookupNormListSelected(); }

    void openFindBox() override;

protected:
    GoodsCatalogueWindow *window() const override;
    void closeFindBox() override;
};
