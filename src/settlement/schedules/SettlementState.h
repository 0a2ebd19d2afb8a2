#pragma once

#include "settlement/engine/constants.h"

#include <QString>
#include <functional>

// What the settlement windows share about a batch (a row of DLANTHANHLY): its state (the states
// are the engine's), its schedules' pass flags and the dossier window's markers of them.

/// The batch's current state: TRANG_THAI_V2 when its TL_VERSION is "V2", else TRANG_THAI (a null
/// state reads 0); kNoBatch when no row has the key; kUnreadable after a reported failure.
qint32 GetTrangThaiTL(qint32 batchKey);

namespace SettlementState {

/// The optimistic guard of every schedule save: true when the batch's stored state is still the
/// state the window was opened with; otherwise the user is told that someone else changed the
/// batch (a failed read was reported already) and the answer is false.
bool stateUnchanged(qint32 batchKey, qint32 loadedState);

/// Writes _PassBKn (n 1-9) of the batch: 1 when the schedule holds rows, else 0. A failure is
/// reported by ExecuteSQL (false). Then shows or hides the dossier window's marker n - 1,
/// whatever the write did.
bool setPassFlag(qint32 batchKey, int schedule, bool holdsRows);
/// setPassFlag from the rows `table` holds for the batch (any enterprise).
void setPassFlagFromTable(qint32 batchKey, int schedule, const QString &table);

/// The dossier window shows marker n - 1 while schedule n of its batch holds rows; it registers
/// here how to show or hide one. Without a dossier window nothing is shown.
void setMarkerHook(std::function<void(int schedule, bool visible)> hook);
void showMarker(int schedule, bool visible);

} // namespace SettlementState
