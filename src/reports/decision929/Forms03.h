#pragma once

#include "reports/frame/SettlementReport.h"

#include <QHash>

#include <optional>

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

/// The texts of the narrower read's product rows (BC929_03_SUB) as BC01_SUBREPORT gives them:
/// TEN_MA_SP, the product's name (empty when it has none), "/" and its code; DVT_SP, its unit;
/// SO_LH_TKX, the export's number, "/" and its type's short name (empty for a type the catalogue
/// lacks). A product code that is Null gives Null texts. The products of each enterprise and
/// office (BC929_03_SP) and the types (BC929_03_LH) are asked through the source once.
class UseTexts
{
public:
    explicit UseTexts(const SettlementReport::Source &source);

    struct Product
    {
        QVariant TEN_MA_SP;
        QVariant DVT_SP;
    };
    /// Product MA_SP of the enterprise and office.
    const Product &product(const QVariant &MA_DV, const QVariant &MA_HQ, const QVariant &MA_SP);
    /// SO_LH_TKX of export number SOTKX of type MA_LHX.
    QVariant exportText(const QVariant &SOTKX, const QVariant &MA_LHX);

private:
    using Products = QHash<QString, Product>;
    const SettlementReport::Source &m_source;
    // By enterprise and office, then by code; a code the catalogue lacks is kept when first met.
    QHash<QString, Products> m_products;
    QVariant m_lastEnterprise;
    QVariant m_lastOffice;
    Products *m_last = nullptr;
    // "/" and the short name by type, read on the first export.
    std::optional<QHash<QString, QString>> m_types;
    Product m_none;
};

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
