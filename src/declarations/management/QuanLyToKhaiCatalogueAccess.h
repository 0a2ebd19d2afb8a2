#pragma once

#include "platform/data/Recordset.h"

#include <QString>

/// What the reply pass over catalogue declaration lists needs of the management window's
/// catalogue panel. The controller implements it; the pass takes it, so it can be tested on a
/// plain list.
class QuanLyToKhaiCatalogueAccess
{
public:
    virtual ~QuanLyToKhaiCatalogueAccess() = default;

    /// The working list of KBNPL, KBSP or KBDM rows: KBNPLID (the key whatever the kind), SoTN,
    /// NgayTN, TrangThai, KDT_LASTINFO (the mark: marked when its number is not 0), KDT_WAITING,
    /// KDT_REFERENCES. Null before a list was built.
    virtual RecordsetPtr catalogueList() const = 0;
    /// "NPL", "SP" or "DM" for the kind shown; empty while declarations are shown.
    virtual QString catalogueKind() const = 0;
    /// false locks the tree, the reply and details buttons, the grid and the feature frame and
    /// shows the connection frame; true undoes it, however many locks came before.
    virtual void lockUnlockAllNSD(bool enable) = 0;

    // The connection frame (fraDungNSD): PrgbarNSD, lblResultNSD, lblSoKB, lblSoTN.
    virtual void setListProgressMaximum(int maximum) = 0;
    virtual int listProgressMaximum() const = 0;
    virtual void setListProgressValue(int value) = 0;
    virtual void setListResultCount(const QString &text) = 0;
    /// The list in hand: its key in lblSoKB and receipt number in lblSoTN; repaints.
    virtual void showListInHand(const QString &key, const QString &soTN) = 0;
    /// Both tick-all boxes (chkChonAll, chkChonAllNSD) cleared.
    virtual void clearTickAll() = 0;
    /// The current row's shown values changed in memory: the grid repaints it.
    virtual void listRowChanged() = 0;
};
