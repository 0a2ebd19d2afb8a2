#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <optional>

/// What the window of a batch's declarations with small remaining tax decides apart from its
/// widgets: the state of its controls and the writes of its two actions.
namespace SmallTax {

/// The threshold used when the batch has none stored.
constexpr double kDefaultThreshold = 100;

struct Controls
{
    bool thresholdEditable;
    bool filter;
    bool remove;
    bool restore;
};

/// The controls for the batch's removed mark and its state for its engine: a closed batch (401)
/// locks everything; otherwise mark 0 allows filtering and removal, mark 1 only restoring; any
/// other mark leaves the controls as they are (nothing).
std::optional<Controls> controls(qint16 removedMark, qint16 batchState);
/// The state label for the mark (TCVN3).
QString stateText(qint16 removedMark);

/// The batch row's threshold and mark (empty ones give 100 and 0). Raises Error when the batch
/// row is missing or cannot be read.
struct BatchSettings
{
    double threshold = kDefaultThreshold;
    qint16 removedMark = 0;
};
BatchSettings batchSettings(qint32 batchKey);
/// Stores the threshold in the batch row; false after a reported failure.
bool storeThreshold(qint32 batchKey, double threshold);

/// Takes every listed declaration out of settlement tracking ("H", mark 1) or puts it back ("L",
/// mark 0), the letters of the current enterprise's declarations at the office and the batch's
/// mark in one transaction; false, with nothing written, after a reported failure.
bool setTracking(const Recordset &list, qint32 batchKey, bool remove);

} // namespace SmallTax
