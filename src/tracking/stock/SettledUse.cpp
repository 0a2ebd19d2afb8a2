#include "SettledUse.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QHash>
#include <QSqlQuery>

namespace SettledUse {

namespace {

QString resultTable(const Batch &batch)
{
    return batch.secondEngine ? QStringLiteral("ETLNPLSD") : QStringLiteral("DTLNPLSD");
}

QString snapshotTable(const Batch &batch)
{
    return batch.secondEngine ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DNPLNHAP_TL");
}

QSqlQuery select(Connection &connection, const QString &sql, const QVariantList &params)
{
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("Ph©n tÝch NPL sö dông trong thanh lý"));
    }
    return std::move(*query);
}

Batch batchWhere(Connection &connection, const QString &where, const QVariantList &params)
{
    QSqlQuery query = select(
        connection, QStringLiteral("SELECT LAN_TL, TL_VERSION FROM DLANTHANHLY WHERE ") + where, params);
    Batch batch;
    if (query.next() && !query.value(0).isNull()) {
        batch.number = query.value(0).toInt();
        batch.secondEngine = query.value(1).toString().trimmed() == QLatin1String("V2");
    }
    return batch;
}

QString declarationKey(const QVariant &number, const QString &type, const QVariant &year)
{
    return number.toString() + QLatin1Char('|') + type + QLatin1Char('|') + year.toString();
}

// How a stock sum is keyed: by raw material, or by import declaration.
enum class SumBy { Material, Declaration };

// The stock lines of the batch that its results draw on, one value per declaration line: the
// largest `value` of each group of `groupValue`, summed per key of `by` (the material's code, or
// the declaration's number, type and year joined by '|'), for `material` and `import` when they
// are given, else for all. The result rows' keys are read once and joined, so each key costs
// nothing more: looked up per line, a batch of one year had its result rows searched twice per
// raw material.
QHash<QString, double> stockSums(Connection &connection, const Scope &scope, const Batch &batch,
                                 const QString &material, const DeclarationKey &import, const QString &value,
                                 const QString &groupValue, SumBy by)
{
    // The result rows' keys narrowed as the lines are (the join asks the same of both): read over
    // the whole batch, they were all read again for each material clicked. `prefix` is the
    // alias, `suffix` what the results' declaration columns add to the lines' names.
    const auto narrowed = [&](const QString &prefix, const QString &suffix) {
        QString where;
        if (!material.isNull()) {
            where += QStringLiteral(" AND ") + prefix + QStringLiteral("MA_NPL = ?");
        }
        if (!import.isEmpty()) {
            for (const char *column : {"SOTK", "MA_LH", "NAMDK"}) {
                where += QStringLiteral(" AND ") + prefix + QLatin1String(column) + suffix
                         + QStringLiteral(" = ?");
            }
        }
        return where;
    };
    QVariantList narrowParams;
    if (!material.isNull()) {
        narrowParams << material;
    }
    if (!import.isEmpty()) {
        narrowParams << import.number << import.type << import.year;
    }
    QString sql
        = QStringLiteral("SELECT %1, SUM(G.V) FROM (SELECT A.MA_NPL AS K1, A.SOTK AS K2, A.MA_LH AS K3, "
                         "A.NAMDK AS K4, MAX(A.%2) AS V FROM %3 A INNER JOIN "
                         "(SELECT DISTINCT SOTKN, MA_LHN, NAMDKN, MA_NPL FROM %4 "
                         "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?%5) B "
                         "ON A.MA_LH = B.MA_LHN AND A.SOTK = B.SOTKN AND A.NAMDK = B.NAMDKN "
                         "AND B.MA_NPL = A.MA_NPL "
                         "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ?%6")
              .arg(by == SumBy::Material ? QStringLiteral("G.K1, NULL, NULL")
                                         : QStringLiteral("G.K2, G.K3, G.K4"),
                   value, snapshotTable(batch), resultTable(batch), narrowed(QString(), QStringLiteral("N")),
                   narrowed(QStringLiteral("A."), QString()));
    QVariantList params{scope.enterprise, scope.office, batch.number};
    params += narrowParams;
    params << scope.enterprise << scope.office << batch.number;
    params += narrowParams;
    sql += QStringLiteral(" GROUP BY A.MA_NPL, A.SOTK, A.MA_LH, A.NAMDK, %1A.%2) G GROUP BY %3")
               .arg(batch.secondEngine ? QStringLiteral("A.MA_PHU, ") : QString(), groupValue,
                    by == SumBy::Material ? QStringLiteral("G.K1") : QStringLiteral("G.K2, G.K3, G.K4"));
    QSqlQuery query = select(connection, sql, params);
    QHash<QString, double> sums;
    while (query.next()) {
        if (query.value(3).isNull()) {
            continue;
        }
        sums.insert(by == SumBy::Material
                        ? query.value(0).toString()
                        : declarationKey(query.value(0), query.value(1).toString(), query.value(2)),
                    query.value(3).toDouble());
    }
    return sums;
}

double stockSum(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                const DeclarationKey &import, const QString &value, const QString &groupValue)
{
    const QHash<QString, double> sums
        = stockSums(connection, scope, batch, material.isNull() ? QStringLiteral("") : material, import,
                    value, groupValue, SumBy::Material);
    return sums.value(material);
}

QString resultWhere()
{
    return QStringLiteral(" WHERE A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_HQ = ? AND A.MA_NPL = ?");
}

} // namespace

Batch batchOf(Connection &connection, const Scope &scope, qint32 dossierKey)
{
    Batch batch = batchWhere(connection, QStringLiteral("_DLanThanhLyID = ?"), {dossierKey});
    if (batch.number == 0) {
        batch = batchWhere(connection,
                           QStringLiteral("MA_DV = ? AND MA_HQ = ? AND LAN_TL = (SELECT MAX(LAN_TL) "
                                          "FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ?)"),
                           {scope.enterprise, scope.office, scope.enterprise, scope.office});
    }
    return batch;
}

Batch batchNumbered(Connection &connection, const Scope &scope, qint32 number)
{
    Batch batch = batchWhere(connection, QStringLiteral("MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
                             {scope.enterprise, scope.office, number});
    batch.number = number;
    return batch;
}

double broughtIn(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                 const DeclarationKey &import)
{
    return stockSum(connection, scope, batch, material, import, QStringLiteral("TON_DAU"),
                    QStringLiteral("TON_DAU"));
}

double leftAfter(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                 const DeclarationKey &import)
{
    // Over the batch each closing quantity counts once; on one declaration its lines are told
    // apart by their opening quantity.
    return stockSum(connection, scope, batch, material, import, QStringLiteral("TON"),
                    import.isEmpty() ? QStringLiteral("TON") : QStringLiteral("TON_DAU"));
}

RecordsetPtr materials(Connection &connection, const Scope &scope, const Batch &batch)
{
    // One statement: each material's stock brought in and left is summed over the snapshot lines
    // the result rows draw on, as broughtIn() and leftAfter() sum them. A line's opening and
    // closing quantities each count once (the distinct values of its rows), so one grouping of the
    // lines gives both sums: two groupings of the lines were most of the time on a large batch.
    // The lines and the materials are those with a result row (EXISTS), so the server may probe
    // the results' index.
    const QString part = batch.secondEngine ? QStringLiteral(", A.MA_PHU") : QString();
    RecordsetPtr rs = Recordset::open(
        connection,
        QStringLiteral("SELECT S.MA_NPL, S.TEN_NPL, S.MA_HS, U.TEN_DVT, COALESCE(T.I, 0.0) AS NHAP, "
                       "COALESCE(T.I, 0.0) - COALESCE(T.L, 0.0) AS XUAT, COALESCE(T.L, 0.0) AS TON "
                       "FROM SNPL S INNER JOIN SDVT U ON U.MA_DVT = S.MA_DVT "
                       "LEFT JOIN (SELECT G.K, SUM(G.I) AS I, SUM(G.L) AS L FROM (SELECT A.MA_NPL AS K, "
                       "SUM(DISTINCT A.TON_DAU) AS I, SUM(DISTINCT A.TON) AS L FROM %2 A "
                       "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? AND EXISTS (SELECT 1 "
                       "FROM %1 B WHERE B.MA_DV = ? AND B.MA_HQ = ? AND B.LAN_TL = ? AND B.MA_NPL = A.MA_NPL "
                       "AND B.SOTKN = A.SOTK AND B.MA_LHN = A.MA_LH AND B.NAMDKN = A.NAMDK) "
                       "GROUP BY A.MA_NPL, A.SOTK, A.MA_LH, A.NAMDK%3) G GROUP BY G.K) T ON T.K = S.MA_NPL "
                       "WHERE S.MA_HQ = ? AND S.MA_DV = ? AND EXISTS (SELECT 1 FROM %1 M WHERE M.MA_DV = ? "
                       "AND M.MA_HQ = ? AND M.LAN_TL = ? AND M.MA_NPL = S.MA_NPL) ORDER BY S.MA_NPL")
            .arg(resultTable(batch), snapshotTable(batch), part),
        {scope.enterprise, scope.office, batch.number, scope.enterprise, scope.office, batch.number,
         scope.office, scope.enterprise, scope.enterprise, scope.office, batch.number});
    rs->setWorkingList();
    return rs;
}

RecordsetPtr imports(Connection &connection, const Scope &scope, const Batch &batch, const QString &material)
{
    RecordsetPtr rs = Recordset::open(
        connection,
        QStringLiteral("SELECT D._SoTN, A.SOTKN AS SOTK, A.MA_LHN AS MA_LH, A.NAMDKN AS NAMDK, D.NGAY_DK, "
                       "D.TTTK, D.TONGTGKB AS TON_NHAP, D.TONGTGKB AS TON_CUOI FROM %1 A "
                       "INNER JOIN DTOKHAIMD D ON D.SOTK = A.SOTKN AND D.MA_LH = A.MA_LHN "
                       "AND D.NAMDK = A.NAMDKN AND D.MA_HQ = A.MA_HQ AND D.MA_DV = A.MA_DV")
                .arg(resultTable(batch))
            + resultWhere()
            + QStringLiteral(" GROUP BY D._SoTN, A.SOTKN, A.MA_LHN, A.NAMDKN, D.NGAY_DK, D.TTTK, D.TONGTGKB "
                             "ORDER BY D.NGAY_DK, A.SOTKN, A.MA_LHN, A.NAMDKN"),
        {batch.number, scope.enterprise, scope.office, material});
    rs->setWorkingList();
    // On one declaration its lines are told apart by their opening quantity, as leftAfter() does.
    const QHash<QString, double> in
        = stockSums(connection, scope, batch, material, {}, QStringLiteral("TON_DAU"),
                    QStringLiteral("TON_DAU"), SumBy::Declaration);
    const QHash<QString, double> left
        = stockSums(connection, scope, batch, material, {}, QStringLiteral("TON"), QStringLiteral("TON_DAU"),
                    SumBy::Declaration);
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QString key = declarationKey(walk->value(QStringLiteral("SOTK")),
                                           walk->value(QStringLiteral("MA_LH")).toString(),
                                           walk->value(QStringLiteral("NAMDK")));
        walk->setValue(QStringLiteral("TON_NHAP"), in.value(key));
        walk->setValue(QStringLiteral("TON_CUOI"), left.value(key));
    }
    return rs;
}

RecordsetPtr exports(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                     const DeclarationKey &import)
{
    return Recordset::open(
        connection,
        QStringLiteral("SELECT D._SoTN, A.SOTKX AS SOTK, A.MA_LHX AS MA_LH, A.NAMDKX AS NAMDK, D.NGAY_DK, "
                       "D.TTTK FROM %1 A INNER JOIN DTOKHAIMD D ON D.SOTK = A.SOTKX AND D.MA_LH = A.MA_LHX "
                       "AND D.NAMDK = A.NAMDKX AND D.MA_DV = A.MA_DV")
                .arg(resultTable(batch))
            + resultWhere()
            + QStringLiteral(" AND A.SOTKN = ? AND A.MA_LHN = ? AND A.NAMDKN = ? "
                             "GROUP BY D._SoTN, A.SOTKX, A.MA_LHX, A.NAMDKX, D.NGAY_DK, D.TTTK "
                             "ORDER BY D.NGAY_DK, A.SOTKX, A.MA_LHX, A.NAMDKX"),
        {batch.number, scope.enterprise, scope.office, material, import.number, import.type, import.year});
}

RecordsetPtr products(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                      const DeclarationKey &import, const DeclarationKey &exported)
{
    return Recordset::open(
        connection,
        QStringLiteral(
            "SELECT A.MA_SP, S.TEN_SP, S.MA_HS, U.TEN_DVT, SUM(A.LUONG_SP) AS SO_LUONG, N.DM_CHUNG, "
            "SUM(A.LUONG_SP) * N.DM_CHUNG AS LUONG_SD, S.TrangThai FROM %1 A "
            "INNER JOIN SSP S ON S.MA_SP = A.MA_SP AND S.MA_HQ = ? AND S.MA_DV = ? "
            "INNER JOIN SDVT U ON U.MA_DVT = S.MA_DVT "
            "INNER JOIN DDINHMUC N ON N.MA_SP = A.MA_SP AND N.MA_NPL = A.MA_NPL "
            "AND N.MA_HQ = ? AND N.MA_DV = ?")
                .arg(resultTable(batch))
            + resultWhere()
            + QStringLiteral(" AND A.SOTKN = ? AND A.MA_LHN = ? AND A.NAMDKN = ? "
                             "AND A.SOTKX = ? AND A.MA_LHX = ? AND A.NAMDKX = ? "
                             "GROUP BY A.MA_SP, S.TEN_SP, S.MA_HS, U.TEN_DVT, S.TrangThai, N.DM_CHUNG "
                             "ORDER BY A.MA_SP, N.DM_CHUNG"),
        {scope.office, scope.enterprise, scope.office, scope.enterprise, batch.number, scope.enterprise,
         scope.office, material, import.number, import.type, import.year, exported.number, exported.type,
         exported.year});
}

} // namespace SettledUse
