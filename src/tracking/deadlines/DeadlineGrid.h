#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>

/// The columns the tracking windows' declaration grids share (captions TCVN3).
namespace DeadlineGrid {

/// "N" ... "C" shown as the declaration's state.
QList<GridValueItem> declarationStates();
/// Blank, "L" and "H" shown as the settlement state; `beingSettledShownSettled` shows "L" as
/// settled (the export state list).
QList<GridValueItem> settlementStates(bool beingSettledShownSettled = false);

/// STT, number, type, registration and actual dates, the two states, then the days left.
QList<GridColumn> declarationColumns(bool beingSettledShownSettled = false);

} // namespace DeadlineGrid
