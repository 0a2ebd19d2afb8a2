#pragma once

#include "ThanhLyE_BC_DT.h"

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

/// The norm summary and the summaries of tax refunded or not collected of that set.
namespace ThanhLyE_BC_DT {

/// A norm line of a product: the raw material's code as stored, its catalogue name (Unicode),
/// DM_SD and TL_HH as stored (Null allowed).
struct NormLine
{
    QString material;
    QString materialName;
    QVariant norm;
    QVariant loss;
};

/// An exported product with its norm lines in the order they were entered.
struct NormProduct
{
    QString code;
    QString name; // Unicode
    QList<NormLine> lines;
};

struct NormSheet
{
    ReportSheet::Plan plan;
    QList<Shade> shades;
    /// The last row of the deepest block: the grid runs from A2 to L of it.
    int deepest = 2;
};

/// The norm including its loss, DM_SD * (1 + TL_HH / 100), unrounded; a missing loss counts 0
/// and a missing norm gives Null.
QVariant normWithLoss(const QVariant &DM_SD, const QVariant &TL_HH);

/// The products in bands from row 2: three four-column blocks side by side (A-D, E-H, I-L), each
/// its ordinal and "code (name)" on the band's header row and a row per norm line below; a band
/// is as deep as its deepest block and the next begins on the row under it.
NormSheet planNorms(const QList<NormProduct> &products);

/// The codes of the products on the taxed lines of the batch's BK02 declarations, as MA_SP, in
/// code order, for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows exportedProducts(const DossierKey &dossier);
/// Those products with their names and norm lines, read at once.
QList<NormProduct> normProducts(const ReportSheet::SourceRows &products, const DossierKey &dossier);

/// "BTHDINHMUC_SP.xls"; Empty with "Không có TK nào" when the batch exports no product.
SettlementReport::Outcome InBCTHDINHMUC_SP_E_DT(const DossierKey &dossier);

/// The declarations of the batch whose lines were used (LUONG_SD > 0), by registration date then
/// number, each with TONGTHUEHOAN, the four taxes of the used lines (a Null sum counting 0).
/// `ledger` groups also by office, enterprise and year and returns those columns too. Throws on
/// a failure.
ReportSheet::SourceRows refundRows(const DossierKey &dossier, bool ledger);

/// "number/type short name" of a summary row; `typeName` gives the short name of MA_LHN.
QString declarationLabel(const ReportSheet::SourceRow &row,
                         const std::function<QString(const QString &MA_LH)> &typeName);

/// The summary from row 8 (ordinal, label, date, tax) and the total row at the row under it but
/// never above 47, its sum rounded half to even.
ReportSheet::Plan planRefund(const ReportSheet::SourceRows &rows,
                             const std::function<QString(const QString &MA_LH)> &typeName);

/// The values of a declaration the ledger shows besides its tax, Null where there is none.
struct LedgerValues
{
    QVariant contract;   // SO_HD, text
    QVariant valueUsd;   // the lines' value over their rate
    QVariant initialTax; // T0
    QVariant taxAtStart; // T1
    QVariant stockValue; // the value of the stock entering the batch
    QVariant taxLeft;    // the tax left after the batch
};

/// The ledger values of every declaration of a batch read once, grouped by declaration: the
/// values the per-declaration look-ups give one by one.
class LedgerLookups
{
public:
    static LedgerLookups read(const DossierKey &dossier);
    /// The values of a summary row's declaration (SOTKN, MA_LHN, NAMDKN, MA_HQ).
    LedgerValues of(const ReportSheet::SourceRow &row) const;

    void set(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
             const LedgerValues &values);

private:
    static QString key(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &NAMDK,
                       const QVariant &MA_HQ);
    LedgerValues &at(const QString &key) { return m_values[key]; }
    QHash<QString, LedgerValues> m_values;
};

/// The ledger from row 6: ordinal, "label(date)", contract, value, T0, T0 - T1, T1 (0 when equal
/// to T0), stock value, this batch's tax, tax left; the total row under it but never above 30,
/// =SUM of each figure's column. An empty T0 or T1 leaves the cells computed from it empty.
ReportSheet::Plan planLedger(const ReportSheet::SourceRows &rows,
                             const std::function<QString(const QString &MA_LH)> &typeName,
                             const LedgerLookups &values);

/// "BCTT79_19_DT_THUE_HKT.xls" in print preview; Empty and silent without used lines.
SettlementReport::Outcome InBC_THU_HKT(const DossierKey &dossier);
/// "BangLKCTTKXN.xls" shown; Empty and silent without used lines.
SettlementReport::Outcome InBC_THU_HKT3(const DossierKey &dossier);

} // namespace ThanhLyE_BC_DT
