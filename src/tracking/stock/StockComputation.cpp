#include "StockComputation.h"

#include "StockMarks.h"

#include "common/GlobalState.h"
#include "database/Schema.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QSqlQuery>

namespace StockComputation {

namespace {

// Re-exports never count as exports; a kind without a code is none.
const QString kNotReexport
    = QStringLiteral("NOT (COALESCE(D.MA_LH, '') LIKE 'XTA%' OR COALESCE(D.MA_LH, '') = 'XSX05')");
const QString kReexport = QStringLiteral("(D.MA_LH LIKE 'XTA%' OR D.MA_LH = 'XSX05')");

// The first value of a sum; no row or a null sum is 0.
double sum(Connection &connection, const QString &sql, const QVariantList &params)
{
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
    }
    return query->next() && !query->value(0).isNull() ? query->value(0).toDouble() : 0;
}

void run(Connection &connection, const QString &sql, const QVariantList &params = {})
{
    connection.setLastSql(sql);
    if (!connection.execute(sql, params)) {
        throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
    }
}

// Fills a work table with the two parts of a quantity and sums it; the table is this
// connection's and is dropped again whatever happens.
double sumThroughWorkTable(Connection &connection, const QString &table, const QString &partA,
                           const QVariantList &paramsA, const QString &partB, const QVariantList &paramsB)
{
    const Schema &schema = Schema::program();
    if (!schema.createWorkTable(connection, table)) {
        throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
    }
    struct Drop
    {
        Connection &c;
        const QString &t;
        ~Drop() { Schema::program().dropWorkTable(c, t); }
    } drop{connection, table};
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (Ma_NPL, So_luong) ");
    run(connection, insert + partA, paramsA);
    run(connection, insert + partB, paramsB);
    return sum(connection, QStringLiteral("SELECT SUM(So_luong) FROM ") + table, {});
}

QString ticked(const StockMarks &marks)
{
    return QStringLiteral(" AND D._DToKhaiMDID IN (SELECT _DToKhaiMDID FROM ") + marks.declarations
           + QStringLiteral(")");
}

} // namespace

Scope Scope::current()
{
    return {Global::state().MaHQ, Global::state().Key_MADNCurr};
}

bool hasNumber(Connection &connection, qint32 declaration)
{
    const QString sql = QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, {declaration});
    if (!query) {
        throw connection.lastError(QStringLiteral("§äc sè tê khai"));
    }
    return query->next() && !query->value(0).isNull();
}

SettledStock settledStock(Connection &connection, const Scope &scope, const StockMarks &marks,
                          const QString &material)
{
    const QString &office = scope.office;
    const QString &enterprise = scope.enterprise;
    const QString mine = QStringLiteral(" AND D.MA_HQ = ? AND D.MA_DV = ?") + ticked(marks);

    // Imports outside a settlement: their declared lines. A letter never set is no settlement.
    const double outside
        = sum(connection,
              QStringLiteral("SELECT SUM(L.LUONG) FROM DHANGMDDK L INNER JOIN DTOKHAIMD D "
                             "ON L._DToKhaiMDID = D._DToKhaiMDID WHERE L.MA_NPL_SP = ? AND L.MA_HQ = ? "
                             "AND D._XorN = 'N' AND COALESCE(D.THANH_LY, '') <> 'L'")
                  + mine,
              {material, office, office, enterprise});

    // Imports in a settlement: what the latest batch that holds the declaration left on it.
    const bool second = GetVersionThanhLy() == 2;
    const QString stock = second ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DTLNPLTH");
    const double inSettlement = sum(
        connection,
        QStringLiteral("SELECT SUM(R.TON) FROM %1 R INNER JOIN DTOKHAIMD D ON R.SOTK = D.SOTK "
                       "AND R.MA_LH = D.MA_LH AND R.NAMDK = D.NAMDK "
                       "WHERE R.MA_NPL = ? AND R.MA_HQ = ? AND R.MA_DV = ? AND D._XorN = 'N' "
                       "AND D.THANH_LY = 'L'")
                .arg(stock)
            + mine
            + QStringLiteral(" AND R.LAN_TL = (SELECT MAX(B.LAN_TL) FROM %1 B WHERE B.MA_NPL = R.MA_NPL "
                             "AND B.SOTK = R.SOTK AND B.MA_LH = R.MA_LH AND B.NAMDK = R.NAMDK "
                             "AND B.MA_HQ = R.MA_HQ AND B.MA_DV = R.MA_DV)")
                  .arg(stock),
        {material, office, enterprise, office, enterprise});

    // Exports, whatever their letter: products through the norms, and the material sent as such.
    const double throughNorms = sum(
        connection,
        QStringLiteral("SELECT SUM(N.DM_CHUNG * P.LUONG) FROM (SELECT L.MA_NPL_SP, SUM(L.LUONG) AS LUONG "
                       "FROM DHANGMDDK L INNER JOIN DTOKHAIMD D ON L._DToKhaiMDID = D._DToKhaiMDID "
                       "WHERE D._XorN = 'X'")
            + mine
            + QStringLiteral(" GROUP BY L.MA_NPL_SP) P INNER JOIN DDINHMUC N ON N.MA_SP = P.MA_NPL_SP "
                             "WHERE N.MA_HQ = ? AND N.MA_DV = ? AND N.MA_NPL = ?"),
        {office, enterprise, office, enterprise, material});
    const double asItself
        = sum(connection,
              QStringLiteral("SELECT SUM(L.LUONG) FROM DHANGMDDK L INNER JOIN DTOKHAIMD D "
                             "ON L._DToKhaiMDID = D._DToKhaiMDID WHERE L.MA_NPL_SP = ? AND L.MA_HQ = ? "
                             "AND D._XorN = 'X'")
                  + mine,
              {material, office, office, enterprise});

    SettledStock result;
    result.imported = inSettlement + outside;
    result.exported = throughNorms + asItself;
    result.left = result.imported - result.exported;
    return result;
}

FreeStock freeStock(Connection &connection, const Scope &scope, const StockMarks &marks,
                    const QString &material, qint32 keyDeclaration)
{
    const QString &office = scope.office;
    const QString &enterprise = scope.enterprise;
    const QString mine = QStringLiteral(" AND D.MA_HQ = ? AND D.MA_DV = ?");
    const QString inspected = QStringLiteral("FROM DHANGMDKH K INNER JOIN DTOKHAIMD D "
                                             "ON K._DToKhaiMDID = D._DToKhaiMDID ");
    const QString declared = QStringLiteral("FROM DHANGMDDK L INNER JOIN DTOKHAIMD D "
                                            "ON L._DToKhaiMDID = D._DToKhaiMDID ");
    FreeStock r;
    r.settled = GetTonThanhLy(material);
    r.imported = sum(connection,
                     QStringLiteral("SELECT SUM(K.LUONG) ") + inspected
                         + QStringLiteral("WHERE K.MA_NPL_SP = ? AND D._XorN = 'N' "
                                          "AND COALESCE(D.THANH_LY, '') <> 'L'")
                         + mine + ticked(marks),
                     {material, office, enterprise});
    r.exported = sumThroughWorkTable(
        connection, QStringLiteral("TempNPL"),
        QStringLiteral("SELECT N.MA_NPL, SUM(K.LUONG * N.DM_CHUNG) ") + inspected
            + QStringLiteral(
                "INNER JOIN DDINHMUC N ON N.MA_SP = K.MA_NPL_SP "
                "WHERE N.MA_NPL = ? AND N.MA_HQ = ? AND N.MA_DV = ? AND D.XUAT_NPL_SP = 'S' AND ")
            + kNotReexport + mine + ticked(marks) + QStringLiteral(" GROUP BY N.MA_NPL"),
        {material, office, enterprise, office, enterprise},
        QStringLiteral("SELECT K.MA_NPL_SP, SUM(K.LUONG) ") + inspected
            + QStringLiteral("WHERE K.MA_NPL_SP = ? AND D._XorN = 'X' AND ") + kNotReexport + mine
            + ticked(marks) + QStringLiteral(" GROUP BY K.MA_NPL_SP"),
        {material, office, enterprise});
    r.reexported = sum(connection,
                       QStringLiteral("SELECT SUM(K.LUONG) ") + inspected
                           + QStringLiteral("WHERE K.MA_NPL_SP = ? AND D.XUAT_NPL_SP = 'N' AND ") + kReexport
                           + mine + ticked(marks),
                       {material, office, enterprise});

    // What stands on declarations not yet registered; with a key declaration, its own lines only.
    const bool keyed = keyDeclaration != 0;
    if (!keyed || !hasNumber(connection, keyDeclaration)) {
        const QString key = keyed ? QStringLiteral(" AND L._DToKhaiMDID = ?") : QString();
        const auto withKey = [&](QVariantList params) {
            if (keyed) {
                params.append(keyDeclaration);
            }
            return params;
        };
        r.toImport = sum(connection,
                         QStringLiteral("SELECT SUM(L.LUONG) ") + declared
                             + QStringLiteral("WHERE L.MA_NPL_SP = ? AND D._XorN = 'N' AND D.SOTK IS NULL")
                             + mine + key,
                         withKey({material, office, enterprise}));
        // The key declaration's lines count whatever number the lines carry.
        const QString lineUnnumbered = keyed ? QString() : QStringLiteral(" AND L.SOTK IS NULL");
        r.toExport = sumThroughWorkTable(
            connection, QStringLiteral("TempSeNPL"),
            QStringLiteral("SELECT N.MA_NPL, SUM(L.LUONG * N.DM_CHUNG) ") + declared
                + QStringLiteral("INNER JOIN DDINHMUC N ON N.MA_SP = L.MA_NPL_SP "
                                 "WHERE N.MA_NPL = ? AND N.MA_HQ = ? AND N.MA_DV = ? AND D.XUAT_NPL_SP = 'S'")
                + lineUnnumbered + mine + key + QStringLiteral(" GROUP BY N.MA_NPL"),
            withKey({material, office, enterprise, office, enterprise}),
            QStringLiteral("SELECT L.MA_NPL_SP, SUM(L.LUONG) ") + declared
                + QStringLiteral("WHERE L.MA_NPL_SP = ? AND D._XorN = 'X' AND D.SOTK IS NULL") + mine + key
                + QStringLiteral(" GROUP BY L.MA_NPL_SP"),
            withKey({material, office, enterprise}));
    }
    r.left = (r.settled + r.imported) - r.reexported - r.exported;
    r.projected = r.left - r.toExport;
    return r;
}

} // namespace StockComputation
