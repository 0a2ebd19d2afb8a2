#pragma once

#include "TwoListPicker.h"

/// Controller of the served-enterprise picker frmChonKHUser: on the left the served enterprises
/// (SYSDNUSER) the user being edited does not have, on the right those it has. Its owner is the
/// user detail (frmUserDetail), which hands its links over (GetoRsKH) and takes the choice back
/// (DNSelectedPro). Both lists hold the single column Ma_DN; the names are looked up per cell.
class clsChonKHUserForm : public TwoListPicker
{
public:
    clsChonKHUserForm();

    /// The chosen list; the user detail reads it while the picker hands back.
    RecordsetPtr oRsKHChon;

    void LoadData() override;
    /// Name column (1) of the not-chosen grid.
    void UbcFetch_ChuaChon(const QVariant &bookmark, int column, QVariant &value);
    /// Name column (1) of the chosen grid.
    void UbcFetch_Chon(const QVariant &bookmark, int column, QVariant &value);
    QVariant fetch(Side side, int bookmark, int column) override;

    RecordsetPtr notChosen() const { return m_rsKHChuaChon; }

protected:
    RecordsetPtr notChosenList() const override { return m_rsKHChuaChon; }
    RecordsetPtr chosenList() const override { return oRsKHChon; }
    QWidget *window() const override;
    void handBack() override;

private:
    void fetchName(const RecordsetPtr &list, const QVariant &bookmark, int column, QVariant &value,
                   const QString &member);

    RecordsetPtr m_rsKHChuaChon;
};
