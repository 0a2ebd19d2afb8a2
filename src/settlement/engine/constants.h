#pragma once

#include <QString>
#include <QtGlobal>

namespace SettlementState {

/// States of a batch: schedules being entered, run, closed.
constexpr qint32 kEntering = 0;
constexpr qint32 kRun = 1;
constexpr qint32 kClosed = 401;
/// No batch has the key.
constexpr qint32 kNoBatch = -1;
/// The state could not be read (the failure was reported): it matches no state a window loaded,
/// so a save checked against it is refused.
constexpr qint32 kUnreadable = -2;

} // namespace SettlementState

namespace AllocationNotes {

/// The note of an allocation row for a stock line no export used: its TON is the raw material's
/// running stock, its NHAP the line's own stock left.
inline QString unusedStock()
{
    return QStringLiteral("Kh\u00abng tr\u00f5 cho t\u00ea khai xu\u00cat n\u00b5o");
}

} // namespace AllocationNotes
