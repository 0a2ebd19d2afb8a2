#pragma once

#include "reports/frame/PagedPlan.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/Tt59Lookups.h"

#include <QList>
#include <QString>

/// Form 18 per circular 79 in its second layout ("BCTT79_18_V2", shown as BC16) and its twin for
/// export-processing enterprises, form 04/HSTK-CX ("BC_CX_04_V2"): per raw material its
/// re-exports, its import declarations with the exports that used them and its totals row, cut
/// into print parts of about a number of pages that the plan table EINBC_TL_NPL keeps per batch,
/// enterprise, office and report code. A part or the whole report is written at a time.
namespace Form18 {

/// The report codes of the plans.
inline const QString kCodeForm18 = QStringLiteral("BCTT79_18_V2");
inline const QString kCodeCX = QStringLiteral("BC_CX_04_V2");

/// Rows of the report a page holds.
constexpr int kRowsPerPage = PagedPlan::kRowsPerPage;

using Group = PagedPlan::Group;
using Part = PagedPlan::Part;
using Planned = PagedPlan::Planned;

/// The parts of the raw materials of a batch: one part when a part would hold one group or less.
QList<Part> parts(qint64 lines, const QList<Group> &groups, int pages);

/// The planners: the plan of the dossier replaced.
Planned InBCTT79_18_V2_KHOITAO(const DossierKey &dossier, int pages);
Planned InBC_CX_04_V2_KHOITAO(const DossierKey &dossier, int pages);

/// Where the two reports differ; everything else they write alike.
struct Layout
{
    QString subProcedure;
    /// Raw materials compared in upper case (one group for keys differing in case only).
    bool caseBlindGroups = false;
    /// The group key follows every main row, not only group starts and declaration rows.
    bool keyFromEveryRow = true;
    /// The unit name in G of a group's re-export rows.
    bool reexportUnit = true;
    /// Declaration rows and group re-exports set the flags the totals read.
    bool rowFlags = true;
    /// The last group's total even right after the re-export block's.
    bool lastTotalAlways = false;
    /// R of a change total (always in the last one).
    bool changeTotalR = true;
    /// The product rows give the product's code and the export's number and type, whose texts the
    /// report makes from the catalogues; else the texts themselves.
    bool plainProducts = false;
};

const Layout &layoutForm18();
const Layout &layoutCX();

SettlementReport::Form formForm18();
SettlementReport::Form formCX();

/// The rows of the report from the main rows of BC01 (whole) or BCTT79_18 (a part) in
/// source.main, the sub-procedure per declaration row; `part` is the part number (0 for the
/// whole report), and only the whole report and part 1 hold the re-export block.
ReportSheet::Plan planReport(const SettlementReport::Source &source, const ThanhLyBCTT59::Lookups &lookups,
                             const Layout &layout, qint32 part);

/// The writers: `ID` is a plan row's key, 0 or less the whole report.
SettlementReport::Outcome InBCTT79_18_V2(const DossierKey &dossier, qint32 ID);
SettlementReport::Outcome InBC_CX_04_V2(const DossierKey &dossier, qint32 ID);

} // namespace Form18
