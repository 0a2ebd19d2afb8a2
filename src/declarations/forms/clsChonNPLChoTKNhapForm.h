#pragma once

#include "GoodsPicker.h"

/// The raw-material picker of the declarations: imported raw materials for the import
/// declaration, raw materials for re-export for the export declaration (isToKhaiTX "yes").
class clsChonNPLChoTKNhapForm : public GoodsPicker
{
public:
    clsChonNPLChoTKNhapForm();

    /// The not-chosen list (NPLID, MA_NPL, Ten_NPL, Ma_DVT, Ma_HS, TS, VAT, ThuKhac, Ten_NPL_E) and
    /// the chosen list (the same without NPLID), which the owner's take-over reads.
    RecordsetPtr oRsNPL;
    RecordsetPtr oRsNPLChon;
    /// Exactly "yes": the export declaration opened the picker; anything else the import one.
    QString isToKhaiTX;

    void LoadData() override { load(); }
    void AddOneNPL() { AddOneTK(); }
    void RemoveOneNPL() { RemoveOneTK(); }
    void AdSNPLAll() { AddTKAll(); }
    void RemoveNPLAll() { RemoveTKAll(); }
    /// Find box members: the not-chosen and the chosen list, the code before the name.
    void FinSNPLChuaChon(const QString &code, const QString &name);
    void FinSNPLCHon(const QString &code, const QString &name);

protected:
    RecordsetPtr notChosenList() const override { return oRsNPL; }
    RecordsetPtr chosenList() const override { return oRsNPLChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsNPL = std::move(notChosen);
        oRsNPLChon = std::move(chosen);
    }
    GoodsOwnerSlot ownerSlot() const override;
    QString notChosenSql() const override;
    QString chosenSql() const override;
    void loaded() override;
    QWidget *window() const override;
};
