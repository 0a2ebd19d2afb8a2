#pragma once

#include "GoodsPicker.h"

/// The product picker of the export declaration: products that have a norm for the enterprise
/// and customs office.
class clsChonSPChoTKXuatForm : public GoodsPicker
{
public:
    clsChonSPChoTKXuatForm();

    /// Not-chosen and chosen list (Ma_SP, Ten_SP, Ma_DVT, Ma_HS, TS, VAT, ThuKhac).
    RecordsetPtr oRsSP;
    RecordsetPtr oRsSPChon;

    void LoadData() override { load(); }
    void AddOneSP() { AddOneTK(); }
    void RemoveOneSP() { RemoveOneTK(); }
    void AdSSPAll() { AddTKAll(); }
    void RemoveSPAll() { RemoveTKAll(); }
    void FinSSPChuaChon(const QString &code, const QString &name);
    void FinSSPCHon(const QString &code, const QString &name);

protected:
    RecordsetPtr notChosenList() const override { return oRsSP; }
    RecordsetPtr chosenList() const override { return oRsSPChon; }
    void setLists(RecordsetPtr notChosen, RecordsetPtr chosen) override
    {
        oRsSP = std::move(notChosen);
        oRsSPChon = std::move(chosen);
    }
    GoodsOwnerSlot ownerSlot() const override { return GoodsOwnerSlot::ExportProducts; }
    QString notChosenSql() const override;
    QVariantList notChosenParams() const override;
    QString chosenSql() const override;
    QWidget *window() const override;
};
