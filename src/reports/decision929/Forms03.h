#pragma once

#include "reports/frame/SettlementReport.h"

/// Forms 03, 03B and 03B1 of decision 929: for each raw material of each import declaration of
/// the batch (BC01, rows without an imported quantity left out), the exported products whose
/// settlement used it (BC01_SUBREPORT), on the template "BCQD929_03" from row 11. The material's
/// columns A to G are merged over its product rows.
///
/// 03B and 03B1 take the rows in sections of one raw material (BC01's order, the names compared
/// exactly), each closed by a totals row; a sheet filled past the row limit goes on at row 11 of
/// the next after a totals row. Column L is the exported quantity, or with `bySoldQuantity` the
/// quantity the used raw material makes by the norm and its loss; Q is what is left.
namespace ThanhLyBC929 {

/// Form 03, in print preview.
SettlementReport::Outcome InBC929_03(const DossierKey &dossier);
/// Form 03B: the section's imported and used quantities summed and their difference; the
/// workbook shown without preview.
SettlementReport::Outcome InBC929_03B(const DossierKey &dossier, bool bySoldQuantity);
/// Form 03B1: the section's imported quantity summed and the quantity left after its last
/// export carried down; the workbook shown without preview.
SettlementReport::Outcome InBC929_03B1(const DossierKey &dossier, bool bySoldQuantity);
/// The same for batch `LAN_TL` of the current enterprise and office.
SettlementReport::Outcome InBC929_03B1(qint32 LAN_TL, bool bySoldQuantity);

/// The rows of form 03.
ReportSheet::Plan planForm03(const SettlementReport::Source &source);

enum class SectionTotals {
    ImportedLessUsed, // 03B
    LastLeft,         // 03B1
};
/// The rows of forms 03B and 03B1.
ReportSheet::Plan planForm03B(const SettlementReport::Source &source, bool bySoldQuantity,
                              SectionTotals totals);

/// The product quantity that `used` of the raw material makes: used / (norm x (1 + loss/100)),
/// 0 when the norm is no number or 0. `norm` and `loss` as the sub-report gives them.
double productQuantity(double used, const QVariant &norm, const QVariant &loss);

} // namespace ThanhLyBC929
