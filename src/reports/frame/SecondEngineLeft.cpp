// The stock and the tax left after a batch on the second engine's results.
#include "SecondEngineLeft.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "common/core/ProgramConnections.h"
#include "common/core/ValueText.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace ThanhLyE_BC {

double GetLuongTonTX(const DossierKey &dossier, const QString &MA_NPL)
{
    try {
        return luongTonTXByMaterial(dossier).value(MA_NPL);
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, QStringLiteral("Module:ThanhLyE_BC\\Sub:GetLuongTonTX()\\"));
    }
    return 0;
}

QHash<QString, double> luongTonTXByMaterial(const DossierKey &dossier)
{
    Connection &c = gConn();
    const QVariantList key{dossier.enterprise, dossier.office, dossier.number};
    const QString reexport = QStringLiteral("TX");
    const auto rows = [&c](const QString &sql, const QVariantList &params) {
        std::optional<QSqlQuery> q = c.select(sql, params);
        if (!q) {
            throw c.lastError(QStringLiteral("ETLNPLSD"));
        }
        return std::move(*q);
    };
    const QString where = QStringLiteral(" FROM ETLNPLSD WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? ");
    // The same rules as GetLuongTonTX, each read in one pass over the batch.
    QSet<QString> usedByProducts;
    QSqlQuery used = rows(
        QStringLiteral("SELECT DISTINCT MA_NPL") + where + QStringLiteral("AND MA_SP IS NOT NULL"), key);
    while (used.next()) {
        usedByProducts.insert(used.value(0).toString());
    }
    QSet<QPair<QString, qint64>> otherNotes;
    QSqlQuery other
        = rows(QStringLiteral("SELECT DISTINCT MA_NPL, SOTKN") + where
                   + QStringLiteral("AND GHI_CHU <> ? AND MA_SP IS NOT NULL AND SOTKN IS NOT NULL"),
               key + QVariantList{reexport});
    while (other.next()) {
        otherNotes.insert({other.value(0).toString(), other.value(1).toLongLong()});
    }
    QHash<QString, double> left;
    QSqlQuery least = rows(QStringLiteral("SELECT MA_NPL, SOTKN, MIN(TON)") + where
                               + QStringLiteral("AND GHI_CHU = ? GROUP BY MA_NPL, SOTKN"),
                           key + QVariantList{reexport});
    while (least.next()) {
        const QString material = least.value(0).toString();
        if (!usedByProducts.contains(material) || least.value(2).isNull()
            || (!least.value(1).isNull() && otherNotes.contains({material, least.value(1).toLongLong()}))) {
            continue;
        }
        left[material] += least.value(2).toDouble();
    }
    return left;
}

void ReexportedStock::add(const QVariant &MA_NPL, const QVariant &SOTKN, const QVariant &GHI_CHU,
                          bool withProduct, const QVariant &TON)
{
    const QString material = MA_NPL.toString();
    // A material's rows come together: it is looked up once for them.
    if (withProduct && (m_usedByProducts.isEmpty() || material != m_lastUsed)) {
        m_usedByProducts.insert(material);
        m_lastUsed = material;
    }
    // A row without a note is neither a re-export nor another use, as no comparison holds on Null.
    if (GHI_CHU.isNull()) {
        return;
    }
    const bool reexport = GHI_CHU.toString() == QLatin1String("TX");
    if (!reexport) {
        if (withProduct && !SOTKN.isNull()) {
            m_otherNotes.insert({material, SOTKN.toLongLong()});
        }
        return;
    }
    const std::optional<qint64> number
        = SOTKN.isNull() ? std::nullopt : std::optional<qint64>(SOTKN.toLongLong());
    if (m_least.empty() || m_least.back().material != material || m_least.back().number != number) {
        m_least.push_back({material, number, std::nullopt});
    }
    Least &least = m_least.back();
    if (!TON.isNull() && (!least.stock || TON.toDouble() < *least.stock)) {
        least.stock = TON.toDouble();
    }
}

QHash<QString, double> ReexportedStock::byMaterial() const
{
    QHash<QString, double> left;
    for (const Least &l : m_least) {
        if (!m_usedByProducts.contains(l.material) || !l.stock
            || (l.number && m_otherNotes.contains({l.material, *l.number}))) {
            continue;
        }
        left[l.material] += *l.stock;
    }
    return left;
}

QString GetThueTonTKN(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                      const DossierKey &dossier)
{
    Connection &c = gConn();
    try {
        std::optional<QSqlQuery> q
            = c.select(QStringLiteral("SELECT THUE_TONG_TON FROM ETHUE_TL WHERE LAN_TL = ? "
                                      "AND MA_DV = ? AND SOTK = ? AND MA_LH = ? "
                                      "AND NAMDK = ? AND MA_HQ = ?"),
                       {dossier.number, dossier.enterprise, SOTK, MA_LH, NAMDK, MA_HQ});
        if (!q) {
            throw c.lastError(QStringLiteral("ETHUE_TL"));
        }
        if (!q->next()) {
            return {};
        }
        const QVariant value = q->value(0);
        if (value.isNull()) {
            throw Error(94, QStringLiteral("ETHUE_TL"), QStringLiteral("Invalid use of Null"));
        }
        return checkNull(value.toDouble());
    } catch (const Error &error) {
        SetMouseDefault();
        ReportError(error, QStringLiteral("Module:ThanhLyE_BC\\Sub:GetThueTonTKN()\\"));
    }
    return {};
}

QString thueTonKey(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ)
{
    return QStringList{QString::number(SOTK), MA_LH, QString::number(NAMDK), MA_HQ}.join(QChar(0x1f));
}

QHash<QString, std::optional<QString>> thueTonTKNByDeclaration(const DossierKey &dossier)
{
    Connection &c = gConn();
    // Rows with a Null key part never match a look-up's bound values; the first row of a key is
    // the one the look-up finds.
    std::optional<QSqlQuery> q = c.select(
        QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ, THUE_TONG_TON FROM ETHUE_TL WHERE LAN_TL = ? "
                       "AND MA_DV = ? AND SOTK IS NOT NULL AND MA_LH IS NOT NULL AND NAMDK IS NOT NULL "
                       "AND MA_HQ IS NOT NULL ORDER BY ETHUE_TLID"),
        {dossier.number, dossier.enterprise});
    if (!q) {
        throw c.lastError(QStringLiteral("ETHUE_TL"));
    }
    QHash<QString, std::optional<QString>> left;
    while (q->next()) {
        const QString key = thueTonKey(q->value(0).toInt(), q->value(1).toString(), q->value(2).toInt(),
                                       q->value(3).toString());
        if (left.contains(key)) {
            continue;
        }
        const QVariant value = q->value(4);
        left.insert(key, value.isNull() ? std::nullopt : std::optional<QString>(checkNull(value.toDouble())));
    }
    return left;
}

} // namespace ThanhLyE_BC
