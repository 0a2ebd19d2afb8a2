#pragma once

#include "ThanhLyBCTT59.h"

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

/// The rows the import-export-stock forms (circular-59 form 04 and form 18 in both its layouts)
/// write alike.
namespace ThanhLyBCTT59::StockRows {

/// A stock row's A to G: its number, the raw material, the import declaration with its day, the
/// day taken in, the inspected quantity, the quantity settled and the unit.
void importCells(ReportSheet::Plan &plan, int row, int serial, const ReportSheet::SourceRow &m,
                 const Lookups &lookups);

/// The product sub-report's parameters of a stock row.
SettlementReport::Parameters productKeys(const ReportSheet::SourceRow &m);

/// A product row's H to N and Q.
void productCells(ReportSheet::Plan &plan, int row, const ReportSheet::SourceRow &p);

/// A re-export row (DTLNPLTX) in A to G and O to Q, G only with `unit`; its stock (imported less
/// re-exported).
double reexportCells(ReportSheet::Plan &plan, int row, int serial, const ReportSheet::SourceRow &x,
                     const Lookups &lookups, bool unit);

} // namespace ThanhLyBCTT59::StockRows
