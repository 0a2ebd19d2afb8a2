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

QSqlQuery select(Connection &connection, const QString &sql, const QVariantList &params)
{
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
    }
    return std::move(*query);
}

// Code and quantity of each row; a null sum is 0.
QHash<QString, double> sums(Connection &connection, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = select(connection, sql, params);
    QHash<QString, double> result;
    while (query.next()) {
        result[query.value(0).toString()] += query.value(1).toDouble();
    }
    return result;
}

void run(Connection &connection, const QString &sql, const QVariantList &params = {})
{
    connection.setLastSql(sql);
    if (!connection.execute(sql, params)) {
        throw connection.lastError(QStringLiteral("TÝnh tån NPL"));
    }
}

// Fills a work table with the two parts of a quantity and sums it per code; the table is this
// connection's and is dropped again whatever happens.
QHash<QString, double> sumThroughWorkTable(Connection &connection, const QString &table, const QString &partA,
                                           const QVariantList &paramsA, const QString &partB,
                                           const QVariantList &paramsB)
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
    return sums(connection,
                QStringLiteral("SELECT Ma_NPL, SUM(So_luong) FROM ") + table
                    + QStringLiteral(" GROUP BY Ma_NPL"),
                {});
}

// The chosen raw materials' codes, as a subquery taking the office and the enterprise.
QString chosen(const StockMarks &marks)
{
    return QStringLiteral("(SELECT C.MA_NPL FROM SNPL C WHERE C.Ma_HQ = ? AND C.Ma_DV = ? AND C.NPLID IN "
                          "(SELECT NPLID FROM ")
           + marks.materials + QStringLiteral("))");
}

QStringList chosenCodes(Connection &connection, const Scope &scope, const StockMarks &marks)
{
    QSqlQuery query
        = select(connection,
                 QStringLiteral("SELECT DISTINCT C.MA_NPL FROM SNPL C WHERE C.Ma_HQ = ? AND C.Ma_DV = ? "
                                "AND C.NPLID IN (SELECT NPLID FROM ")
                     + marks.materials + QStringLiteral(")"),
                 {scope.office, scope.enterprise});
    QStringList codes;
    while (query.next()) {
        codes << query.value(0).toString();
    }
    return codes;
}

// The ticked declarations of the scope with their lines of `lines` (K).
QString ticked(const StockMarks &marks, const QString &lines)
{
    return QStringLiteral("FROM ") + marks.declarations
           + QStringLiteral(" T INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = T._DToKhaiMDID INNER JOIN ")
           + lines + QStringLiteral(" K ON K._DToKhaiMDID = D._DToKhaiMDID ");
}

} // namespace

Scope Scope::current()
{
    return {Global::state().MaHQ, Global::state().Key_MADNCurr};
}

bool hasNumber(Connection &connection, qint32 declaration)
{
    QSqlQuery query = select(connection, QStringLiteral("SELECT SOTK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
                             {declaration});
    return query.next() && !query.value(0).isNull();
}

QHash<QString, SettledStock> settledStocks(Connection &connection, const Scope &scope,
                                           const StockMarks &marks, const Going &going)
{
    const auto step = [&going] { return !going || going(); };
    const QString &office = scope.office;
    const QString &enterprise = scope.enterprise;
    const QString mine = QStringLiteral(" AND D.MA_HQ = ? AND D.MA_DV = ?");
    const QString declared = ticked(marks, QStringLiteral("DHANGMDDK"));

    // Imports outside a settlement: their declared lines. A letter never set is no settlement.
    if (!step()) {
        return {};
    }
    const QHash<QString, double> outside
        = sums(connection,
               QStringLiteral("SELECT K.MA_NPL_SP, SUM(K.LUONG) ") + declared
                   + QStringLiteral("WHERE K.MA_NPL_SP IN ") + chosen(marks)
                   + QStringLiteral(" AND K.MA_HQ = ? AND D._XorN = 'N' AND COALESCE(D.THANH_LY, '') <> 'L'")
                   + mine + QStringLiteral(" GROUP BY K.MA_NPL_SP"),
               {office, enterprise, office, office, enterprise});

    // Imports in a settlement: what the latest batch that holds the declaration left on it.
    const QString stock
        = GetVersionThanhLy() == 2 ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DTLNPLTH");
    if (!step()) {
        return {};
    }
    const QHash<QString, double> inSettlement = sums(
        connection,
        QStringLiteral("SELECT R.MA_NPL, SUM(R.TON) FROM ") + marks.declarations
            + QStringLiteral(" T INNER JOIN DTOKHAIMD D ON D._DToKhaiMDID = T._DToKhaiMDID INNER JOIN %1 R "
                             "ON R.SOTK = D.SOTK AND R.MA_LH = D.MA_LH AND R.NAMDK = D.NAMDK "
                             "AND R.MA_HQ = ? AND R.MA_DV = ? WHERE R.MA_NPL IN ")
                  .arg(stock)
            + chosen(marks) + QStringLiteral(" AND D._XorN = 'N' AND D.THANH_LY = 'L'") + mine
            + QStringLiteral(" AND R.LAN_TL = (SELECT MAX(B.LAN_TL) FROM %1 B WHERE B.MA_NPL = R.MA_NPL "
                             "AND B.SOTK = R.SOTK AND B.MA_LH = R.MA_LH AND B.NAMDK = R.NAMDK "
                             "AND B.MA_HQ = R.MA_HQ AND B.MA_DV = R.MA_DV) GROUP BY R.MA_NPL")
                  .arg(stock),
        {office, enterprise, office, enterprise, office, enterprise});

    // Exports, whatever their letter: products through the norms, and the material sent as such.
    if (!step()) {
        return {};
    }
    const QHash<QString, double> throughNorms = sums(
        connection,
        QStringLiteral(
            "SELECT N.MA_NPL, SUM(N.DM_CHUNG * P.LUONG) FROM (SELECT K.MA_NPL_SP, SUM(K.LUONG) AS LUONG ")
            + declared + QStringLiteral("WHERE D._XorN = 'X'") + mine
            + QStringLiteral(" GROUP BY K.MA_NPL_SP) P INNER JOIN DDINHMUC N ON N.MA_SP = P.MA_NPL_SP "
                             "WHERE N.MA_HQ = ? AND N.MA_DV = ? AND N.MA_NPL IN ")
            + chosen(marks) + QStringLiteral(" GROUP BY N.MA_NPL"),
        {office, enterprise, office, enterprise, office, enterprise});
    if (!step()) {
        return {};
    }
    const QHash<QString, double> asItself
        = sums(connection,
               QStringLiteral("SELECT K.MA_NPL_SP, SUM(K.LUONG) ") + declared
                   + QStringLiteral("WHERE K.MA_NPL_SP IN ") + chosen(marks)
                   + QStringLiteral(" AND K.MA_HQ = ? AND D._XorN = 'X'") + mine
                   + QStringLiteral(" GROUP BY K.MA_NPL_SP"),
               {office, enterprise, office, office, enterprise});

    if (!step()) {
        return {};
    }
    QHash<QString, SettledStock> result;
    for (const QString &code : chosenCodes(connection, scope, marks)) {
        SettledStock &r = result[code];
        r.imported = inSettlement.value(code) + outside.value(code);
        r.exported = throughNorms.value(code) + asItself.value(code);
        r.left = r.imported - r.exported;
    }
    return result;
}

QHash<QString, FreeStock> freeStocks(Connection &connection, const Scope &scope, const StockMarks &marks,
                                     qint32 keyDeclaration, const Going &going)
{
    const auto step = [&going] { return !going || going(); };
    const QString &office = scope.office;
    const QString &enterprise = scope.enterprise;
    const QString mine = QStringLiteral(" AND D.MA_HQ = ? AND D.MA_DV = ?");
    const QString inspected = ticked(marks, QStringLiteral("DHANGMDKH"));
    const QVariantList chosenScope{office, enterprise};
    const auto params = [&](std::initializer_list<QVariant> list) { return QVariantList(list); };

    if (!step()) {
        return {};
    }
    const QHash<QString, double> imported
        = sums(connection,
               QStringLiteral("SELECT K.MA_NPL_SP, SUM(K.LUONG) ") + inspected
                   + QStringLiteral("WHERE K.MA_NPL_SP IN ") + chosen(marks)
                   + QStringLiteral(" AND D._XorN = 'N' AND COALESCE(D.THANH_LY, '') <> 'L'") + mine
                   + QStringLiteral(" GROUP BY K.MA_NPL_SP"),
               params({office, enterprise, office, enterprise}));
    if (!step()) {
        return {};
    }
    const QHash<QString, double> exported = sumThroughWorkTable(
        connection, QStringLiteral("TempNPL"),
        // Each product's quantity first, then its norms: one pass over the ticked lines.
        QStringLiteral(
            "SELECT N.MA_NPL, SUM(N.DM_CHUNG * P.LUONG) FROM (SELECT K.MA_NPL_SP, SUM(K.LUONG) AS LUONG ")
            + inspected + QStringLiteral("WHERE D.XUAT_NPL_SP = 'S' AND ") + kNotReexport + mine
            + QStringLiteral(" GROUP BY K.MA_NPL_SP) P INNER JOIN DDINHMUC N ON N.MA_SP = P.MA_NPL_SP "
                             "WHERE N.MA_NPL IN ")
            + chosen(marks) + QStringLiteral(" AND N.MA_HQ = ? AND N.MA_DV = ? GROUP BY N.MA_NPL"),
        params({office, enterprise, office, enterprise, office, enterprise}),
        QStringLiteral("SELECT K.MA_NPL_SP, SUM(K.LUONG) ") + inspected
            + QStringLiteral("WHERE K.MA_NPL_SP IN ") + chosen(marks)
            + QStringLiteral(" AND D._XorN = 'X' AND ") + kNotReexport + mine
            + QStringLiteral(" GROUP BY K.MA_NPL_SP"),
        params({office, enterprise, office, enterprise}));
    if (!step()) {
        return {};
    }
    const QHash<QString, double> reexported
        = sums(connection,
               QStringLiteral("SELECT K.MA_NPL_SP, SUM(K.LUONG) ") + inspected
                   + QStringLiteral("WHERE K.MA_NPL_SP IN ") + chosen(marks)
                   + QStringLiteral(" AND D.XUAT_NPL_SP = 'N' AND ") + kReexport + mine
                   + QStringLiteral(" GROUP BY K.MA_NPL_SP"),
               params({office, enterprise, office, enterprise}));

    // What stands on declarations not yet registered; with a key declaration, its own lines only.
    QHash<QString, double> toImport, toExport;
    const bool keyed = keyDeclaration != 0;
    if (!step()) {
        return {};
    }
    if (!keyed || !hasNumber(connection, keyDeclaration)) {
        const QString key = keyed ? QStringLiteral(" AND D._DToKhaiMDID = ?") : QString();
        const auto withKey = [&](QVariantList list) {
            if (keyed) {
                list.append(keyDeclaration);
            }
            return list;
        };
        const QString unregistered = QStringLiteral("FROM DTOKHAIMD D INNER JOIN DHANGMDDK L "
                                                    "ON L._DToKhaiMDID = D._DToKhaiMDID ");
        if (!step()) {
            return {};
        }
        toImport = sums(connection,
                        QStringLiteral("SELECT L.MA_NPL_SP, SUM(L.LUONG) ") + unregistered
                            + QStringLiteral("WHERE L.MA_NPL_SP IN ") + chosen(marks)
                            + QStringLiteral(" AND D._XorN = 'N' AND D.SOTK IS NULL") + mine + key
                            + QStringLiteral(" GROUP BY L.MA_NPL_SP"),
                        withKey({office, enterprise, office, enterprise}));
        // The key declaration's lines count whatever number the lines carry.
        const QString lineUnnumbered = keyed ? QString() : QStringLiteral(" AND L.SOTK IS NULL");
        if (!step()) {
            return {};
        }
        toExport = sumThroughWorkTable(
            connection, QStringLiteral("TempSeNPL"),
            QStringLiteral("SELECT N.MA_NPL, SUM(L.LUONG * N.DM_CHUNG) ") + unregistered
                + QStringLiteral("INNER JOIN DDINHMUC N ON N.MA_SP = L.MA_NPL_SP WHERE N.MA_NPL IN ")
                + chosen(marks) + QStringLiteral(" AND N.MA_HQ = ? AND N.MA_DV = ? AND D.XUAT_NPL_SP = 'S'")
                + lineUnnumbered + mine + key + QStringLiteral(" GROUP BY N.MA_NPL"),
            withKey({office, enterprise, office, enterprise, office, enterprise}),
            QStringLiteral("SELECT L.MA_NPL_SP, SUM(L.LUONG) ") + unregistered
                + QStringLiteral("WHERE L.MA_NPL_SP IN ") + chosen(marks)
                + QStringLiteral(" AND D._XorN = 'X' AND D.SOTK IS NULL") + mine + key
                + QStringLiteral(" GROUP BY L.MA_NPL_SP"),
            withKey({office, enterprise, office, enterprise}));
    }

    if (!step()) {
        return {};
    }
    QHash<QString, FreeStock> result;
    for (const QString &code : chosenCodes(connection, scope, marks)) {
        FreeStock &r = result[code];
        r.settled = GetTonThanhLy(code);
        r.imported = imported.value(code);
        r.exported = exported.value(code);
        r.reexported = reexported.value(code);
        r.toImport = toImport.value(code);
        r.toExport = toExport.value(code);
        r.left = (r.settled + r.imported) - r.reexported - r.exported;
        r.projected = r.left - r.toExport;
    }
    return result;
}

} // namespace StockComputation
