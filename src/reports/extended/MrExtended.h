#pragma once

#include "reports/frame/ReportSheet.h"
#include "reports/frame/SettlementReport.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

/// Machine report 05 and the extended reports BCMR11 and BCMR07 of a second-engine batch, each
/// written into one workbook at once.
namespace ThanhLyE_BC_MR {

/// The names a report shows, each asked by its code: a raw material's name (Unicode), its unit
/// and a declaration type's short name (both TCVN3, as stored); empty when unknown.
struct Names
{
    std::function<QString(const QVariant &MA_NPL)> material;
    std::function<QString(const QVariant &MA_NPL)> unit;
    std::function<QString(const QVariant &MA_LH)> type;
};

/// The names of the dossier's enterprise and office, each code asked once.
Names namesOf(const DossierKey &dossier);

/// The place of the date lines (the office's department without "TØnh", TCVN3) and the day.
struct Footer
{
    QString place;
    QDate day;
};
/// The footer of the dossier's office, dated today.
Footer footerOf(const DossierKey &dossier);

/// "<place>, ngµy D th¸ng M n¨m Y" (TCVN3).
QString dateLine(const Footer &footer);

/// Whether a footer's date line and signature hint keep the blanks they begin with (what
/// follows the "TØnh" taken from the place, the hint's indent) or are trimmed as any text.
enum class FooterBlanks { Trimmed, Kept };

/// Below the refund report's totals row `t`: the note, the date line in K (italic), the
/// preparer's and director's titles in C and L (bold). The cursor is set on `t` and the data
/// closed there.
void refundFooter(ReportSheet::Plan &plan, int t, const Footer &footer, FooterBlanks blanks);

/// Below the use report's totals row `t`: the note (italic), then merged over K to O the date
/// line, the director's title and the signature hint, the preparer's title in C. The cursor is
/// set on `t` and the data closed there.
void useFooter(ReportSheet::Plan &plan, int t, const Footer &footer, FooterBlanks blanks);

/// Below a list whose frame ends on `g`: the note on two rows (italic), then merged over D and
/// E the date line, the director's title and the signature hint, the preparer's title in B;
/// the date line and the hint keep their leading blanks.
void listFooter(ReportSheet::Plan &plan, int g, const Footer &footer);

// Machine report 05 ("BCMAY05.xls")

/// One row per raw material, import declaration and dates of the batch's stock lines
/// (ENPLNHAP_TL): the nine key columns, TON_DAU, the sums of the declaration's material in BK05,
/// BK04 and BK07 (LUONG_TX, LUONG_HUY, LUONG_NT, 0 when it has none) and TON, by MA_NPL, NGAY_DK,
/// SOTK. Each schedule is summed once for the batch. Bound in order: enterprise, batch, office,
/// then batch and enterprise for each schedule.
QString machine05Sql();
/// The rows of the batch for the dossier's enterprise and office. Throws on a failure.
ReportSheet::SourceRows machine05Rows(const DossierKey &dossier);

/// B3 the enterprise's name and code, B4 the batch; from row 9 one row per report row and a
/// "Céng:" row of =SUM per raw material (codes compared exactly), numbered per sheet. A
/// sub-total at or past the row limit sends the next material to row 9 of the next sheet, also
/// after the last one. `enterprise` and `code` as stored.
ReportSheet::Plan planMachine05(const ReportSheet::SourceRows &rows, qint32 LAN_TL, const QString &enterprise,
                                const QString &code, const Names &names);

SettlementReport::Form formBCMAY_05();
/// Empty with "Kh«ng cã npl nµo" when the batch has no stock line.
SettlementReport::Outcome BCMAY_05(const DossierKey &dossier);

// BCMR11 ("BCMR10.xls")

/// The tables the used-quantity statement reads: the batch's stock lines, the schedule of raw
/// materials not yet settled and the run's re-export, destruction and tax-paid deductions, the
/// program's own table names.
struct UsedTables
{
    QString stock = QStringLiteral("ENPLNHAP_TL");
    QString pending = QStringLiteral("DNPLCHUATL");
    QString reExported = QStringLiteral("ETLNPLTX_CT");
    QString destroyed = QStringLiteral("ETLNPLXH_CT");
    QString taxPaid = QStringLiteral("ETLNPLNT_CT");
};

/// One row per raw material, import declaration and dates of `tables.stock`: the nine key
/// columns, TON_DAU and TON summed, the largest DGIA_TT, TS_XNK and TYGIA_VND, LUONG_CTL (the
/// declaration's material in `tables.pending`, 0 when none) and LUONG_TRU (what the run's
/// deductions took off those lines, 0 when none), by SOTK (then NAMDK, MA_LH, MA_HQ, MA_NPL,
/// NGAY_DK, NGAY_THN_THX). Bound in order: enterprise, batch, office, then batch and enterprise
/// for the schedule and each deduction table.
QString usedByDeclarationSql(const UsedTables &tables);
ReportSheet::SourceRows usedByDeclarationRows(const DossierKey &dossier, const UsedTables &tables = {});

/// From row 9 one row per report row (J the quantity used in production, TON_DAU less TON and
/// LUONG_TRU; O and P the duty formulas), the totals row at the row after the last (36 at least)
/// with =SUM of O and P, then the note, the date line and the signature titles. The cursor ends
/// on the totals row.
ReportSheet::Plan planUsedByDeclaration(const ReportSheet::SourceRows &rows, const Names &names,
                                        const Footer &footer);

SettlementReport::Form formBCMR10();
/// Empty with "Kh«ng cã tê khai nµo" when the batch has no stock line.
SettlementReport::Outcome InBCMR10_V2(const DossierKey &dossier);

// BCMR07 ("BCMR07A.xls")

/// A declaration's tax of the batch T split into the refunded part R, at most the tax paid, and
/// the part not collected U.
struct TaxSplit
{
    std::optional<double> refunded; // none without tax paid
    double uncollected = 0;
};
TaxSplit splitTax(double T, std::optional<double> paid);

/// One row per tax result (ETHUE_TL) of the batch with its declaration's header (the current
/// version, PhienBan_TK "CT" or Null): the result's key and taxes, TYGIA_VND, Ma_NT, TYGIA_USD,
/// Ngay_DK, SO_HD, NGAY_HD, and THUE_HOAN the declaration's tax paid in BK09 (Null when none),
/// by SOTK, NAMDK (then MA_LH, MA_HQ). Bound in order: batch, enterprise, then enterprise,
/// batch, office and the version mark "CT".
QString refundSql();
ReportSheet::SourceRows refundRows(const DossierKey &dossier);

/// From row 9 one row per declaration with its refunded block (G to K, with tax paid) and its
/// block not collected (L to P, when above 0), the totals row at the row after the last (42 at
/// least), then the note, the date line and the signature titles. The cursor ends on the totals
/// row.
ReportSheet::Plan planRefund(const ReportSheet::SourceRows &rows, const Names &names, const Footer &footer);

SettlementReport::Form formBCMR07A();
/// Empty with "Kh«ng cã tê khai hoµn thuÕ nµo" when the batch has no tax result.
SettlementReport::Outcome InBCMR7_V2(const DossierKey &dossier);

} // namespace ThanhLyE_BC_MR
