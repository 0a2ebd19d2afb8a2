#pragma once

#include "MrExtended.h"
#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QHash>
#include <QString>
#include <QVariant>

/// The first engine's norm tables of a batch ("BCMR12") and the detail of the raw materials its
/// import declarations gave ("BCMR10" by raw material, "BCMR11" by declaration), planned apart
/// from the workbook so that their layouts are tested without one.
namespace NormsUse {

// BCMR12 ("BCMR12.xlsx")

/// One row per product the batch's allocation (DTLNPLSD) settled that has a norm header
/// (DDINHMUC_TT) of the enterprise and office: MA_SP, SO_DM, NGAY_DK, by SO_DM, NGAY_DK (then
/// MA_SP, so equal norms keep one order). Bound in order: enterprise, batch, office.
QString normTablesSql();
/// The rows of the batch for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows normTableRows(const DossierKey &dossier);

/// C3 the enterprise's code as stored, C4 its name in Unicode capitals; from row 9 one line per
/// norm (running number, SO_DM, MA_SP, NGAY_DK); the cursor ends on the row below the last line,
/// and the footer stands below the block's end, row 48 at least. `name` is TCVN3.
ReportSheet::Plan planNormTables(const ReportSheet::SourceRows &rows, const QString &code,
                                 const QString &name, const ThanhLyE_BC_MR::Footer &footer);

SettlementReport::Form formBCMR12();

// BCMR10 and BCMR11 ("BCMR10.xlsx")

/// The procedure of a mode: BCMR10 per raw material for 1, BCMR10A per declaration otherwise.
QString useProcedure(qint16 NPLorTK);

/// Price (L), duty rate (M) and exchange rate (N) of a line, and whether its duty formulas (O, P)
/// are written. A Null value leaves its cell as the template has it.
struct Pricing
{
    QVariant DGIA_TT;
    QVariant TS_XNK;
    QVariant TYGIA_VND;
    bool duties = false;
};

/// A line the first engine's summary covers takes its first summary row's price, rate and
/// exchange rate, with the duties, whatever the declaration's adjustments say. Otherwise the
/// exchange rate is the declaration's, and price and rate are those of the raw material's goods
/// line in the declaration's latest adjustment set, the duties only with such a line. Each
/// argument is Null when the batch has no such row.
Pricing pricing(const ReportSheet::SourceRow *summary, const ReportSheet::SourceRow *declaration,
                const ReportSheet::SourceRow *adjusted);

/// The rows a line looks up, each table read once for the batch; the first row of a key is the
/// one a line gets (BK03 rows in their order of entry, summary rows by STT, adjustment lines by
/// their line number).
class UseLookups
{
public:
    /// The batch's rows for the dossier's enterprise and office. Throws on a failure.
    static UseLookups read(const DossierKey &dossier);

    /// Adds a row of a table (pending: DNPLCHUATL; summary: DTLNPLSD_TH; declaration: DTOKHAIMD;
    /// adjusted: DHANGMDDC) unless its key has one already.
    void addPending(const ReportSheet::SourceRow &row);
    void addSummary(const ReportSheet::SourceRow &row);
    void addDeclaration(const ReportSheet::SourceRow &row);
    void addAdjusted(const ReportSheet::SourceRow &row);

    /// The row of a procedure line's key in each table, or null. Keys compare the declaration's
    /// number, type, year and office as separate values; a Null in a key matches nothing.
    const ReportSheet::SourceRow *pending(const ReportSheet::SourceRow &line) const;
    const ReportSheet::SourceRow *summary(const ReportSheet::SourceRow &line) const;
    const ReportSheet::SourceRow *declaration(const ReportSheet::SourceRow &line) const;
    const ReportSheet::SourceRow *adjusted(const ReportSheet::SourceRow &line) const;

private:
    QHash<QString, ReportSheet::SourceRow> m_pending;
    QHash<QString, ReportSheet::SourceRow> m_summary;
    QHash<QString, ReportSheet::SourceRow> m_declaration;
    QHash<QString, ReportSheet::SourceRow> m_adjusted;
};

/// From row 9 one row per procedure line in its order (A to P; O and P the duty formulas), the
/// totals row at the row after the last line (36 at least) with =SUM of O and P, then the note,
/// the date line and the signature titles. The cursor ends on the totals row.
ReportSheet::Plan planUse(const ReportSheet::SourceRows &rows, const UseLookups &lookups,
                          const ThanhLyE_BC_MR::Footer &footer);

SettlementReport::Form formBCMR10(qint16 NPLorTK);

} // namespace NormsUse
