#include "RawMaterials.h"

#include "common/ErrorReport.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "reports/frame/ReportSheet.h"

#include <functional>
#include <limits>
#include <utility>

namespace {

QString location(const char *member)
{
    return QStringLiteral("Class:ThanhLyBCTT59\\Sub:") + QLatin1String(member) + QStringLiteral("()\\");
}

Error nullValue(const char *column)
{
    return Error(94, QStringLiteral("ThanhLyBCTT59"),
                 QStringLiteral("Invalid use of Null: ") + QLatin1String(column));
}

// The first row's Luong; no row or a Null gives 0.
double quantity(const char *member, const QString &sql, const QVariantList &params)
{
    try {
        const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
        if (rows->eof()) {
            return 0;
        }
        const QVariant value = rows->value(QStringLiteral("Luong"));
        if (value.isNull()) {
            return 0;
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok) {
            throw Error(13, QStringLiteral("ThanhLyBCTT59"), QStringLiteral("Type mismatch: Luong"));
        }
        return number;
    } catch (...) {
        ReportCurrentError(location(member));
    }
    return 0;
}

// The first row's column as stored; no row gives the empty text, a Null is a failure.
QString name(const char *member, const char *column, const QString &sql, const DossierKey &dossier,
             const QString &code)
{
    try {
        const RecordsetPtr rows = Recordset::open(gConn(), sql, {code, dossier.office, dossier.enterprise});
        if (rows->eof()) {
            return {};
        }
        const QVariant value = rows->value(QLatin1String(column));
        if (value.isNull()) {
            throw nullValue(column);
        }
        return value.toString();
    } catch (...) {
        ReportCurrentError(location(member));
    }
    return {};
}

// Inspected lines of the office's declaration of the dossier's enterprise only: the same number,
// type and year may belong to another office or enterprise in one database.
const QString kLines = QStringLiteral(
    "FROM DHANGMDKH H INNER JOIN DTOKHAIMD T ON T._DToKhaiMDID = H._DToKhaiMDID "
    "WHERE H.SOTK = ? AND H.MA_LH = ? AND H.NAMDK = ? AND H.MA_HQ = ? AND T.MA_DV = ? AND H.MA_NPL_SP = ?");

} // namespace

namespace ThanhLyBCTT59 {

double GetLuongNPLNhap(const DossierKey &dossier, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                       const QString &MA_HQ, const QString &MA_NPL)
{
    return quantity("GetLuongNPLNhap",
                    QStringLiteral("SELECT SUM(H.LUONG) AS Luong ") + kLines
                        + QStringLiteral(" GROUP BY H.MA_NPL_SP"),
                    {SOTK, MA_LH, NAMDK, MA_HQ, dossier.enterprise, MA_NPL});
}

double GetLuongNPLNhapMaphu(const DossierKey &dossier, qint32 SOTK, const QString &MA_LH, qint32 NAMDK,
                            const QString &MA_HQ, const QString &MA_NPL, const QString &MA_PHU)
{
    return quantity("GetLuongNPLNhapMaphu",
                    QStringLiteral("SELECT H.LUONG AS Luong ") + kLines
                        + QStringLiteral(" AND H.MA_PHU = ? ORDER BY H.DHangMDKHID"),
                    {SOTK, MA_LH, NAMDK, MA_HQ, dossier.enterprise, MA_NPL, MA_PHU});
}

QString GetTenNPLByMa(const DossierKey &dossier, const QString &MA_NPL)
{
    return name(
        "GetTenNPLByMa", "TEN_NPL",
        QStringLiteral("SELECT TEN_NPL1 AS TEN_NPL FROM SNPL WHERE MA_NPL = ? AND MA_HQ = ? AND MA_DV = ?"),
        dossier, MA_NPL);
}

QString GetTenDVTNPL(const DossierKey &dossier, const QString &MA_NPL)
{
    return name("GetTenDVTNPL", "TEN_DVT",
                QStringLiteral("SELECT D.TEN_DVT FROM SNPL N INNER JOIN SDVT D ON D.MA_DVT = N.MA_DVT "
                               "WHERE N.MA_NPL = ? AND N.MA_HQ = ? AND N.MA_DV = ?"),
                dossier, MA_NPL);
}

} // namespace ThanhLyBCTT59

RawMaterialLookup::RawMaterialLookup(DossierKey dossier)
    : m_dossier(std::move(dossier))
{}

QString RawMaterialLookup::name(const QString &MA_NPL)
{
    auto found = m_names.constFind(MA_NPL);
    return found != m_names.constEnd()
               ? *found
               : *m_names.insert(MA_NPL, ThanhLyBCTT59::GetTenNPLByMa(m_dossier, MA_NPL));
}

QString RawMaterialLookup::unit(const QString &MA_NPL)
{
    auto found = m_units.constFind(MA_NPL);
    return found != m_units.constEnd()
               ? *found
               : *m_units.insert(MA_NPL, ThanhLyBCTT59::GetTenDVTNPL(m_dossier, MA_NPL));
}

double RawMaterialLookup::inspected(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                                    const QString &MA_NPL)
{
    const InspectedKey key{SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL};
    auto found = m_quantities.constFind(key);
    if (found != m_quantities.constEnd()) {
        return *found;
    }
    // A code given as Null matches no line, which the statement of one look-up says best.
    const bool keyed = !MA_LH.isNull() && !MA_HQ.isNull() && !MA_NPL.isNull();
    const auto held = [this, &key] {
        const auto sum = m_quantities.constFind(key);
        return sum != m_quantities.constEnd() ? *sum : 0;
    };
    if (keyed && m_allInspected) {
        return held();
    }
    if (keyed && ++m_lookUps > kLookUpsBeforeAll) {
        if (!m_batchRead) {
            readBatchInspected();
        }
        if (m_batchDeclarations.contains({key.SOTK, key.MA_LH, key.NAMDK, key.MA_HQ})) {
            return held();
        }
        // A declaration the batch does not name: one statement each, then every sum at once.
        if (++m_outsideBatch > kLookUpsBeforeAll && readAllInspected()) {
            return held();
        }
    }
    return *m_quantities.insert(key,
                                ThanhLyBCTT59::GetLuongNPLNhap(m_dossier, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL));
}

namespace {

// The line sums as GetLuongNPLNhap gives them, grouped as its statement groups them; `from` joins
// the lines (alias H) to their declarations (alias T), whose enterprise is the first parameter.
void eachSum(const QString &from, const QVariantList &params,
             const std::function<void(const RowReader &)> &row)
{
    ReportSheet::eachRow(
        gConn(),
        QStringLiteral("SELECT H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ, H.MA_NPL_SP, SUM(H.LUONG) AS Luong ") + from
            + QStringLiteral(" AND H.SOTK IS NOT NULL AND H.MA_LH IS NOT NULL AND H.NAMDK IS NOT "
                             "NULL AND H.MA_HQ IS NOT NULL AND H.MA_NPL_SP IS NOT NULL GROUP BY "
                             "H.SOTK, H.MA_LH, H.NAMDK, H.MA_HQ, H.MA_NPL_SP"),
        params, QStringLiteral("Reading the inspected lines"), row);
}

RawMaterialLookup::InspectedKey keyOf(const RowReader &row)
{
    return {row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toLongLong(),
            row.value(3).toString(), row.value(4).toString()};
}

double sumOf(const RowReader &row)
{
    const QVariant &quantity = row.value(5);
    return quantity.isNull() ? 0 : quantity.toDouble();
}

} // namespace

// The line sums of the declarations the batch's stock and its re-exports of the office's imports
// name. A declaration counts as read only by the values its lines were read with: every line
// holding those values was joined alike, so its sums are whole; one asked otherwise (without a
// line, another enterprise's, or a number or text the batch's rows hold differently) still goes
// to its own statement.
void RawMaterialLookup::readBatchInspected()
{
    m_batchRead = true;
    try {
        QHash<InspectedKey, double> read;
        QSet<Declaration> declarations;
        eachSum(QStringLiteral(
                    "FROM (SELECT SOTK, MA_LH, NAMDK, MA_HQ FROM DNPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? "
                    "AND LAN_TL = ? UNION SELECT SOTKN, MA_LHN, NAMDKN, MA_HQN FROM DTLNPLTX WHERE MA_DV = ? "
                    "AND MA_HQN = ? AND LAN_TL = ?) K INNER JOIN DHANGMDKH H ON H.SOTK = K.SOTK AND "
                    "H.MA_LH = K.MA_LH AND H.NAMDK = K.NAMDK AND H.MA_HQ = K.MA_HQ INNER JOIN DTOKHAIMD T "
                    "ON T._DToKhaiMDID = H._DToKhaiMDID WHERE T.MA_DV = ?"),
                {m_dossier.enterprise, m_dossier.office, m_dossier.number, m_dossier.enterprise,
                 m_dossier.office, m_dossier.number, m_dossier.enterprise},
                [&](const RowReader &row) {
                    const InspectedKey key = keyOf(row);
                    declarations.insert({key.SOTK, key.MA_LH, key.NAMDK, key.MA_HQ});
                    read.insert(key, sumOf(row));
                });
        read.insert(m_quantities);
        m_quantities = std::move(read);
        m_batchDeclarations = std::move(declarations);
    } catch (...) {
        ReportCurrentError(location("GetLuongNPLNhap"));
    }
}

// Every line sum GetLuongNPLNhap gives for the dossier's enterprise, in one statement; false, with
// the failure reported, when it cannot be read (the look-ups then go on one by one).
bool RawMaterialLookup::readAllInspected()
{
    try {
        // Read forward: an enterprise's lines of every year, held once as sums only.
        QHash<InspectedKey, double> all;
        eachSum(QStringLiteral("FROM DHANGMDKH H INNER JOIN DTOKHAIMD T ON T._DToKhaiMDID = H._DToKhaiMDID "
                               "WHERE T.MA_DV = ?"),
                {m_dossier.enterprise}, [&all](const RowReader &row) { all.insert(keyOf(row), sumOf(row)); });
        all.insert(m_quantities);
        m_quantities = std::move(all);
        m_allInspected = true;
        return true;
    } catch (...) {
        ReportCurrentError(location("GetLuongNPLNhap"));
        m_outsideBatch = std::numeric_limits<int>::min();
        return false;
    }
}
