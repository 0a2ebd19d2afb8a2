#include "DossierProcedures.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace {

const QString kInsert = QStringLiteral("insert_DLANTHANHLY_1");
const QString kUpdate = QStringLiteral("update_DLANTHANHLY_1");
const QString kClose = QStringLiteral("TL_DongThanhLy");

std::optional<QSqlQuery> query(Connection &connection, const QString &procedure, const QString &sql,
                               const QVariantList &params)
{
    std::optional<QSqlQuery> q = connection.select(sql, params);
    if (!q) {
        throw connection.lastError(procedure);
    }
    return q;
}

void run(Connection &connection, const QString &procedure, const QString &sql, const QVariantList &params,
         int *rowsAffected = nullptr)
{
    if (!connection.execute(sql, params, rowsAffected)) {
        throw connection.lastError(procedure);
    }
}

// SO_HS_TL holds the number customs gave as its digits.
QVariant numberText(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return QVariant(QMetaType::fromType<QString>());
    }
    return QString::number(value.toDouble(), 'f', 0);
}

QVariant wholeNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return QVariant(QMetaType::fromType<int>());
    }
    return qint32(value.toDouble());
}

QVariant dateOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) {
        return QVariant(QMetaType::fromType<QDate>());
    }
    const QDate day = value.toDateTime().date();
    return day.isValid() ? QVariant(day) : QVariant(QMetaType::fromType<QDate>());
}

void insertDossier(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QVariant enterprise = call.value(QStringLiteral("@MA_DV_1"));
    const QVariant office = call.value(QStringLiteral("@MA_HQ_3"));
    // Holding the office's dossiers makes the check and the insert one step for every workstation.
    query(connection, kInsert,
          QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? "
                         "ORDER BY _DLanThanhLyID")
              + connection.dialect().forUpdate(),
          {enterprise, office});
    std::optional<QSqlQuery> open
        = query(connection, kInsert,
                QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND ")
                    + DossierProcedures::openCondition() + QStringLiteral(" ORDER BY LAN_TL"),
                {enterprise, office});
    if (open->next()) {
        throw Error(ErrorNumber::DatabaseFailure, kInsert,
                    DossierProcedures::openDossierMessage(open->value(0).toString()));
    }
    open->finish();

    const QVariant start = dateOf(call.value(QStringLiteral("@NGAY_BD_TL_4")));
    std::optional<QSqlQuery> inserted
        = query(connection, kInsert,
                QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, LAN_TL, MA_HQ, NGAY_BD_TL, NAM_TL, SO_HS_TL, "
                               "TRANG_THAI, _TrangThai) VALUES (?, ?, ?, ?, ?, ?, 0, 0)")
                    + connection.dialect().returningClause(QStringLiteral("_DLanThanhLyID")),
                {enterprise, wholeNumber(call.value(QStringLiteral("@LAN_TL_2"))), office, start,
                 wholeNumber(call.value(QStringLiteral("@NAM_TL_5"))),
                 numberText(call.value(QStringLiteral("@SO_HS_TL_6")))});
    if (!inserted->next()) {
        throw Error(ErrorNumber::DatabaseFailure, kInsert, QStringLiteral("The dossier row got no key."));
    }
    const qint32 key = inserted->value(0).toInt();
    inserted->finish();
    run(connection, kInsert,
        QStringLiteral("INSERT INTO KBTL (_DLanThanhLyID, MaBK) SELECT ?, MaBK FROM SBK_TL ORDER BY MaBK"),
        {key});
    call.setValue(QStringLiteral("@ID"), key);
}

void updateDossier(ProcedureCall &call)
{
    int changed = 0;
    run(call.connection(), kUpdate,
        QStringLiteral("UPDATE DLANTHANHLY SET MA_DV = ?, LAN_TL = ?, MA_HQ = ?, SO_HS_TL = ?, NAM_TL = ?, "
                       "NGAY_BD_TL = ?, NGAY_KT_TL = ?, SO_QDTL = ?, NGAY_QDTL = ? WHERE _DLanThanhLyID = ?"),
        {call.value(QStringLiteral("@MA_DV_2")), wholeNumber(call.value(QStringLiteral("@LAN_TL_3"))),
         call.value(QStringLiteral("@MA_HQ_4")), numberText(call.value(QStringLiteral("@SO_HS_TL_5"))),
         wholeNumber(call.value(QStringLiteral("@NAM_TL_6"))),
         dateOf(call.value(QStringLiteral("@NGAY_BD_TL_7"))),
         dateOf(call.value(QStringLiteral("@NGAY_KT_TL_8"))), call.value(QStringLiteral("@SO_QDTL_9")),
         dateOf(call.value(QStringLiteral("@NGAY_QDTL_10"))),
         call.value(QStringLiteral("@_DLanThanhLyID_1"))},
        &changed);
    if (changed == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, kUpdate,
                    QStringLiteral("Kh«ng t×m thÊy hå s¬ thanh lý cÇn ghi."));
    }
}

void closeDossier(ProcedureCall &call)
{
    int changed = 0;
    run(call.connection(), kClose,
        QStringLiteral("UPDATE DLANTHANHLY SET SO_HS_TL = ?, NGAY_KT_TL = ?, SO_QDTL = ?, NGAY_QDTL = ?, "
                       "TRANG_THAI = 401 WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ?"),
        {call.value(QStringLiteral("@SOHSTL")), dateOf(call.value(QStringLiteral("@NGAYKT"))),
         call.value(QStringLiteral("@SOQD")), dateOf(call.value(QStringLiteral("@NGAYQD"))),
         call.value(QStringLiteral("@MADV")), call.value(QStringLiteral("@MAHQ")),
         call.value(QStringLiteral("@LANTL"))},
        &changed);
    if (changed == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, kClose,
                    QStringLiteral("Kh«ng t×m thÊy hå s¬ thanh lý cÇn ®ãng."));
    }
}

// The tables of schedules BK01 to BK09, each row tied to its dossier by the row key.
const char *const kScheduleTables[] = {"DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN",
                                       "DNPLSDMAN",  "DNPLNTMAN",  "DNPLXGC",    "DCHITIETNT"};

void removeRows(Connection &connection, const QString &sql, const QVariantList &params)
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
            removeRows(connection,
                       QStringLiteral("DELETE FROM ") + QLatin1String(table)
                           + QStringLiteral(" WHERE _DLanThanhLyID = ?"),
                       {key});
        }
        removeRows(connection, QStringLiteral("DELETE FROM KBTL WHERE _DLanThanhLyID = ?"), {key});
        removeRows(connection, QStringLiteral("DELETE FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {key});
    }
    call.setValue(QStringLiteral("@ERRORSTRING"), QString());
}

} // namespace

QString DossierProcedures::openDossierMessage(const QString &lanTL)
{
    return QStringLiteral("LÇn thanh lý:") + lanTL + QStringLiteral(" ch\u00ada ®ãng") + QChar(13)
           + QStringLiteral("Kh«ng thÓ më hå s¬ thanh lý míi");
}

QString DossierProcedures::openCondition()
{
    return QStringLiteral(
        "(CASE WHEN COALESCE(TL_VERSION, '') = 'V2' THEN TRANG_THAI_V2 ELSE TRANG_THAI END) "
        "<> 401");
}

void DossierProcedures::registerBodies()
{
    ProcedureRegistry::setBody(kInsert, insertDossier);
    ProcedureRegistry::setBody(kUpdate, updateDossier);
    ProcedureRegistry::setBody(kClose, closeDossier);
    ProcedureRegistry::setBody(QStringLiteral("TL_HuyThanhLy"), huyThanhLy);
}
