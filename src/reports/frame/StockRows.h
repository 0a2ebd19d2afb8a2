#pragma once

#include "ReportRange.h"
#include "ReportSheet.h"
#include "SettlementReport.h"
#include "Tt59Lookups.h"

#include <functional>

/// What the import-export-stock forms (circular-59 form 04 and form 18 in both its layouts) share:
/// the layouts of form 04 and the rows they write alike.
namespace ThanhLyBCTT59 {

/// How a form in form 04's layout departs from the single sheet: form 04 by raw-material groups
/// and the fast form 18 by groups. The defaults are the single sheet.
struct Form04Layout
{
    /// By groups: only the chosen groups' rows (groups numbered by runs of MA_NPL); the block of
    /// raw materials used for nothing takes no number with its total and is followed by no group
    /// total before a main row; a total closing on re-exports sums their stock.
    bool paged = false;
    ReportRange::Choice range{};
    /// A raw material's own re-exports are in its block (form 04 by groups): its stock total
    /// sums theirs when they close it, its F total takes them only when it has no main row.
    /// Otherwise its block starts below them.
    bool reexportsInBlock = false;
    /// Outlines over A to G in place of the merges: around each main row with its products, and
    /// around each group total with the row above it.
    bool outlines = false;
    /// Called before each row taken from a result while the groups are written, to let the
    /// windows paint.
    std::function<void()> yield{};
};

} // namespace ThanhLyBCTT59

namespace ThanhLyBCTT59::StockRows {

/// The fields of the stock rows (BC01), their products and their re-exports by their place in
/// Reading's lists: a stock row's keys first, in the order of productKeys().
enum Field {
    MA_DV,
    LAN_TL,
    MA_NPL,
    SOTK,
    MA_LHN,
    NAMDKN,
    MA_HQ,
    TEN_MA_NPL,
    SO_LH_TKN,
    NGAY_DKN,
    NGAY_THN,
    NHAP,
    DVT_NPL,
    TEN_MA_SP,
    SO_LH_TKX,
    NGAY_DKX,
    NGAY_THX,
    LUONG_SP,
    DVT_SP,
    DM_DON_VI,
    TL_HH,
    XUAT_TR275,
    XUAT_NG275,
    TON,
    SOTKN,
    MA_HQN,
    SOTKX,
    MA_LHX,
    XUAT,
};

/// The fields the rows below are read by, each name found once for the rows of one result
/// rather than once a row: one a planner.
struct Reading
{
    Reading();
    ReportSheet::Fields imports;
    ReportSheet::Fields products;
    ReportSheet::Fields reexports;
};

/// A stock row's A to G: its number, the raw material, the import declaration with its day, the
/// day taken in, the inspected quantity, the quantity settled and the unit.
void importCells(ReportSheet::Plan &plan, int row, int serial, const ReportSheet::SourceRow &m,
                 const Lookups &lookups, const Reading &reading);

/// The product sub-report's parameters of a stock row (@MA_DV to @MA_HQ).
SettlementReport::Parameters productKeys(const ReportSheet::SourceRow &m, const Reading &reading);

/// A product row's H to N and Q.
void productCells(ReportSheet::Plan &plan, int row, const ReportSheet::SourceRow &p, const Reading &reading);
/// The same with what a narrower read leaves to the report given: the product's name, I (the
/// export's number and type, " " and its day), the product's unit and the norm with its loss.
void productCells(ReportSheet::Plan &plan, int row, const ReportSheet::SourceRow &p, const Reading &reading,
                  const QString &name, const QString &exportCellText, const QString &unit,
                  double normWithLoss);
/// I of a product row: `exportText` (the export's number and type), " " and the export's day.
QString exportCell(const ReportSheet::SourceRow &p, const Reading &reading, const QString &exportText);

/// A re-export row (DTLNPLTX) in A to G and O to Q, G only with `unit`; its stock (imported less
/// re-exported).
double reexportCells(ReportSheet::Plan &plan, int row, int serial, const ReportSheet::SourceRow &x,
                     const Lookups &lookups, bool unit, const Reading &reading);

} // namespace ThanhLyBCTT59::StockRows
