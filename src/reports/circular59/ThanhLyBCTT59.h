#pragma once

#include "reports/frame/ReportRange.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QString>
#include <QVariant>

#include <functional>

/// Forms 04, 05 and 05A per circular 59, each on one sheet of its template: the import, use and
/// stock of each raw material per import declaration (04, "BCTT59_04"), and the tax not
/// collected or refunded on each import declaration's raw materials with the tax left on it (05
/// and the enterprise's layout 05A, "BCTT59_05"). Each writer answers how it ended; the rows are
/// planned by a pure function of the procedures' rows and the look-ups below.
namespace ThanhLyBCTT59 {

/// What the forms read besides their procedures: the batch's re-export results and the names,
/// units and figures of the look-ups. Texts are TCVN3 except the raw-material names (Unicode).
struct Lookups
{
    using Rows = ReportSheet::SourceRows;
    /// Form 04: re-exports of raw materials the batch used for no product, and those of one raw
    /// material in the order of making.
    std::function<Rows()> reexportsOnly;
    std::function<Rows(const QVariant &MA_NPL)> reexportsOf;
    /// Form 05: the re-exported raw materials of declarations nothing was used from, section 1
    /// those used nowhere in the batch, section 2 those used from other declarations.
    std::function<Rows(int section)> unusedDeclarations;
    /// Form 05: the raw materials re-exported from a use row's declaration and not used from it.
    std::function<Rows(const ReportSheet::SourceRow &useRow)> unusedOf;
    std::function<QString(const QVariant &MA_LH)> typeName;
    std::function<QString(const QVariant &MA_NPL)> materialName;
    std::function<QString(const QVariant &MA_NPL)> unitName;
    std::function<double(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &NAMDK,
                         const QVariant &MA_HQ, const QVariant &MA_NPL)>
        inspected;
    /// The total tax left on the declaration after the batch, as text (empty when none).
    std::function<QString(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &NAMDK)> taxLeft;

    /// The dossier's own, for its enterprise and office, each look-up asked once per key.
    static Lookups of(const DossierKey &dossier);
};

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
/// BC929_05_SUBREPORT per row; with a range (source.range) the third holds the chosen groups'
/// rows only.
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
