#include "StockLists.h"

#include "StockMarks.h"

#include "platform/data/Connection.h"

#include <QSqlQuery>

namespace StockLists {

RecordsetPtr catalogue(Connection &connection, const Scope &scope)
{
    RecordsetPtr rs = Recordset::open(
        connection,
        QStringLiteral(
            "SELECT S.NPLID, 0 AS Chon, S.Ma_NPL, S.Ten_NPL, S.MA_HS, S.MA_DVT, U.TEN_DVT, S.TrangThai "
            "FROM SNPL S LEFT JOIN SDVT U ON U.MA_DVT = S.MA_DVT WHERE S.Ma_HQ = ? AND S.Ma_DV = ? "
            "ORDER BY S.NPLID"),
        {scope.office, scope.enterprise});
    rs->setWorkingList();
    return rs;
}

QList<qint32> tickedKeys(Recordset &list, const QString &keyField, const QString &tickField)
{
    QList<qint32> keys;
    RecordsetPtr walk = list.clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        if (walk->value(tickField).toInt() == -1) {
            keys.append(walk->value(keyField).toInt());
        }
    }
    return keys;
}

RecordsetPtr chosenMaterials(Connection &connection, const Scope &scope, const StockMarks &marks,
                             const QStringList &quantityColumns, Placeholder placeholder)
{
    QHash<QString, QVariant> declared;
    if (placeholder == Placeholder::Declared) {
        const QString sql = QStringLiteral(
            "SELECT K.MA_NPL_SP, SUM(K.LUONG_HTS) FROM DHANGMDDK K INNER JOIN DTOKHAIMD D "
            "ON D._DToKhaiMDID = K._DToKhaiMDID AND D.SOTK = K.SOTK WHERE K.MA_HQ = ? AND D.MA_HQ = ? "
            "AND D.MA_DV = ? GROUP BY K.MA_NPL_SP");
        connection.setLastSql(sql);
        std::optional<QSqlQuery> query
            = connection.select(sql, {scope.office, scope.office, scope.enterprise});
        if (!query) {
            throw connection.lastError(QStringLiteral("§äc NPL chän"));
        }
        while (query->next()) {
            declared.insert(query->value(0).toString(), query->value(1));
        }
    }
    QString quantities;
    for (const QString &column : quantityColumns) {
        quantities += QStringLiteral(", S.TL_QUYDOI AS ") + column;
    }
    RecordsetPtr rs = Recordset::open(
        connection,
        QStringLiteral("SELECT S.NPLID, S.MA_NPL, S.TEN_NPL, S.MA_DVT, S.MA_HS, U.TEN_DVT") + quantities
            + QStringLiteral(
                " FROM SNPL S LEFT JOIN SDVT U ON U.MA_DVT = S.MA_DVT WHERE S.Ma_HQ = ? AND S.Ma_DV = ? "
                "AND S.NPLID IN (SELECT NPLID FROM ")
            + marks.materials + QStringLiteral(") ORDER BY S.NPLID"),
        {scope.office, scope.enterprise});
    rs->setWorkingList();
    // Nothing is computed yet: the placeholder stands in every quantity column until the view
    // computes.
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QVariant sum = declared.value(walk->value(QStringLiteral("MA_NPL")).toString());
        const QVariant shown
            = sum.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(sum.toDouble());
        for (const QString &column : quantityColumns) {
            walk->setValue(column, shown);
        }
    }
    return rs;
}

RecordsetPtr declarations(Connection &connection, const Scope &scope, const StockMarks &marks,
                          Declarations which, const QString &states, Lines lineKind)
{
    const bool inspected = lineKind == Lines::Inspected;
    const QString lineTable = inspected ? QStringLiteral("DHANGMDKH") : QStringLiteral("DHANGMDDK");
    const QString chosen = QStringLiteral("SELECT M.MA_NPL FROM SNPL M WHERE M.Ma_HQ = ? AND M.Ma_DV = ? "
                                          "AND M.NPLID IN (SELECT NPLID FROM ")
                           + marks.materials + QStringLiteral(")");
    // Each listed declaration's own lines are looked at, in one EXISTS that PostgreSQL makes a
    // semi-join: a list of all lines holding a chosen raw material read every enterprise's lines
    // of the year.
    const QString ownLines = QStringLiteral("EXISTS (SELECT 1 FROM ") + lineTable
                             + QStringLiteral(" K WHERE K._DToKhaiMDID = D._DToKhaiMDID AND ");
    QString material = QStringLiteral("K.MA_NPL_SP IN (") + chosen + QStringLiteral(")");
    QVariantList params{scope.office, scope.enterprise};
    QString letter;
    QString direction = QStringLiteral("N");
    switch (which) {
    case Declarations::Imports:
        letter = QStringLiteral("COALESCE(D.THANH_LY, '') = ''");
        break;
    case Declarations::InSettlement:
        letter = QStringLiteral("D.THANH_LY = 'L'");
        break;
    case Declarations::Exports:
        direction = QStringLiteral("X");
        // The older view keeps exports in a settlement; neither keeps settled ones.
        letter = inspected ? QStringLiteral("COALESCE(D.THANH_LY, '') NOT IN ('H', 'L')")
                           : QStringLiteral("COALESCE(D.THANH_LY, '') <> 'H'");
        // A product goes out with the raw materials its norms at the office use. The products are
        // found from the norms first: joined line by line, a year's lines took a third of a second.
        // One set of codes, not two sets joined by OR: PostgreSQL then makes one semi-join of it
        // where it tested every line against both, at twice the time.
        material = QStringLiteral("K.MA_NPL_SP IN (") + chosen
                   + QStringLiteral(" UNION ALL SELECT N.MA_SP FROM DDINHMUC N WHERE N.MA_HQ = ? "
                                    "AND N.MA_DV = ? AND N.MA_NPL IN (")
                   + chosen + QStringLiteral("))");
        params << scope.office << scope.enterprise << scope.office << scope.enterprise;
        break;
    }
    const QString lines = ownLines + material + QStringLiteral(")");
    QString sql
        = QStringLiteral("SELECT D._XorN, D._DToKhaiMDID, -1 AS isNhanHS, D._SoTN, D.SOTK, D.NGAY_DK, "
                         "D.MA_LH, D.SO_GP, D.VAN_DON, D.SO_HD, D.TTTK, D.SoHSTK FROM DTOKHAIMD D WHERE ")
          + lines + QStringLiteral(" AND D._XorN = '") + direction + QStringLiteral("' AND ") + letter
          + (inspected ? QStringLiteral(" AND D.SOTK IS NOT NULL") : QString())
          + QStringLiteral(" AND D.MA_HQ = ? AND D.MA_DV = ?");
    params << scope.office << scope.enterprise;
    if (!states.isEmpty()) {
        QStringList letters;
        for (const QString &code : states.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            letters << QStringLiteral("?");
            params << code.trimmed();
        }
        sql += QStringLiteral(" AND TRIM(D.TTTK) IN (") + letters.join(QLatin1Char(','))
               + QStringLiteral(")");
    }
    sql += inspected ? QStringLiteral(" ORDER BY D.NGAY_DK, D.SOTK")
                     : QStringLiteral(" ORDER BY D._DToKhaiMDID");
    RecordsetPtr rs = Recordset::open(connection, sql, params);
    rs->setWorkingList();
    return rs;
}

QSet<qint32> withMaterialLines(Connection &connection, const Scope &scope, const StockMarks &marks,
                               Lines lines)
{
    const QString lineTable
        = lines == Lines::Inspected ? QStringLiteral("DHANGMDKH") : QStringLiteral("DHANGMDDK");
    const QString sql
        = QStringLiteral("SELECT DISTINCT D._DToKhaiMDID FROM DTOKHAIMD D INNER JOIN ") + lineTable
          + QStringLiteral(" K ON K._DToKhaiMDID = D._DToKhaiMDID WHERE D.MA_HQ = ? AND D.MA_DV = ? "
                           "AND K.MA_NPL_SP IN (SELECT M.MA_NPL FROM SNPL M WHERE M.Ma_HQ = ? "
                           "AND M.Ma_DV = ? AND M.NPLID IN (SELECT NPLID FROM ")
          + marks.materials + QStringLiteral("))");
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query
        = connection.select(sql, {scope.office, scope.enterprise, scope.office, scope.enterprise});
    if (!query) {
        throw connection.lastError(QStringLiteral("§äc tê khai"));
    }
    QSet<qint32> keys;
    while (query->next()) {
        keys.insert(query->value(0).toInt());
    }
    return keys;
}

int exportCount(Connection &connection, const Scope &scope)
{
    const QString sql
        = QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD D WHERE D._XorN = 'X' AND D.SOTK IS NOT NULL "
                         "AND COALESCE(D.THANH_LY, '') NOT IN ('H', 'L') AND D.MA_HQ = ? AND D.MA_DV = ? "
                         "AND EXISTS (SELECT 1 FROM DHANGMDKH K WHERE K._DToKhaiMDID = D._DToKhaiMDID)");
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, {scope.office, scope.enterprise});
    if (!query) {
        throw connection.lastError(QStringLiteral("§Õm tê khai xuÊt"));
    }
    return query->next() ? query->value(0).toInt() : 0;
}

QList<qint32> materialsOf(Connection &connection, const Scope &scope, qint32 declaration, QString *direction)
{
    bool products = false;
    {
        const QString head
            = QStringLiteral("SELECT _XorN, XUAT_NPL_SP FROM DTOKHAIMD WHERE _DToKhaiMDID = ?");
        connection.setLastSql(head);
        std::optional<QSqlQuery> query = connection.select(head, {declaration});
        if (!query) {
            throw connection.lastError(QStringLiteral("§äc tê khai"));
        }
        if (!query->next()) {
            direction->clear();
            return {};
        }
        *direction = query->value(0).toString().trimmed();
        if (*direction != QLatin1String("N") && *direction != QLatin1String("X")) {
            return {}; // neither an import nor an export: nothing to follow
        }
        products
            = *direction == QLatin1String("X") && query->value(1).toString().trimmed() == QLatin1String("S");
    }
    const QString codes
        = products ? QStringLiteral("SELECT N.MA_NPL FROM DHANGMDDK L INNER JOIN DDINHMUC N "
                                    "ON N.MA_SP = L.MA_NPL_SP WHERE L._DToKhaiMDID = ? "
                                    "AND N.MA_HQ = ? AND N.MA_DV = ?")
                   : QStringLiteral("SELECT L.MA_NPL_SP FROM DHANGMDDK L WHERE L._DToKhaiMDID = ?");
    QVariantList params{declaration};
    if (products) {
        params << scope.office << scope.enterprise;
    }
    params << scope.office << scope.enterprise;
    const QString sql = QStringLiteral("SELECT NPLID FROM SNPL WHERE MA_NPL IN (") + codes
                        + QStringLiteral(") AND Ma_HQ = ? AND Ma_DV = ? ORDER BY NPLID");
    connection.setLastSql(sql);
    std::optional<QSqlQuery> query = connection.select(sql, params);
    if (!query) {
        throw connection.lastError(QStringLiteral("§äc NPL cña tê khai"));
    }
    QList<qint32> keys;
    while (query->next()) {
        keys.append(query->value(0).toInt());
    }
    return keys;
}

QString stateText(const QString &code)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("N"), QStringLiteral("NhËp míi")},
        {QStringLiteral("E"), QStringLiteral("§· khai ®iÖn tö")},
        {QStringLiteral("D"), QStringLiteral("§· ®¨ng ký")},
        {QStringLiteral("K"), QStringLiteral("§· kiÓm hãa")},
        {QStringLiteral("S"), QStringLiteral("§· tÝnh thuÕ sau kiÓm hãa")},
        {QStringLiteral("C"), QStringLiteral("§iÒu chØnh thuÕ")},
        {QStringLiteral("H"), QStringLiteral("Hñy")},
        {QStringLiteral("P"), QStringLiteral("§· ph©n luång")},
        {QStringLiteral("T"), QStringLiteral("§· chÊp nhËn th«ng quan")},
    };
    return texts.value(code.trimmed());
}

} // namespace StockLists
