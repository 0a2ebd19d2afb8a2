#include "PlanStore.h"

#include "common/ConnectionPro.h"
#include "common/core/GlobalState.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqliteRows.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace PlanStore {

namespace {

QString enterprise()
{
    return Global::state().Key_MADNCurr;
}

QString office()
{
    return Global::state().MaHQ;
}

QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

void run(const QString &sql, const QVariantList &params, const char *operation)
{
    if (!gConn().execute(sql, params)) {
        throw gConn().lastError(QString::fromLatin1(operation));
    }
}

QSqlQuery select(const QString &sql, const QVariantList &params, const char *operation)
{
    std::optional<QSqlQuery> query = gConn().select(sql, params);
    if (!query) {
        throw gConn().lastError(QString::fromLatin1(operation));
    }
    return std::move(*query);
}

double number(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

// End (else start) of the last settled batch under the engine that runs the enterprise's
// batches: engine 2 keeps its state in TRANG_THAI_V2, which GetNgayKTLanTLMax does not read.
QDate lastSettledEnd(bool second)
{
    if (!second) {
        return QDate::fromString(GetNgayKTLanTLMax().trimmed(), QStringLiteral("dd/MM/yyyy"));
    }
    const QString e = enterprise();
    const QString o = office();
    QSqlQuery query = select(
        QStringLiteral("SELECT NGAY_KT_TL, NGAY_BD_TL FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                       "AND LAN_TL = (SELECT MAX(LAN_TL) FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                       "AND TRANG_THAI_V2 > 0)"),
        {e, o, e, o}, "Reading the last settlement");
    if (!query.next()) {
        return {};
    }
    const QVariant end = query.value(0);
    return (end.isNull() ? query.value(1) : end).toDate();
}

// Holds the enterprise's plans, so that a number is checked and taken by one workstation at a
// time (SQLite's write transaction holds the whole file already).
void holdPlans(const PlanKind &kind)
{
    QSqlQuery held = select(QStringLiteral("SELECT KehoachID FROM %1 WHERE MA_DV = ? AND MA_HQ = ? ORDER BY "
                                           "KehoachID")
                                    .arg(kind.headerTable)
                                + gConn().dialect().forUpdate(),
                            {enterprise(), office()}, "Holding the plans");
    while (held.next()) {
    }
}

} // namespace

bool numberTaken(const PlanKind &kind, const QString &number, qint32 exceptKey)
{
    QSqlQuery query
        = select(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND "
                                "TRIM(SO_KH) = ? AND KehoachID <> ?")
                     .arg(kind.headerTable),
                 {enterprise(), office(), number.trimmed(), exceptKey}, "Checking the plan number");
    return query.next() && query.value(0).toInt() > 0;
}

QString madeNumber(const QDate &registered, qint32 key)
{
    return registered.toString(QStringLiteral("yyyyMMdd")) + QString::number(key);
}

SaveResult save(const PlanKind &kind, Header &header, const QList<QVariantMap> &lines)
{
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Saving the plan"));
    }
    if (!header.registered.isValid()) {
        header.registered = QDate::currentDate();
    }
    const bool isNew = header.key == 0;
    if (isNew) {
        holdPlans(kind);
        if (!header.number.trimmed().isEmpty() && numberTaken(kind, header.number)) {
            return SaveResult::NumberTaken;
        }
    }
    const QVariantList values{textOrNull(header.number),       dateOrNull(header.from),
                              dateOrNull(header.to),           dateOrNull(header.registered),
                              textOrNull(header.registeredBy), textOrNull(header.note)};
    qint32 key = header.key;
    if (isNew) {
        QSqlQuery inserted
            = select(QStringLiteral(
                         "INSERT INTO %1 (SO_KH, NGAY_AD, NGAY_HH, NGAY_DK, NGUOI_DK, GHI_CHU, MA_DV, MA_HQ) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(kind.headerTable)
                         + gConn().dialect().returningClause(QStringLiteral("KehoachID")),
                     values + QVariantList{enterprise(), office()}, "Saving the plan header");
        if (!inserted.next()) {
            throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("PlanStore"),
                        QStringLiteral("The plan header got no key."));
        }
        key = inserted.value(0).toInt();
        inserted.finish();
    } else {
        run(QStringLiteral("UPDATE %1 SET SO_KH = ?, NGAY_AD = ?, NGAY_HH = ?, NGAY_DK = ?, NGUOI_DK = ?, "
                           "GHI_CHU = ? WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?")
                .arg(kind.headerTable),
            values + QVariantList{key, enterprise(), office()}, "Saving the plan header");
    }
    QString number = header.number;
    if (number.trimmed().isEmpty()) {
        // The key the database gave is unique, so the number made from it is too.
        number = madeNumber(header.registered, key);
        run(QStringLiteral("UPDATE %1 SET SO_KH = ? WHERE KehoachID = ?").arg(kind.headerTable),
            {number, key}, "Numbering the plan");
    }

    // The list as it stands replaces the stored lines.
    run(QStringLiteral("DELETE FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?")
            .arg(kind.productTable),
        {key, enterprise(), office()}, "Saving the plan lines");
    const QStringList columns = kind.lineColumns();
    const QString insert = QStringLiteral("INSERT INTO %1 (KehoachID, MA_DV, MA_HQ, %2) VALUES (?, ?, ?%3)")
                               .arg(kind.productTable, columns.join(QStringLiteral(", ")),
                                    QStringLiteral(", ?").repeated(int(columns.size())));
    for (const QVariantMap &line : lines) {
        QVariantList row{key, enterprise(), office()};
        for (const QString &column : columns) {
            row.append(line.value(column));
        }
        run(insert, row, "Saving the plan lines");
    }
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Saving the plan"));
    }
    header.key = key;
    header.number = number;
    return SaveResult::Saved;
}

bool remove(const PlanKind &kind, qint32 key)
{
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Deleting the plan"));
    }
    for (const QString &table : {kind.materialTable, kind.productTable, kind.headerTable}) {
        run(QStringLiteral("DELETE FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?").arg(table),
            {key, enterprise(), office()}, "Deleting the plan");
    }
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Deleting the plan"));
    }
    return true;
}

QList<Need> needs(const PlanKind &kind, qint32 key)
{
    // A product on several lines counts with its largest quantity, once. The plan's lines lead and
    // each finds its norms by product: led by the norms, or with the material test usable as a range
    // on the norms' material index, SQLite walked every norm of the enterprise against every line.
    QSqlQuery query = select(
        QStringLiteral("SELECT n.MA_NPL, MAX(n.TEN_NPL), MAX(n.MA_DVT), SUM(n.NEED) FROM ("
                       "SELECT d.MA_NPL, d.MA_SP, MAX(d.Ten_NPL) AS TEN_NPL, MAX(d.MA_DVT) AS MA_DVT, "
                       "MAX(COALESCE(d.DM_CHUNG, 0) * COALESCE(p.SL_TONG, 0)) AS NEED "
                       "FROM %1 p CROSS JOIN DDINHMUC d WHERE d.MA_SP = p.MA_SP AND d.MA_DV = ? "
                       "AND d.MA_HQ = ? AND p.KehoachID = ? AND p.MA_DV = ? AND p.MA_HQ = ? "
                       "AND (d.MA_NPL || '') IS NOT NULL "
                       "GROUP BY d.MA_NPL, d.MA_SP) n GROUP BY n.MA_NPL ORDER BY n.MA_NPL")
            .arg(kind.productTable),
        {enterprise(), office(), key, enterprise(), office()}, "Reading the plan's needs");
    QList<Need> result;
    while (query.next()) {
        result.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                       number(query.value(3))});
    }
    return result;
}

bool rebuild(const PlanKind &kind, qint32 key)
{
    const QList<Need> needed = needs(kind, key);
    Transaction transaction(gConn());
    if (!transaction.isActive()) {
        throw gConn().lastError(QStringLiteral("Rebuilding the raw-material plan"));
    }
    const QVariantList plan{key, enterprise(), office()};
    const QString where = QStringLiteral(" WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?");
    QSet<QString> stored;
    {
        QSqlQuery rows = select(QStringLiteral("SELECT MA_NPL FROM %1").arg(kind.materialTable) + where, plan,
                                "Reading the raw-material plan");
        while (rows.next()) {
            stored.insert(rows.value(0).toString());
        }
    }
    QSet<QString> kept;
    for (const Need &need : needed) {
        kept.insert(need.material);
        if (stored.contains(need.material)) {
            run(QStringLiteral("UPDATE %1 SET SL_SX = ?").arg(kind.materialTable) + where
                    + QStringLiteral(" AND MA_NPL = ?"),
                QVariantList{need.quantity} + plan + QVariantList{need.material},
                "Rebuilding the raw-material plan");
        } else {
            run(QStringLiteral(
                    "INSERT INTO %1 (KehoachID, MA_DV, MA_HQ, MA_NPL, TEN_NPL, MA_DVT, SL_SX, SL_TON, "
                    "SL_CAN_NHAP, SL_DA_NHAP, SL_DA_XUAT, SL_CON_NHAP, GHI_CHU) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, '')")
                    .arg(kind.materialTable),
                plan
                    + QVariantList{need.material, textOrNull(need.name), textOrNull(need.unit),
                                   need.quantity},
                "Rebuilding the raw-material plan");
        }
    }
    for (const QString &material : std::as_const(stored)) {
        if (!kept.contains(material)) {
            run(QStringLiteral("DELETE FROM %1").arg(kind.materialTable) + where
                    + QStringLiteral(" AND (MA_NPL = ? OR MA_NPL IS NULL)"),
                plan + QVariantList{material}, "Rebuilding the raw-material plan");
        }
    }
    if (!transaction.commit()) {
        throw gConn().lastError(QStringLiteral("Rebuilding the raw-material plan"));
    }
    return true;
}

double toImport(const QVariant &need, const QVariant &minimum, const QVariant &stock)
{
    return std::max(0.0, number(need) + number(minimum) - number(stock));
}

double stillToImport(const QVariant &toImport, const QVariant &imported)
{
    return std::max(0.0, number(toImport) - number(imported));
}

bool secondEngine()
{
    return GetVersionThanhLy() == 2;
}

QHash<QString, double> settledStocks(qint32 key, bool second)
{
    const QString e = enterprise();
    const QString o = office();
    // Stock lines of the last batch, imported by the plan's first day, of declarations still in
    // stock (not fully settled) and without a version mark, for the raw materials the plan's
    // products use through the norms.
    const QString stockTable = second ? QStringLiteral("ENPLNHAP_TL") : QStringLiteral("DTLNPLTH");
    const QString importDate = second ? QStringLiteral("NGAY_THN_THX") : QStringLiteral("NGAY_THN");
    QSqlQuery query = select(
        QStringLiteral(
            "SELECT t.MA_NPL, SUM(t.TON) FROM %1 t WHERE t.MA_DV = ? AND t.MA_HQ = ? AND t.MA_LH = ? "
            "AND t.LAN_TL = (SELECT MAX(LAN_TL) FROM %1 WHERE MA_DV = ? AND MA_HQ = ?) "
            "AND t.%2 <= (SELECT NGAY_AD FROM DKEHOACHSP_TT WHERE KehoachID = ? AND MA_DV = ? AND "
            "MA_HQ = ?) AND t.MA_NPL IN (SELECT d.MA_NPL FROM DKEHOACHSP p JOIN DDINHMUC d ON "
            "d.MA_SP = p.MA_SP AND d.MA_DV = ? AND d.MA_HQ = ? WHERE p.KehoachID = ? AND p.MA_DV = ? "
            "AND p.MA_HQ = ?) AND EXISTS (SELECT 1 FROM DTOKHAIMD k WHERE k.MA_DV = ? AND k.MA_HQ = ? "
            "AND k.SOTK = t.SOTK AND k.MA_LH = t.MA_LH AND k.NAMDK = t.NAMDK "
            "AND COALESCE(k.THANH_LY, '') <> 'H' AND k.PhienBan_TK IS NULL) GROUP BY t.MA_NPL")
            .arg(stockTable, importDate),
        {e, o, Global::state().gsMaLHNhap, e, o, key, e, o, e, o, key, e, o, e, o},
        "Reading the settled stock");
    QHash<QString, double> result;
    while (query.next()) {
        result[query.value(0).toString()] += number(query.value(1));
    }
    return result;
}

namespace {

// A goods code's lines as a statement grouped by the code gives them.
struct CodeLines
{
    std::optional<double> sum;       // SUM(g.LUONG): none while no line has a quantity
    int atOffice = 0;                // lines of the office asked for
    std::optional<double> officeSum; // SUM of those lines' quantities
};

// The registered goods lines (g) of the declarations (k) that `where` takes, per code; with an
// office, its lines are counted and summed apart too.
QHash<QString, CodeLines> linesByCode(const QString &where, const QVariantList &params, const QString &office,
                                      const char *operation)
{
    const QString from
        = QStringLiteral(" FROM DHANGMDDK g JOIN DTOKHAIMD k ON k._DToKhaiMDID = g._DToKhaiMDID "
                         "WHERE g.MA_NPL_SP IS NOT NULL")
          + where;
    const bool byOffice = !office.isEmpty();
    const QVariantList officeParams = byOffice ? QVariantList{office} : QVariantList{};
    QHash<QString, CodeLines> result;
    if (!gConn().dialect().groupsBySorting()) {
        QSqlQuery query
            = select(QStringLiteral("SELECT g.MA_NPL_SP, SUM(g.LUONG)")
                         + (byOffice ? QStringLiteral(", SUM(CASE WHEN g.MA_HQ = ? THEN g.LUONG END), "
                                                      "COUNT(CASE WHEN g.MA_HQ = ? THEN 1 END)")
                                     : QString())
                         + from + QStringLiteral(" GROUP BY g.MA_NPL_SP"),
                     officeParams + officeParams + params, operation);
        const auto optional = [](const QVariant &v) {
            return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
        };
        while (query.next()) {
            CodeLines &lines = result[query.value(0).toString()];
            lines.sum = optional(query.value(1));
            if (byOffice) {
                lines.officeSum = optional(query.value(2));
                lines.atOffice = query.value(3).toInt();
            }
        }
        return result;
    }
    // Sorting the year's lines into a few hundred codes took three quarters of the grouped read
    // and grew faster than the lines: they are added up here as they come, each code's lines in
    // the order the sort kept them, so every sum comes out as SUM gave it, to the last bit.
    QSqlQuery query = select(
        QStringLiteral("SELECT g.MA_NPL_SP, g.LUONG, ")
            + (byOffice ? QStringLiteral("CASE WHEN g.MA_HQ = ? THEN 1 ELSE 0 END") : QStringLiteral("0"))
            + from,
        officeParams + params, operation);
    const auto add = [](CodeLines &lines, std::optional<double> quantity, bool atOffice) {
        if (quantity) {
            lines.sum = lines.sum.value_or(0.0) + *quantity; // SUM starts from 0
        }
        if (atOffice) {
            ++lines.atOffice;
            if (quantity) {
                lines.officeSum = lines.officeSum.value_or(0.0) + *quantity;
            }
        }
    };
    std::optional<SqliteRows> rows = query.next() ? SqliteRows::of(query) : std::nullopt;
    if (rows) {
        // Codes by their stored bytes, looked up with no text made of them.
        QHash<QByteArray, std::pair<QString, CodeLines>> codes;
        do {
            const QByteArrayView text = rows->text(0);
            auto found = codes.find(QByteArray::fromRawData(text.data(), text.size()));
            if (found == codes.end()) {
                found = codes.insert(text.toByteArray(), {rows->textValue(0, text).toString(), {}});
            }
            add(found->second,
                rows->isNull(1) ? std::nullopt : std::optional<double>(rows->number(1).value_or(0)),
                rows->cell(2).whole != 0);
        } while (rows->next());
        if (const QSqlError failure = rows->error(); failure.isValid()) {
            gConn().recordError(failure, gConn().dialect().sourceName());
            throw gConn().lastError(QString::fromLatin1(operation));
        }
        for (auto &[code, lines] : codes) {
            result.insert(code, lines);
        }
    } else if (query.isValid()) {
        do {
            const QVariant quantity = query.value(1);
            add(result[query.value(0).toString()],
                quantity.isNull() ? std::nullopt : std::optional<double>(quantity.toDouble()),
                query.value(2).toInt() != 0);
        } while (query.next());
    }
    return result;
}

} // namespace

QHash<QString, Figures> yearlyFigures(qint32 key, bool second)
{
    const QString e = enterprise();
    const QString o = office();
    const QHash<QString, double> settled = settledStocks(key, second);
    QHash<QString, Figures> figures;
    // Only raw materials the plan's products use through the norms have figures; each figure is
    // one grouped read over all of them.
    const QString used
        = QStringLiteral("(SELECT d.MA_NPL FROM DKEHOACHSP p JOIN DDINHMUC d ON d.MA_SP = p.MA_SP "
                         "AND d.MA_DV = ? AND d.MA_HQ = ? WHERE p.KehoachID = ? AND p.MA_DV = ? "
                         "AND p.MA_HQ = ?)");
    const QVariantList usedParams{e, o, key, e, o};
    for (auto stock = settled.cbegin(); stock != settled.cend(); ++stock) {
        figures[stock.key()].stock += stock.value();
    }

    // Declarations registered and not yet taken into a settlement, up to the plan's last day.
    const QString unsettled = QStringLiteral(
        " AND k.MA_DV = ? AND k.MA_HQ = ? AND k._XorN = ? AND k.SOTK IS NOT NULL "
        "AND COALESCE(k.THANH_LY, '') = '' AND k.PhienBan_TK IS NULL AND k.NGAY_DK <= "
        "(SELECT NGAY_HH FROM DKEHOACHSP_TT WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?)");
    const auto unsettledParams = [&](const char *direction) {
        return QVariantList{e, o, QString::fromLatin1(direction), key, e, o};
    };
    // Imports summed per goods code, then kept for the raw materials the plan uses: a grouped read
    // the databases plan well, where a filter by the plan's materials is not.
    // The plan's lines lead: asked for distinct materials, SQLite walked the enterprise's norms in
    // material order and looked up the plan's lines for each.
    QSet<QString> usedMaterials;
    {
        QSqlQuery query
            = select(QStringLiteral("SELECT DISTINCT d.MA_NPL FROM DKEHOACHSP p CROSS JOIN DDINHMUC d "
                                    "WHERE d.MA_SP = p.MA_SP AND d.MA_DV = ? AND d.MA_HQ = ? "
                                    "AND p.KehoachID = ? AND p.MA_DV = ? AND p.MA_HQ = ?"),
                     usedParams, "Reading the plan's norms");
        while (query.next()) {
            usedMaterials.insert(query.value(0).toString());
        }
    }
    for (const auto [code, lines] :
         linesByCode(unsettled, unsettledParams("N"), {}, "Reading the imports").asKeyValueRange()) {
        if (usedMaterials.contains(code)) {
            figures[code].imported += lines.sum.value_or(0.0);
        }
    }
    // Exports consume the raw material through their products' norms: the exported quantity of
    // each product times its norm (summed per product first, which the databases plan well). The
    // same pass sums this office's lines of each code, which count as such for a raw material the
    // plan uses: one walk over the year's exports instead of two.
    QHash<QString, double> exportedProducts;
    QList<std::pair<QString, double>> exportedAsSuch;
    for (const auto [code, lines] :
         linesByCode(unsettled, unsettledParams("X"), o, "Reading the exports").asKeyValueRange()) {
        exportedProducts.insert(code, lines.sum.value_or(0.0));
        if (lines.atOffice > 0 && usedMaterials.contains(code)) {
            exportedAsSuch.append({code, lines.officeSum.value_or(0.0)});
        }
    }
    {
        QSqlQuery norms
            = select(QStringLiteral("SELECT MA_SP, MA_NPL, DM_CHUNG FROM DDINHMUC WHERE MA_DV = ? AND "
                                    "MA_HQ = ? AND MA_NPL IN ")
                         + used,
                     QVariantList{e, o} + usedParams, "Reading the exports");
        while (norms.next()) {
            const auto product = exportedProducts.constFind(norms.value(0).toString());
            if (product != exportedProducts.cend()) {
                figures[norms.value(1).toString()].exported += *product * number(norms.value(2));
            }
        }
    }
    // And the products exported as such, added after the norms' share.
    for (const auto &[code, quantity] : std::as_const(exportedAsSuch)) {
        figures[code].exported += quantity;
    }
    return figures;
}

QHash<QString, MonthlyFigures> monthlyFigures(qint32 key)
{
    const PlanKind &kind = PlanKinds::monthly();
    const QString e = enterprise();
    const QString o = office();
    const QVariantList plan{key, e, o};

    // The plan's norm pairs: the enterprise's norms of the products on its lines.
    struct Norm
    {
        QString product;
        QString material;
        double norm;
    };
    QList<Norm> pairs;
    QHash<QString, MonthlyFigures> figures;
    {
        QSqlQuery query
            = select(QStringLiteral(
                         "SELECT DISTINCT d.MA_SP, d.MA_NPL, d.DM_CHUNG FROM DDINHMUC d WHERE d.MA_DV = ? "
                         "AND d.MA_HQ = ? AND d.MA_NPL IS NOT NULL AND d.MA_SP IN (SELECT p.MA_SP FROM %1 p "
                         "WHERE p.KehoachID = ? AND p.MA_DV = ? AND p.MA_HQ = ?)")
                         .arg(kind.productTable),
                     QVariantList{e, o} + plan, "Reading the plan's norms");
        while (query.next()) {
            pairs.append({query.value(0).toString(), query.value(1).toString(), number(query.value(2))});
            figures.insert(pairs.last().material, {});
        }
    }
    if (figures.isEmpty()) {
        return figures;
    }

    // Every line of a product counts here, each with the exports of its two later months.
    {
        QSqlQuery query = select(
            QStringLiteral(
                "SELECT d.MA_NPL, SUM(d.DM_CHUNG * (p.SL_XK_1 + p.SL_XK_2)) FROM %1 p JOIN DDINHMUC d "
                "ON d.MA_SP = p.MA_SP AND d.MA_DV = ? AND d.MA_HQ = ? WHERE p.KehoachID = ? "
                "AND p.MA_DV = ? AND p.MA_HQ = ? AND d.MA_NPL IS NOT NULL GROUP BY d.MA_NPL")
                .arg(kind.productTable),
            QVariantList{e, o} + plan, "Reading the minimum stock");
        while (query.next()) {
            figures[query.value(0).toString()].minimum = number(query.value(1));
        }
    }

    // The two date windows, read from the header so that the stored dates are compared as stored.
    const QString header
        = QStringLiteral("(SELECT %2 FROM %1 WHERE KehoachID = ? AND MA_DV = ? AND MA_HQ = ?)")
              .arg(kind.headerTable);
    const QString period = QStringLiteral(" AND k.NGAY_DK >= ") + header.arg(QStringLiteral("NGAY_AD"))
                           + QStringLiteral(" AND k.NGAY_DK <= ") + header.arg(QStringLiteral("NGAY_HH"));
    const QVariantList periodParams = plan + plan;
    QString before = QStringLiteral(" AND k.NGAY_DK < ") + header.arg(QStringLiteral("NGAY_AD"));
    QVariantList beforeParams = plan;
    const QDate settledTo = lastSettledEnd(secondEngine());
    if (settledTo.isValid()) {
        before += QStringLiteral(" AND k.NGAY_DK > ?");
        beforeParams.append(settledTo);
    }

    // Goods lines of counted declarations of one direction in one window, summed per goods code.
    const auto sums = [&](const char *direction, const QString &window, const QVariantList &windowParams,
                          const char *operation) {
        QSqlQuery query = select(
            QStringLiteral("SELECT g.MA_NPL_SP, SUM(g.LUONG) FROM DHANGMDKH g JOIN DTOKHAIMD k ON "
                           "k._DToKhaiMDID = g._DToKhaiMDID WHERE g.MA_NPL_SP IS NOT NULL AND k._XorN = ? "
                           "AND k.SOTK IS NOT NULL AND COALESCE(k.THANH_LY, '') = '' AND k.MA_DV = ? "
                           "AND k.MA_HQ = ? AND k.PhienBan_TK IS NULL")
                + window + QStringLiteral(" GROUP BY g.MA_NPL_SP"),
            QVariantList{QString::fromLatin1(direction), e, o} + windowParams, operation);
        QHash<QString, double> result;
        while (query.next()) {
            result.insert(query.value(0).toString(), number(query.value(1)));
        }
        return result;
    };
    // What went out in raw-material terms: re-exported as such, and through the exported products.
    const auto outgoing = [&](const QHash<QString, double> &exports) {
        QHash<QString, double> result;
        for (auto material = figures.cbegin(); material != figures.cend(); ++material) {
            result.insert(material.key(), exports.value(material.key()));
        }
        for (const Norm &pair : std::as_const(pairs)) {
            result[pair.material] += exports.value(pair.product) * pair.norm;
        }
        return result;
    };

    const QHash<QString, double> importedBefore = sums("N", before, beforeParams, "Reading the imports");
    const QHash<QString, double> exportedBefore
        = outgoing(sums("X", before, beforeParams, "Reading the exports"));
    const QHash<QString, double> imported = sums("N", period, periodParams, "Reading the imports");
    const QHash<QString, double> exported = outgoing(sums("X", period, periodParams, "Reading the exports"));
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        const QString &material = it.key();
        it->stock = GetTonThanhLy(material);
        it->held = it->stock + importedBefore.value(material) - exportedBefore.value(material);
        it->imported = imported.value(material);
        it->exported = exported.value(material);
    }
    return figures;
}

MonthlyImport monthlyImport(const QVariant &need, const QVariant &held, const QVariant &minimum,
                            const QVariant &imported)
{
    MonthlyImport result;
    result.toImport = std::max(0.0, number(need) - number(held));
    result.still = std::max(0.0, result.toImport + number(minimum) - number(imported));
    if (number(held) > number(minimum) + number(need)) {
        result.still = 0;
    }
    return result;
}

} // namespace PlanStore
