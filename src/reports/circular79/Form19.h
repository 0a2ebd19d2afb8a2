#pragma once

#include "reports/frame/KeptCells.h"
#include "reports/frame/PagedPlan.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

/// Forms 19 ("BCTT79_19_V2") and 19A without VAT ("BCTT79_19A_V2") per circular 79 in their
/// second layout, both shown as BC17: the tax not collected or refunded on the imported raw
/// materials of a first-engine batch, one block per import declaration closed by its totals line
/// with the tax left on it. They are cut into print parts of whole declarations (DTLNPLSD_TH by
/// STT) and written a part or the whole report at a time into BCTT194_17.
namespace Form19 {

inline const QString kCode19 = QStringLiteral("BCTT79_19_V2");
inline const QString kCode19A = QStringLiteral("BCTT79_19A_V2");

/// Where the two forms differ; everything else they write alike.
struct Variant
{
    QString code;        // MA_BC
    QString operation;   // of the location text
    QString reexportTax; // O of a re-export line
    QString exportTax;   // O of an export line
    QString taxDue;      // P of an export line
    /// The totals line shows the import duty left (below 1 as 0) instead of the total tax left.
    bool dutyLeft = false;
    /// The workbook's own name where the forms share their template; empty keeps the template's.
    QString bookName{};
    /// The procedure of an import line's exports, with the columns of this form's tax.
    QString exportRows{};
};

const Variant &form19();
const Variant &form19A();

/// What the lines show besides the procedures' rows.
struct Lookups
{
    /// The short name of a declaration type (TCVN3).
    std::function<QString(const QVariant &MA_LH)> typeName;
    /// The opening quantity of a raw material on an import declaration in the batch: from the
    /// use results (`reexport` false, office MA_HQ) or the re-export results (office MA_HQN).
    /// `row` names SOTKN, MA_LHN, NAMDKN and MA_NPL. Null when the batch has none.
    std::function<QVariant(const ReportSheet::SourceRow &row, const QVariant &office, bool reexport)> opening;
    /// The actual export date of an export declaration; Null when it has none or is not held.
    std::function<QVariant(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &MA_HQ,
                           const QVariant &NAMDK)>
        exportDate;
    /// The tax left on an import declaration (SOTKN, MA_LHN, NAMDKN of the row) as the variant
    /// shows it, as text; empty when the batch has none.
    std::function<QString(const ReportSheet::SourceRow &declaration)> taxLeft;

    /// For a whole report: the export rows of main row `row` (`fields` beginning with
    /// keyFields()) as the variant's exportRows gives them, read with the use openings in one
    /// pass over the batch's allocation. False when that pass does not answer for the row (a
    /// key not held as the procedure's typed parameters, or one asked before): the procedure is
    /// asked then. Unset, the procedure is always asked.
    std::function<bool(const ReportSheet::SourceRow &row, const ReportSheet::Fields &fields,
                       ReportSheet::SourceRows &rows)>
        exportRows;

    /// The dossier's own, for its enterprise and office, each read once. `numbers`: the
    /// import declaration numbers whose use openings are asked (a part's), every one when empty.
    /// `wholeUses`: the whole report's, its export rows read with the openings (exportRows).
    static Lookups of(const DossierKey &dossier, const Variant &variant, const QVariantList &numbers = {},
                      bool wholeUses = false);
};

/// The re-exported raw materials of the batch's summary (DTLNPLTX_TH), one row per raw material
/// and import declaration, sorted out for the three passes.
struct Selection
{
    /// Neither the raw material nor the declaration has use rows in the batch.
    ReportSheet::SourceRows onlyReexported;
    /// The raw material was used, from other declarations only.
    ReportSheet::SourceRows usedElsewhere;
    /// Per used declaration ("SOTKN|MA_LHN|NAMDKN|MA_HQ", see declarationKey) its raw
    /// materials re-exported and not used from it.
    QHash<QString, ReportSheet::SourceRows> notUsedFrom;

    /// Sorts rows carrying the flags USED_NPL, USED_TK and USED_TK_NPL (1 or 0).
    static Selection of(const ReportSheet::SourceRows &rows);
    /// The dossier's, for its enterprise and office; throws on a failure.
    static Selection read(const DossierKey &dossier);
};

/// A declaration's number, type, year and office as one key, each part kept apart.
QString declarationKey(const ReportSheet::SourceRow &row);

/// The sheet rows of one writer's run, pass by pass; every pass goes on from where the one
/// before left the row, the serial number and the declaration's first row.
class Passes
{
public:
    Passes(const SettlementReport::Source &source, const Lookups &lookups, const Variant &variant);

    /// The first and second passes: the re-export lines of each selection row (BCTT59_05_TX), a
    /// serial number left out and an empty row after each, and a totals line where the
    /// declaration changes and after the last.
    void reexportPass(const ReportSheet::SourceRows &selection);
    /// The third pass over the main rows: before a new declaration the re-exports of its raw
    /// materials not used from it, before a new raw material its own re-exports, then its line
    /// with its exports (the variant's exportRows), and a totals line after each declaration's run.
    void usePass(const ReportSheet::SourceRows &main, const Selection &selection);

    /// The plan, its cursor on the row below the last line.
    ReportSheet::Plan plan();

private:
    void reexportLine(const ReportSheet::SourceRow &x, const QVariant &office);
    void reexportsOf(const SettlementReport::Parameters &keys, const QVariant &office, bool gapAfter);
    void useLines(const ReportSheet::SourceRow &row, const SettlementReport::Parameters &keys);
    /// A to E of `row`: the serial number, the import declaration (the block's label from now),
    /// its day of import, the raw material and its unit; `fields` those of `line`'s result.
    void lineHead(int row, const ReportSheet::SourceRow &line, const ReportSheet::Fields &fields);
    /// G to J of `row` (value, rate, tax rate, the tax formula) and, when `line` has one, its
    /// export declaration and day in K and L, the day's office read from field `office`.
    void exportCells(int row, const ReportSheet::SourceRow &line, const ReportSheet::Fields &fields,
                     int office);
    void totalsLine(const ReportSheet::SourceRow &declaration);
    QString importText(const ReportSheet::SourceRow &row, const ReportSheet::Fields &fields) const;
    QString exportText(const QVariant &number, const QVariant &type, const QVariant &date);

    const SettlementReport::Source &m_source;
    const Lookups &m_lookups;
    const Variant &m_variant;
    // The fields by place, one set for each result the rows come from: the main rows, the
    // selection's, the re-exports and the exports.
    ReportSheet::Fields m_mainFields;
    ReportSheet::Fields m_selectionFields;
    ReportSheet::Fields m_reexportFields;
    ReportSheet::Fields m_exportFields;
    ReportSheet::Plan m_plan;
    int m_row;
    int m_first;
    int m_serial = 1;
    QString m_label;
    bool m_labelInBlock = false;
    /// K of each export declaration met, by its type's code, number and day.
    QHash<std::pair<QString, std::pair<quint64, qint64>>, QString> m_exportTexts;
    /// K and L as made last for a line's export fields (number, type, day, office, year, export
    /// date), by those fields' values packed in the line's result.
    ReportSheet::KeptCells<6> m_shownExports;
};

/// The whole run: the first pass in the whole report (`part` 0) and the first part only, the
/// second in every run, then the third over source.main.
ReportSheet::Plan planReport(const SettlementReport::Source &source, const Selection &selection,
                             const Lookups &lookups, const Variant &variant, qint32 part);

/// The planners: the plan of the dossier replaced.
PagedPlan::Planned InBCTT79_19_V2_KHOITAO(const DossierKey &dossier, int pages);
PagedPlan::Planned InBCTT79_19A_V2_KHOITAO(const DossierKey &dossier, int pages);

/// The writers: `ID` a plan row's key, 0 or less the whole report. The dossier's entries, which
/// open the paged report window, are the windows' (reports/windows/Form19Entries.h).
SettlementReport::Outcome InBCTT79_19_V2(const DossierKey &dossier, qint32 ID);
SettlementReport::Outcome InBCTT79_19A_V2(const DossierKey &dossier, qint32 ID);

} // namespace Form19
