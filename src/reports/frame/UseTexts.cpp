#include "UseTexts.h"

namespace SettlementReport {

using namespace ReportSheet;

namespace {

// A catalogue's key value as text, a Null apart from every text.
void appendCatalogueKey(QString &key, const QVariant &value)
{
    if (value.isNull()) {
        key += QLatin1Char('n');
        return;
    }
    key += QLatin1Char('s');
    key += value.toString();
}

// A number as both databases write it as text: a whole number in its digits, none for a Null.
QString exportNumberText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

// A text the catalogue lacks: Null, as the joined read gave it.
QVariant noText()
{
    return QVariant(QMetaType::fromType<QString>());
}

} // namespace

UseTexts::UseTexts(const Source &source)
    : m_source(source)
    , m_none{noText(), noText()}
{}

const UseTexts::Product &UseTexts::product(const QVariant &MA_DV, const QVariant &MA_HQ,
                                           const QVariant &MA_SP)
{
    if (MA_SP.isNull()) {
        return m_none;
    }
    // The rows of a report are of one enterprise and office.
    if (!m_last || MA_DV != m_lastEnterprise || MA_DV.isNull() != m_lastEnterprise.isNull()
        || MA_HQ != m_lastOffice || MA_HQ.isNull() != m_lastOffice.isNull()) {
        QString key;
        appendCatalogueKey(key, MA_DV);
        key += QLatin1Char('\x1f');
        appendCatalogueKey(key, MA_HQ);
        auto known = m_products.find(key);
        if (known == m_products.end()) {
            Products catalogue;
            const Fields f({QStringLiteral("MA_SP"), QStringLiteral("TEN_SP"), QStringLiteral("TEN_DVT")});
            for (const SourceRow &row :
                 m_source.details(QStringLiteral("BC929_03_SP"),
                                  {{QStringLiteral("@MA_DV"), MA_DV}, {QStringLiteral("@MA_HQ"), MA_HQ}})) {
                const QVariant code = f.value(row, 0);
                // A Null code joins no row.
                if (!code.isNull()) {
                    const QString text = code.toString();
                    const QString name = f.value(row, 1).toString() + QLatin1Char('/') + text;
                    const QVariant unit = f.value(row, 2);
                    catalogue.insert(text, Product{name, unit.isNull() ? noText() : unit});
                }
            }
            known = m_products.insert(key, std::move(catalogue));
        }
        m_lastEnterprise = MA_DV;
        m_lastOffice = MA_HQ;
        m_last = &*known;
    }
    const QString code = MA_SP.toString();
    auto found = m_last->constFind(code);
    if (found == m_last->constEnd()) {
        found = m_last->insert(code, Product{QString(QLatin1Char('/') + code), noText()});
    }
    return *found;
}

QVariant UseTexts::exportText(const QVariant &SOTKX, const QVariant &MA_LHX)
{
    if (!m_types) {
        m_types.emplace();
        const Fields f({QStringLiteral("MA_LH"), QStringLiteral("TEN_VT")});
        for (const SourceRow &row : m_source.details(QStringLiteral("BC929_03_LH"), {})) {
            const QVariant type = f.value(row, 0);
            if (!type.isNull()) {
                m_types->insert(type.toString(), QLatin1Char('/') + f.value(row, 1).toString());
            }
        }
    }
    static const QString kNoType = QStringLiteral("/");
    const QString &type = MA_LHX.isNull() ? kNoType : m_types->value(MA_LHX.toString(), kNoType);
    return QVariant(exportNumberText(SOTKX) + type);
}

} // namespace SettlementReport
