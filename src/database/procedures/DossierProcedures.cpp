#include "DossierProcedures.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"

#include <QSqlQuery>

namespace {

// The tables of schedules BK01 to BK09, each row tied to its dossier by the row key.
const char *const kScheduleTables[] = {"DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN",
                                       "DNPLSDMAN",  "DNPLNTMAN",  "DNPLXGC",    "DCHITIETNT"};

void run(Connection &connection, const QString &sql, const QVariantList &params)
{
    if (!connection.execute(sql, params)) {
        throw connection.lastError(QStringLiteral("TL_HuyThanhLy"));
    }
}

void huyThanhLy(ProcedureCall &call)
{
    Connection &connection = call.connection();
    auto rows = connection.select(
        QStringLiteral("SELECT _DLanThanhLyID, COALESCE(TRANG_THAI, 0), COALESCE(TRANG_THAI_V2, 0) "
                       "FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
        {call.value(QStringLiteral("@MADV")), call.value(QStringLiteral("@MAHQ")),
         call.value(QStringLiteral("@LANTL"))});
    if (!rows) {
        throw connection.lastError(QStringLiteral("TL_HuyThanhLy"));
    }
    QSqlQuery &query = *rows;
    QVariantList keys;
    while (query.next()) {
        // Its run's results and the letters it set would be left without a dossier.
        if (query.value(1).toInt() != 0 || query.value(2).toInt() != 0) {
            call.setValue(QStringLiteral("@ERRORSTRING"),
                          QStringLiteral("Ph¶i xo¸ kÕt qu¶ ch¹y thanh lý tr\u00adíc"));
            return;
        }
        keys << query.value(0);
    }
    if (keys.isEmpty()) {
        call.setValue(QStringLiteral("@ERRORSTRING"), QStringLiteral("Kh«ng t×m thÊy lÇn thanh lý nµy"));
        return;
    }
    for (const QVariant &key : keys) {
        for (const char *table : kScheduleTables) {
            run(connection,
                QStringLiteral("DELETE FROM ") + QLatin1String(table)
                    + QStringLiteral(" WHERE _DLanThanhLyID = ?"),
                {key});
        }
        run(connection, QStringLiteral("DELETE FROM KBTL WHERE _DLanThanhLyID = ?"), {key});
        run(connection, QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key});
    }
    call.setValue(QStringLiteral("@ERRORSTRING"), QString());
}

} // namespace

void DossierProcedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("TL_HuyThanhLy"), huyThanhLy);
}
