#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

/// The two automatic fillings of schedule BK09 (taxes paid), over the working connection and for
/// the current enterprise. The window's controller asks, checks the batch's state and stores.
namespace BK09AutoFill {

/// An import declaration as customs know it.
struct Declaration
{
    qint32 soTK = 0;
    QString maLH{};
    qint32 namDK = 0;
    QString maHQ{};
};

/// Taxes of one goods code of a declaration's latest adjustment set; a null sum stays null.
struct PaidTaxes
{
    QString maNPL{};
    QVariant nk{};
    QVariant vat{};
    QVariant ttdb{};
    QVariant clGia{};
};

/// The goods codes of the declaration's latest adjustment set (the highest LAN_DC of DDIEUCHINH)
/// with the sums of their taxes, by code; only a declaration of the current enterprise has any.
/// nullopt when the query failed (reported).
std::optional<QList<PaidTaxes>> latestAdjustment(const Declaration &declaration);

/// The sum of every amount that is not null.
double total(const QList<PaidTaxes> &rows);

enum class CarryOver {
    Done,
    /// The batch already has BK09 rows.
    NotEmpty,
    /// Batch number 1 has no previous batch.
    FirstBatch,
    /// No batch of the enterprise and office has the previous number.
    NoPrevious,
    /// The batch's state changed since the window loaded it (the user was told).
    StateChanged,
    /// A statement failed (reported); nothing was written.
    Failed,
};

/// Why the previous batch's rows cannot be taken, or Done when they can; `previousKey` gets
/// the previous batch's key.
CarryOver carryOverCheck(qint32 batchKey, qint32 batchNumber, qint32 &previousKey);

/// Copies, in one transaction after the state check, the previous batch's BK09 rows of every
/// declaration that is also in this batch's BK01, for the current enterprise; refused when the
/// batch has BK09 rows by then.
CarryOver carryOver(qint32 batchKey, qint32 batchNumber, qint16 loadedState, qint32 previousKey);

} // namespace BK09AutoFill
