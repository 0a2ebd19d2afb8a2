#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/StockRows.h"
#include "reports/frame/Tt59Lookups.h"

#include <QList>

/// Forms 04, 05 and 05A per circular 59, each on one sheet of its template: the import, use and
/// stock of each raw material per import declaration (04, "BCTT59_04"), and the tax not
/// collected or refunded on each import declaration's raw materials with the tax left on it (05
/// and the enterprise's layout 05A, "BCTT59_05"). Each writer answers how it ended; the rows are
/// planned by a pure function of the procedures' rows and their look-ups (Tt59Lookups.h).
namespace ThanhLyBCTT59 {

SettlementReport::Form formBCTT59_04();
/// Form 04 by raw-material groups: the block of raw materials used for nothing in every run.
SettlementReport::Form formBCTT59_04_PhanTrang();
SettlementReport::Form formBCTT59_05();
SettlementReport::Form formBCTT59_05A();
/// Forms 05 and 05A by raw-material groups: the range is asked first (ReportRange::ask); form
/// 05's two re-export sections are written in every run.
SettlementReport::Form formBCTT59_05_PhanTrang();
SettlementReport::Form formBCTT59_05A_PhanTrang();

/// The rows of form 04 from BC01's rows (source.main), BC01_SUBREPORT per main row.
ReportSheet::Plan planBCTT59_04(const SettlementReport::Source &source, const Lookups &lookups);

/// Form 04's rows in a layout, with the outlines (sheet, rows and columns) the plan cannot hold.
struct Form04Rows
{
    ReportSheet::Plan plan;
    QList<ReportSheet::Merge> outlines;
};
Form04Rows planForm04(const SettlementReport::Source &source, const Lookups &lookups,
                      const Form04Layout &layout);

/// Writes a form in form 04's layout from BC01's rows: by groups, the groups are counted and the
/// range asked first, and nothing is written or said when none is chosen (Empty).
SettlementReport::Outcome writeForm04(const SettlementReport::Form &form, const DossierKey &dossier,
                                      const Form04Layout &layout);
/// The three sections of form 05 from BCTT59_05's use rows, BCTT59_05_TX and
/// BC929_05_SUBREPORT's rows (BCTT79_19_SUB) per row; with a range (source.range) the third
/// holds the chosen groups' rows only.
ReportSheet::Plan planBCTT59_05(const SettlementReport::Source &source, const Lookups &lookups);
/// Form 05A: the use rows alone with their own raw material's re-exports, the stock on the last
/// sub-row.
ReportSheet::Plan planBCTT59_05A(const SettlementReport::Source &source, const Lookups &lookups);

SettlementReport::Outcome InBCTT59_04(const DossierKey &dossier);
/// Empty, nothing said, when the clerk chooses no range.
SettlementReport::Outcome InBCTT59_04_PhanTrang(const DossierKey &dossier);
SettlementReport::Outcome InBCTT59_05(const DossierKey &dossier);
SettlementReport::Outcome InBCTT59_05A(const DossierKey &dossier);
/// Empty, nothing said, when the clerk chooses no range.
SettlementReport::Outcome InBCTT59_05_PhanTrang(const DossierKey &dossier);
SettlementReport::Outcome InBCTT59_05A_PhanTrang(const DossierKey &dossier);

} // namespace ThanhLyBCTT59
