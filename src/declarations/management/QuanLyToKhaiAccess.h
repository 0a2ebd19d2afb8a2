#pragma once

#include "platform/data/Recordset.h"

#include <QString>

/// What the exchange passes of the declaration management window (batch declaring, reply polling
/// in both models, automatic polling) need of its controller and window. The controller
/// implements it; the passes take it, so they can be tested on a plain list.
class QuanLyToKhaiAccess
{
public:
    virtual ~QuanLyToKhaiAccess() = default;

    /// The working list the grid shows: DToKhaiMD rows with the tick column Chon (-1 ticked) and
    /// the columns _DToKhaiMDID, _XorN, SoTK, Ngay_DK, TTTK, KDT_WAITING, ThongTinPhanHoi,
    /// IsNewInfomation, _SOTN, _NAMTN, _NgayTN. Its current row is the row in hand. Null before a
    /// list was built.
    virtual RecordsetPtr workingList() const = 0;
    /// "N" while the list holds import declarations, "X" export ones.
    virtual QString directionLetter() const = 0;
    /// false locks the tree, the grids and the buttons (the stop button stays usable); true unlocks.
    virtual void lockUnlockAll(bool unlock) = 0;
    /// New information from customs: the current row's IsNewInfomation becomes 1 (and its TTTK
    /// the state letter when that is not empty, in memory only); the row of `key` in the database
    /// gets IsNewInfomation 1 and ThongTinPhanHoi `text`.
    virtual void UpdateCoDuLieuTuHaiQuan(qint32 key, const QString &state, const QString &text) = 0;

    // The progress frame (fraDung): PrgBar, lblResultToKhai, lblSTT, lblSoTK.
    virtual void setProgressMaximum(int maximum) = 0;
    virtual int progressMaximum() const = 0;
    virtual void setProgressValue(int value) = 0;
    virtual void setResultCount(const QString &text) = 0;
    /// The declaration in hand: its key in lblSTT and official number in lblSoTK; repaints.
    virtual void showInHand(const QString &key, const QString &soTK) = 0;
    /// The current row's shown values changed in memory: the grid repaints it.
    virtual void rowChanged() = 0;
};
