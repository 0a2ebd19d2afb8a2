#include "SettledUse.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"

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

// The stock lines of the batch that its results draw on, one value per declaration line: the
// largest `value` of each group of `groupValue`, summed.
double stockSum(Connection &connection, const Scope &scope, const Batch &batch, const QString &material,
                const DeclarationKey &import, const QString &value, const QString &groupValue)
{
    QString sql = QStringLiteral("SELECT SUM(V) FROM (SELECT MAX(A.%1) AS V FROM %2 A INNER JOIN %3 B "
                                 "ON A.MA_LH = B.MA_LHN AND A.SOTK = B.SOTKN AND A.NAMDK = B.NAMDKN "
                                 "AND B.MA_NPL = A.MA_NPL AND B.LAN_TL = A.LAN_TL AND B.MA_DV = A.MA_DV "
                                 "AND B.MA_HQ = A.MA_HQ "
                                 "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.LAN_TL = ? AND A.MA_NPL = ?")
                      .arg(value, snapshotTable(batch), resultTable(batch));
    QVariantList params{scope.enterprise, scope.office, batch.number, material};
    if (!import.isEmpty()) {
        sql += QStringLiteral(" AND A.SOTK = ? AND A.MA_LH = ? AND A.NAMDK = ?");
        params << import.number << import.type << import.year;
    }
    sql += QStringLiteral(" GROUP BY A.MA_NPL, A.SOTK, A.MA_LH, A.NAMDK, %1A.%2) G")
               .arg(batch.secondEngine ? QStringLiteral("A.MA_PHU, ") : QString(), groupValue);
    QSqlQuery query = select(connection, sql, params);
    return query.next() && !query.value(0).isNull() ? query.value(0).toDouble() : 0;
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
    RecordsetPtr rs = Recordset::open(
        connection,
        QStringLiteral("SELECT A.MA_NPL, S.TEN_NPL, S.MA_HS, U.TEN_DVT, S.TL_QUYDOI AS NHAP, "
                       "S.TL_QUYDOI AS XUAT, S.TL_QUYDOI AS TON FROM %1 A "
                       "INNER JOIN SNPL S ON S.MA_NPL = A.MA_NPL AND S.MA_HQ = ? AND S.MA_DV = ? "
                       "INNER JOIN SDVT U ON U.MA_DVT = S.MA_DVT "
                       "WHERE A.LAN_TL = ? AND A.MA_DV = ? AND A.MA_HQ = ? "
                       "GROUP BY A.MA_NPL, S.TEN_NPL, S.MA_HS, U.TEN_DVT, S.TL_QUYDOI ORDER BY A.MA_NPL")
            .arg(resultTable(batch)),
        {scope.office, scope.enterprise, batch.number, scope.enterprise, scope.office});
    rs->setWorkingList();
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QString material = walk->value(QStringLiteral("MA_NPL")).toString();
        const double in = broughtIn(connection, scope, batch, material);
        const double left = leftAfter(connection, scope, batch, material);
        walk->setValue(QStringLiteral("NHAP"), in);
        walk->setValue(QStringLiteral("TON"), left);
        walk->setValue(QStringLiteral("XUAT"), in - left);
    }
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
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const DeclarationKey key{walk->value(QStringLiteral("SOTK")),
                                 walk->value(QStringLiteral("MA_LH")).toString(),
                                 walk->value(QStringLiteral("NAMDK"))};
        walk->setValue(QStringLiteral("TON_NHAP"), broughtIn(connection, scope, batch, material, key));
        walk->setValue(QStringLiteral("TON_CUOI"), leftAfter(connection, scope, batch, material, key));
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
