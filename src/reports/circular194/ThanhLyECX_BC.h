#pragma once

#include "settlement/engine/DossierKey.h"

/// Report BC10 of the export-processing run: per raw material its dossier totals, with the
/// import declarations that brought it and the export declarations that used it side by side.
namespace ThanhLyECX_BC {

/// The last row a raw material's header may take on a sheet; a later one starts the next sheet.
constexpr int kLastHeaderRow = 50000;

/// Writes BC10 of the dossier, read for its enterprise and office, into a copy of the
/// template "BCTT194_10.xls" and shows it, unsaved. A raw material whose header would fall below
/// `lastHeaderRow` starts the next sheet; past the template's sheets, copies of its last one are
/// added, as many as the dossier takes. A report of SettlementReport::packedFrom() cells or more
/// keeps the rows it has written packed. Failures are reported here; a workbook that failed
/// half-way is closed, not shown.
void InBCTT194_10_ECX(const DossierKey &dossier, int lastHeaderRow = kLastHeaderRow);

/// Where the last InBCTT194_10_ECX() on this thread spent its time, in milliseconds: the template
/// opened and the rows read before the sheets are written, the cells put on the sheets with their
/// grid and footer, and the print finish with the workbook handed over (saved, where a document is
/// opened from a file). What its bench tells beside the report's floor.
struct Phases
{
    double readMs = 0;
    double sheetMs = 0;
    double finishMs = 0;
};
/// Those of the last report since they were last taken (all 0 when none), taken.
Phases takePhases();

} // namespace ThanhLyECX_BC
