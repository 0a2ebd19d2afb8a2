#include "OpeningStockStages.h"

#include "declarations/forms/StageWriter.h"
#include "platform/core/Error.h"
#include "platform/data/Connection.h"

#include <QMap>
#include <QVariantList>
#include <algorithm>

namespace OpeningStockStages {

namespace {

const QString kSource = QStringLiteral("OpeningStockStages");
constexpr qsizetype kGroup = 500; // declarations a statement names, well within both databases' limits

QString placeholders(qsizetype count)
{
    QString text;
    text.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i) {
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    }
    return text;
}

int run(Connection &connection, const QString &sql, const QVariantList &params, const QString &operation)
{
    int rows = 0;
    if (!connection.execute(sql, params, &rows)) {
        throw connection.lastError(operation);
    }
    return rows;
}

} // namespace

void registerAndInspect(Connection &connection, const QList<Stored> &declarations, const QString &type,
                        const QString &office)
{
    const QString registering = QStringLiteral("Registering the declaration");
    const QString inspecting = QStringLiteral("Recording the inspection");
    if (declarations.isEmpty()) {
        return;
    }
    const int grace = StageWriter(connection).graceDays();
    for (qsizetype start = 0; start < declarations.size(); start += kGroup) {
        const qsizetype end = std::min(start + kGroup, declarations.size());
        QVariantList keys;
        QMap<int, QVariantList> numbersByYear;
        for (qsizetype k = start; k < end; ++k) {
            keys << declarations[k].key;
            numbersByYear[declarations[k].year] << declarations[k].number;
        }
        // The group's keys are also given as their range: the lines just written are not in the
        // planner's statistics, which took a list of keys for a good part of a table and scanned
        // it whole for each group on PostgreSQL; a range above them it finds to be narrow.
        const auto [low, high]
            = std::minmax_element(keys.cbegin(), keys.cend(),
                                  [](const QVariant &a, const QVariant &b) { return a.toInt() < b.toInt(); });
        const QString byKey = QStringLiteral(" WHERE _DToKhaiMDID BETWEEN ? AND ? AND _DToKhaiMDID IN (")
                              + placeholders(keys.size()) + QStringLiteral(")");
        const QVariantList inGroup = QVariantList{*low, *high} + keys;
        // Registered, then inspected: the header's state ends as "K". The import writes its
        // headers so already, and rewriting every wide header row cost a year's import seconds:
        // the group is counted, and only a header in another state is rewritten.
        const QVariant stored
            = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD") + byKey, inGroup);
        if (!stored.isValid()) {
            throw connection.lastError(registering);
        }
        if (stored.toLongLong() != keys.size()) {
            throw Error(ErrorNumber::NoCurrentRecord, kSource,
                        QStringLiteral("A declaration of the import is no longer stored."));
        }
        run(connection,
            QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'K'") + byKey
                + QStringLiteral(" AND (TTTK IS NULL OR TTTK <> 'K')"),
            inGroup, registering);
        // Set 0 of these customs keys left from before goes.
        for (auto it = numbersByYear.cbegin(); it != numbersByYear.cend(); ++it) {
            const QString where
                = QStringLiteral(" WHERE MA_LH = ? AND MA_HQ = ? AND NAMDK = ? AND LAN_DC = 0 "
                                 "AND SOTK IN (")
                  + placeholders(it->size()) + QStringLiteral(")");
            const QVariantList params = QVariantList{type, office, it.key()} + *it;
            for (const char *table : {"DHANGMDDC_CT", "DHANGMDDC", "DDIEUCHINH"}) {
                run(connection, QStringLiteral("DELETE FROM ") + QLatin1String(table) + where, params,
                    registering);
            }
        }
        run(connection, QStringLiteral("DELETE FROM DHANGMDTH") + byKey, inGroup, registering);
        run(connection, QStringLiteral("DELETE FROM DHANGMDKH") + byKey, inGroup, registering);
        // The copies keep the lines' order, declaration by declaration.
        run(connection,
            QStringLiteral("INSERT INTO DHANGMDKH (") + StageWriter::lineColumns()
                + QStringLiteral(") SELECT ") + StageWriter::lineColumns() + QStringLiteral(" FROM DHANGMDDK")
                + byKey + QStringLiteral(" ORDER BY DHangMDDKID"),
            inGroup, registering);
        run(connection,
            QStringLiteral("INSERT INTO DHANGMDTH (") + StageWriter::lineColumns()
                + QStringLiteral(") SELECT ") + StageWriter::lineColumns() + QStringLiteral(" FROM DHANGMDKH")
                + byKey + QStringLiteral(" ORDER BY DHangMDKHID"),
            inGroup, inspecting);
        // Inspected: effective from the actual import or export date, empty without one.
        run(connection,
            QStringLiteral(
                "INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, SO_CT, NGAY_HL, SNAHAN) "
                "SELECT SOTK, MA_LH, MA_HQ, NAMDK, 0, '1', NGAY_THN_THX, CAST(? AS INTEGER) FROM "
                "DTOKHAIMD")
                + byKey + QStringLiteral(" ORDER BY _DToKhaiMDID"),
            QVariantList{grace} + inGroup, inspecting);
        run(connection,
            QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, ")
                + StageWriter::adjustedColumns() + QStringLiteral(") SELECT SOTK, MA_LH, MA_HQ, NAMDK, 0, ")
                + StageWriter::adjustedColumns() + QStringLiteral(" FROM DHANGMDKH") + byKey
                + QStringLiteral(" ORDER BY DHangMDKHID"),
            inGroup, inspecting);
        run(connection,
            QStringLiteral("INSERT INTO DHANGMDDC_CT (SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, LAN_DC, LAN_DC_CT, ")
                + StageWriter::taxColumns()
                + QStringLiteral(") SELECT SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, 0, 0, ")
                + StageWriter::taxColumns() + QStringLiteral(" FROM DHANGMDKH") + byKey
                + QStringLiteral(" ORDER BY DHangMDKHID"),
            inGroup, inspecting);
    }
}

} // namespace OpeningStockStages
