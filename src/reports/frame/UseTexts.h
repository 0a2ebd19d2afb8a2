#pragma once

#include "SettlementReport.h"

#include <QHash>

#include <optional>

namespace SettlementReport {

/// The texts of a narrower product read's rows (BC929_03_SUB and the reads built on it) as
/// BC01_SUBREPORT joins them: TEN_MA_SP, the product's name (empty when it has none), "/" and its
/// code; DVT_SP, its unit; SO_LH_TKX, the export's number, "/" and its type's short name (empty
/// for a type the catalogue lacks). A product code that is Null gives Null texts. The products of
/// each enterprise and office (BC929_03_SP) and the types (BC929_03_LH) are asked through the
/// source once.
class UseTexts
{
public:
    explicit UseTexts(const Source &source);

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
    const Source &m_source;
    // By enterprise and office, then by code; a code the catalogue lacks is kept when first met.
    QHash<QString, Products> m_products;
    QVariant m_lastEnterprise;
    QVariant m_lastOffice;
    Products *m_last = nullptr;
    // "/" and the short name by type, read on the first export.
    std::optional<QHash<QString, QString>> m_types;
    Product m_none;
};

} // namespace SettlementReport
