// The allocation rows of the stock forms on the second engine's results, with their names.
#include "AllocationRows.h"

#include "common/ErrorReport.h"
#include "common/NameLookups.h"
#include "common/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "reports/circular59/ProductNames.h"
#include "reports/circular59/Tt59Cells.h"

namespace AllocationRows {

using namespace ReportSheet;

namespace {

const QString kBatch = QStringLiteral("LAN_TL = ? AND MA_DV = ? AND MA_HQ = ?");

// A line: the sub-codes' largest quantities summed; the inspected quantity of the enterprise's
// declaration beside it.
const QString kLines = QStringLiteral(
    "SELECT MAX(A.STT) AS STT, A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTKN, A.MA_LHN, A.MA_HQ, A.NAMDKN, "
    "A.NGAY_DKN, A.NGAY_THN, SUM(A.NHAP) AS NHAP FROM (SELECT MAX(STT) AS STT, MA_DV, LAN_TL, MA_NPL, "
    "MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN, MAX(NHAP) AS NHAP FROM ETLNPLSD WHERE %1 "
    "GROUP BY MA_DV, LAN_TL, MA_NPL, MA_PHU, SOTKN, MA_LHN, MA_HQ, NAMDKN, NGAY_DKN, NGAY_THN) A "
    "GROUP BY A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTKN, A.MA_LHN, A.MA_HQ, A.NAMDKN, A.NGAY_DKN, A.NGAY_THN");

const QString kExports = QStringLiteral(
    "SELECT MAX(STT) AS STT, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, MA_SP, SOTKX, MA_LHX, MA_HQX, NAMDKX, "
    "NGAY_DKX, NGAY_THX, MAX(LUONG_SP) AS LUONG_SP, SUM(LUONG_SD) AS LUONG_SD, MAX(DM_CHUNG) AS DM_CHUNG, "
    "MAX(TON) AS TON FROM ETLNPLSD WHERE %1%2 GROUP BY MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, MA_SP, SOTKX, "
    "MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX");

const QStringList kLineKey{QStringLiteral("STT"),      QStringLiteral("MA_NPL"),  QStringLiteral("SOTKN"),
                           QStringLiteral("MA_LHN"),   QStringLiteral("MA_HQ"),   QStringLiteral("NAMDKN"),
                           QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN")};

QString cached(QHash<QString, QString> &known, const QVariant &code,
               const std::function<QString(const QString &)> &lookup)
{
    const QString key = code.toString().trimmed();
    auto found = known.constFind(key);
    return found != known.constEnd() ? *found : *known.insert(key, lookup(key));
}

} // namespace

SourceRows read(const DossierKey &dossier, const Query &query)
{
    const QVariantList key{dossier.number, dossier.enterprise, dossier.office};
    // A part reads the rows of its raw materials alone: a line of the part has a row numbered in
    // it, and every row of its raw material is read, so its sums and exports stay whole.
    QString scope = kBatch;
    QVariantList rowParams = key;
    if (query.part) {
        scope += QStringLiteral(" AND (MA_NPL IN (SELECT MA_NPL FROM ETLNPLSD WHERE ") + kBatch
                 + QStringLiteral(" AND STT >= ? AND STT <= ?) OR MA_NPL IS NULL)");
        rowParams << key << query.part->from << query.part->to;
    }
    QVariantList params = rowParams;
    QString lines = kLines.arg(scope);
    if (query.part) {
        lines += QStringLiteral(" HAVING MAX(A.STT) >= ? AND MAX(A.STT) <= ?");
        params << query.part->from << query.part->to;
    }
    params += rowParams;
    QString exports = kExports.arg(
        scope, query.leaveOutNegative ? QStringLiteral(" AND (GHI_CHU IS NULL OR GHI_CHU <> ?)") : QString());
    if (query.leaveOutNegative) {
        params << QStringLiteral("ORIM_NPL_AM");
    }
    params << dossier.enterprise;
    const QString sql
        = QStringLiteral(
              "SELECT L.STT, L.MA_DV, L.LAN_TL, L.MA_NPL, L.SOTKN, L.MA_LHN, L.MA_HQ, L.NAMDKN, L.NGAY_DKN, "
              "L.NGAY_THN, L.NHAP, (SELECT SUM(H.LUONG) FROM DHANGMDKH H INNER JOIN DTOKHAIMD T "
              "ON T._DToKhaiMDID = H._DToKhaiMDID WHERE H.SOTK = L.SOTKN AND H.MA_LH = L.MA_LHN "
              "AND H.NAMDK = L.NAMDKN AND H.MA_HQ = L.MA_HQ AND T.MA_DV = ? AND H.MA_NPL_SP = L.MA_NPL) "
              "AS LUONG_KH, E.MA_NPL AS X_NPL, E.STT AS X_STT, E.MA_SP, E.SOTKX, E.MA_LHX, E.MA_HQX, "
              "E.NAMDKX, E.NGAY_DKX, E.NGAY_THX, E.LUONG_SP, E.LUONG_SD, E.DM_CHUNG, E.TON FROM (")
          + lines + QStringLiteral(") L LEFT JOIN (") + exports
          + QStringLiteral(") E ON E.MA_NPL = L.MA_NPL AND E.SOTKN = L.SOTKN AND E.MA_LHN = L.MA_LHN "
                           "AND E.MA_HQ = L.MA_HQ AND E.NAMDKN = L.NAMDKN ORDER BY ")
          + (query.byMaterial ? QStringLiteral("L.MA_NPL, ") : QString())
          + QStringLiteral("L.STT, L.MA_NPL, L.SOTKN, L.MA_LHN, L.NAMDKN, L.NGAY_DKN, L.NGAY_THN, E.STT, "
                           "E.MA_SP, E.SOTKX, E.MA_LHX, E.NAMDKX");
    // The enterprise of the inspected lines comes first in the statement.
    params.prepend(params.takeLast());
    const RecordsetPtr rows = Recordset::open(gConn(), sql, params);
    return readAll(*rows);
}

bool sameLine(const SourceRow &a, const SourceRow &b)
{
    return sameKey(a, b, kLineKey);
}

bool hasExport(const SourceRow &row)
{
    return !row.isNull(QStringLiteral("X_NPL"));
}

void Names::loadMaterials()
{
    m_materialsRead = true;
    try {
        const RecordsetPtr rows = Recordset::open(
            gConn(),
            QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.Ten_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN SDVT D "
                           "ON D.MA_DVT = N.MA_DVT WHERE N.MA_HQ = ? AND N.MA_DV = ?"),
            {m_dossier.office, m_dossier.enterprise});
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QString code = rows->value(0).toString().trimmed();
            const QString unicode = rows->value(1).toString();
            // A name not yet kept in Unicode is shown from the stored one.
            m_materials.insert(code, unicode.trimmed().isEmpty() ? Tcvn3::toUnicode(rows->value(2).toString())
                                                                 : unicode);
            m_materialUnits.insert(code, rows->value(3).toString());
        }
    } catch (...) {
        ReportCurrentError(QStringLiteral("Class:ThanhLyBCTT59\\Sub:GetTenNPLByMa()\\"));
    }
}

QString Names::material(const QVariant &MA_NPL)
{
    if (!m_materialsRead) {
        loadMaterials();
    }
    return m_materials.value(MA_NPL.toString().trimmed());
}

QString Names::materialUnit(const QVariant &MA_NPL)
{
    if (!m_materialsRead) {
        loadMaterials();
    }
    return m_materialUnits.value(MA_NPL.toString().trimmed());
}

QString Names::product(const QVariant &MA_SP)
{
    return cached(m_products, MA_SP,
                  [this](const QString &code) { return ThanhLyBCTT59::GetTenSPByMa(m_dossier, code); });
}

QString Names::productUnit(const QVariant &MA_SP)
{
    return cached(m_productUnits, MA_SP,
                  [this](const QString &code) { return ThanhLyBCTT59::GetTenDVTSP(m_dossier, code); });
}

QString Names::type(const QVariant &MA_LH)
{
    return cached(m_types, MA_LH, &GetTenVTLHByMa);
}

QString Cells::declaration(const SourceRow &row, const char *number, const char *type, const char *date)
{
    return ThanhLyBCTT59::Cells::declaration(row.value(QLatin1String(number)),
                                             m_names.type(row.value(QLatin1String(type))),
                                             QStringLiteral(" "), row.value(QLatin1String(date)));
}

QString Cells::material(const QVariant &MA_NPL)
{
    return m_names.material(MA_NPL) + QLatin1Char('/')
           + Tcvn3::toUnicode(ThanhLyBCTT59::Cells::plain(MA_NPL));
}

void Cells::line(int r, int n, const SourceRow &line)
{
    using namespace ThanhLyBCTT59::Cells;
    const QVariant code = line.value(QStringLiteral("MA_NPL"));
    m_plan.put(r, "A", n);
    m_plan.put(r, "B", material(code)).unicode = true;
    m_plan.put(r, "C", declaration(line, "SOTKN", "MA_LHN", "NGAY_DKN"));
    m_plan.put(r, "D", day(line.value(QStringLiteral("NGAY_THN"))));
    m_plan.put(r, "E", line.number(QStringLiteral("LUONG_KH")));
    m_plan.put(r, "F", number(line.value(QStringLiteral("NHAP"))));
    m_plan.put(r, "G", m_names.materialUnit(code));
}

void Cells::exportGroup(int x, const SourceRow &e,
                        const std::function<Figures(const QString &product)> &figures)
{
    using namespace ThanhLyBCTT59::Cells;
    const QString product = plain(e.value(QStringLiteral("MA_SP")));
    if (!product.isEmpty()) {
        m_plan.put(x, "H", QString(m_names.product(product) + QLatin1Char('/') + Tcvn3::toUnicode(product)))
            .unicode
            = true;
        if (!e.isNull(QStringLiteral("MA_LHX"))) {
            m_plan.put(x, "I", declaration(e, "SOTKX", "MA_LHX", "NGAY_DKX"));
        }
        m_plan.put(x, "J", day(e.value(QStringLiteral("NGAY_THX"))));
        const Figures given = figures(product);
        if (given.quantity) {
            m_plan.put(x, "K", *given.quantity);
        }
        m_plan.put(x, "L", m_names.productUnit(product));
        m_plan.put(x, "M", given.norm);
        m_plan.put(x, "N", given.used);
    } else {
        if (!e.isNull(QStringLiteral("SOTKX"))) {
            m_plan.put(x, "O", declaration(e, "SOTKX", "MA_LHX", "NGAY_DKX"));
        }
        m_plan.put(x, "P", number(e.value(QStringLiteral("LUONG_SD"))));
    }
}

void Cells::total(int r, int g, const QString &MA_NPL, double stock)
{
    m_plan.merge(r, columnNumber(QStringLiteral("B")), r, columnNumber(QStringLiteral("E")));
    Cell &b = m_plan.put(r, "B",
                         QString(Tcvn3::toUnicode(QStringLiteral("T\u00e6ng c\u00e9ng:"))
                                 + m_names.material(MA_NPL) + QLatin1Char('/')
                                 + Tcvn3::toUnicode(MA_NPL.trimmed())));
    b.unicode = true;
    b.bold = true;
    b.horizontal = Align::Right;
    m_plan.formula(r, "F", QStringLiteral("=SUM(F%1:F%2)").arg(g).arg(r - 1)).bold = true;
    m_plan.put(r, "Q", stock).bold = true;
}

namespace {

QHash<QString, double> stocksOf(const DossierKey &dossier, const QString &location, const QString *material,
                                bool caseBlind)
{
    QHash<QString, double> all;
    try {
        QVariantList params{dossier.number, dossier.enterprise, dossier.office};
        QString sql = QStringLiteral("SELECT MA_NPL, SUM(TON) AS TON FROM ENPLNHAP_TL WHERE ") + kBatch;
        if (material) {
            sql += caseBlind ? QStringLiteral(" AND UPPER(MA_NPL) = UPPER(?)")
                             : QStringLiteral(" AND MA_NPL = ?");
            params << *material;
        }
        const RecordsetPtr rows = Recordset::open(gConn(), sql + QStringLiteral(" GROUP BY MA_NPL"), params);
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            const QVariant ton = rows->value(1);
            const QString code = rows->value(0).toString();
            all[caseBlind ? code.toUpper() : code] += ton.isNull() ? 0 : ton.toDouble();
        }
    } catch (...) {
        ReportCurrentError(location);
        all.clear();
    }
    return all;
}

} // namespace

QHash<QString, double> stocks(const DossierKey &dossier, const QString &location, bool caseBlind)
{
    return stocksOf(dossier, location, nullptr, caseBlind);
}

double stock(const DossierKey &dossier, const QString &MA_NPL, const QString &location, bool caseBlind)
{
    return stocksOf(dossier, location, &MA_NPL, caseBlind).value(caseBlind ? MA_NPL.toUpper() : MA_NPL);
}

} // namespace AllocationRows
