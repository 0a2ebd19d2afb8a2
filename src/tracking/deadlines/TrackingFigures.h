#pragma once

#include "platform/data/Recordset.h"

#include <QList>
#include <QString>
#include <QVariant>

/// The settlement figures the tracking windows read, from the results of the engine the current
/// enterprise works with (GetVersionThanhLy): the first engine's DTLNPLTH / DTLNPLTH_TH, the
/// second's ENPLNHAP_TL / ETHUE_TL. Every read is for the current enterprise and office.
namespace TrackingFigures {

/// The result tables of one engine.
struct Engine
{
    QString stateColumn; ///< the batch's state for the engine (an empty state counts as 0)
    QString taxTable;    ///< tax left per batch and import declaration
    QStringList taxLeft; ///< its four amounts: import duty, special consumption, VAT, other
    QString stockTable;  ///< stock left per batch, declaration and raw material (TON)
};

/// The engine of the current enterprise.
const Engine &currentEngine();

/// The latest batch whose state for the engine is above 0; 0 when there is none. A failed read
/// is reported with `location` and gives 0.
qint32 latestBatch(const QString &location);
/// The latest batch number of the current enterprise and office whatever its state; 0 when there
/// is none. A failed read is reported with `location` and gives 0.
qint32 latestBatchAnyState(const QString &location);

/// The import declarations owing tax next month: days left above 0 and at most `window`, not
/// settled (a null letter counts as not in settlement), with SoNgay, Ngay_TH and every row
/// marked (IsNhanHS -1) in the list only.
RecordsetPtr openOwingTaxList(qint32 window = 30);

/// One goods line or raw material printed beside a declaration owing tax.
struct OwedLine
{
    QString code;
    QString name; ///< TCVN3
    QVariant quantity;
    QString unit; ///< TCVN3
};

/// What a declaration of the owing-tax list owes.
struct Owed
{
    /// The declaration owes tax (a row found and its tax above 0).
    bool owes = false;
    double tax = 0;
    /// The batch it was found in; 0 for a declaration not in settlement.
    qint32 batch = 0;
    QList<OwedLine> lines;
};

/// Not in settlement: the taxes of its goods lines at its latest adjustment set. In settlement
/// ("L"): the tax left after the latest batch (from `latest` down to 1) that holds it, with the
/// raw materials left on it. Other letters owe nothing here. Failures raise Error.
Owed taxOwed(const Recordset &row, qint32 latest);

/// A batch's declarations whose tax left is above 0 and at most `threshold`: the first engine's
/// rows as they are, the second's summed per declaration; each row carries SOTK, MA_LH, MA_HQ,
/// NAMDK, NGAY_DK, Ton and the four TON_ amounts.
RecordsetPtr openSmallTaxList(qint32 batch, double threshold, bool secondEngine);

/// The raw-material stock left after `batch`: Ma_NPL, Ten_NPL, Ten_DVT and TON summed over the
/// batch's declarations, by code; raw materials not declared (TrangThai 0) or without a known
/// unit are left out.
RecordsetPtr openStockAfterList(qint32 batch);

} // namespace TrackingFigures
