#include "StageWriter.h"

#include "platform/core/Error.h"
#include "platform/data/Connection.h"
#include "platform/data/SqlDialect.h"

#include <QSqlError>

namespace {

// The goods-line record every stage copy names, in this order.
const QString kLineColumns = QStringLiteral(
    "_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, MA_HANGKB, MA_HANG, MA_PHU, TEN_HANG, "
    "DINHMUC, NUOC_XX, MA_DVT, LUONG, DGIA_KB, DGIA_TT, MA_DG, TRIGIA_KB, TRIGIA_TT, TGKB_VND, LOAITSXNK, "
    "TS_XNK, TS_TTDB, TS_VAT, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, TL_QUYDOI, MA_THKE, "
    "CHOXULY, TYLE_THUKHAC, TRIGIA_THUKHAC");
// The record after the customs key, as the adjusted lines hold it after LAN_DC.
const QString kAdjustedColumns = QStringLiteral(
    "MA_NPL_SP, STTHANG, MA_HANGKB, MA_HANG, MA_PHU, TEN_HANG, DINHMUC, NUOC_XX, MA_DVT, LUONG, DGIA_KB, "
    "DGIA_TT, MA_DG, TRIGIA_KB, TRIGIA_TT, TGKB_VND, LOAITSXNK, TS_XNK, TS_TTDB, TS_VAT, THUE_XNK, "
    "THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, TL_QUYDOI, MA_THKE, CHOXULY, TYLE_THUKHAC, TRIGIA_THUKHAC");
const QString kTaxColumns
    = QStringLiteral("THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, TRIGIA_THUKHAC");
const QString kCustomsKey = QStringLiteral("SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?");
const QString kDeleteTaxSetZero
    = QStringLiteral("DELETE FROM DHANGMDDC_CT WHERE ") + kCustomsKey + QStringLiteral(" AND LAN_DC = 0");
const QString kDeleteLinesSetZero
    = QStringLiteral("DELETE FROM DHANGMDDC WHERE ") + kCustomsKey + QStringLiteral(" AND LAN_DC = 0");
constexpr int kDefaultGraceDays = 275;

// Source tables by their own key column, so copies keep the lines' order on every database.
QString keyColumnOf(const QString &table)
{
    if (table == QLatin1String("DHANGMDDK")) {
        return QStringLiteral("DHangMDDKID");
    }
    if (table == QLatin1String("DHANGMDKH")) {
        return QStringLiteral("DHangMDKHID");
    }
    return QStringLiteral("DHangMDTHID");
}

QString copyLines(const QString &from, const QString &to)
{
    return QStringLiteral("INSERT INTO ") + to + QStringLiteral(" (") + kLineColumns
           + QStringLiteral(") SELECT ") + kLineColumns + QStringLiteral(" FROM ") + from
           + QStringLiteral(" WHERE _DToKhaiMDID = ? ORDER BY ") + keyColumnOf(from);
}

QVariantList customsKey(const StageWriter::Header &h)
{
    return {h.number, h.type, h.office, h.year};
}

} // namespace

StageWriter::StageWriter(Connection &connection)
    : m_connection(connection)
{}

QSqlQuery &StageWriter::prepared(const QString &sql, const QVariantList &params, const QString &operation)
{
    // The statement of a failure stays the connection's last one for the error report.
    m_connection.setLastSql(sql);
    const SqlDialect &dialect = m_connection.dialect();
    auto it = m_queries.find(sql);
    if (it == m_queries.end()) {
        QSqlQuery query(m_connection.database());
        if (!query.prepare(dialect.nativeSql(sql))) {
            m_connection.recordError(query.lastError(), dialect.sourceName());
            throw m_connection.lastError(operation);
        }
        it = m_queries.insert(sql, query);
    }
    for (int i = 0; i < params.size(); ++i) {
        it->bindValue(i, dialect.bindParameter(params.at(i)));
    }
    if (!it->exec()) {
        m_connection.recordError(it->lastError(), dialect.sourceName());
        throw m_connection.lastError(operation);
    }
    return *it;
}

int StageWriter::run(const QString &sql, const QVariantList &params, const QString &operation)
{
    QSqlQuery &query = prepared(sql, params, operation);
    const int rows = query.numRowsAffected();
    query.finish();
    return rows;
}

QVariant StageWriter::read(const QString &sql, const QVariantList &params, const QString &operation)
{
    QSqlQuery &query = prepared(sql, params, operation);
    QVariant value;
    if (query.next()) {
        value = query.value(0);
        if (!value.isValid()) {
            value = QVariant(QMetaType::fromType<QString>());
        }
    }
    query.finish();
    return value;
}

StageWriter::Header StageWriter::header(qint32 key)
{
    const QString operation = QStringLiteral("Reading the declaration");
    QSqlQuery &query
        = prepared(QStringLiteral("SELECT SOTK, MA_LH, MA_HQ, NAMDK, NGAY_THN_THX FROM DTOKHAIMD "
                                  "WHERE _DToKhaiMDID = ?"),
                   {key}, operation);
    if (!query.next()) {
        query.finish();
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("StageWriter"),
                    QStringLiteral("There is no declaration with the key %1.").arg(key));
    }
    const SqlDialect &dialect = m_connection.dialect();
    Header h;
    h.number = query.isNull(0) ? QVariant(QMetaType::fromType<int>()) : QVariant(query.value(0).toInt());
    h.type = query.value(1).toString();
    h.office = query.value(2).toString();
    h.year = query.isNull(3) ? QVariant(QMetaType::fromType<int>()) : QVariant(query.value(3).toInt());
    h.goodsDate = dialect.readValue(query.value(4), QMetaType::fromType<QDate>()).toDate();
    query.finish();
    return h;
}

int StageWriter::graceDays()
{
    if (m_graceDays) {
        return *m_graceDays;
    }
    const QVariant value = read(QStringLiteral("SELECT PARAM_Value FROM SXXK_SYSPARAMS WHERE PARAM_Name = ?"),
                                {QStringLiteral("DELTA_NHAC_TL")}, QStringLiteral("Reading the grace days"));
    if (!value.isValid()) {
        m_graceDays = kDefaultGraceDays;
        return *m_graceDays;
    }
    bool ok = false;
    const int days = value.toString().trimmed().toInt(&ok);
    if (!ok) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("StageWriter"),
                    QStringLiteral("The system parameter DELTA_NHAC_TL is no whole number: '%1'.")
                        .arg(value.toString()));
    }
    m_graceDays = days;
    return days;
}

void StageWriter::deleteSetZero(const Header &h, const QString &operation)
{
    const QVariantList where = customsKey(h);
    run(kDeleteTaxSetZero, where, operation);
    run(kDeleteLinesSetZero, where, operation);
}

void StageWriter::copyToSetZero(const QString &fromTable, qint32 key, const QString &operation)
{
    const auto textsOf = [](const QString &table) {
        const QString order = QStringLiteral(" WHERE _DToKhaiMDID = ? ORDER BY ") + keyColumnOf(table);
        return std::pair<QString, QString>{
            QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, ") + kAdjustedColumns
                + QStringLiteral(") SELECT SOTK, MA_LH, MA_HQ, NAMDK, 0, ") + kAdjustedColumns
                + QStringLiteral(" FROM ") + table + order,
            QStringLiteral("INSERT INTO DHANGMDDC_CT (SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, LAN_DC, "
                           "LAN_DC_CT, ")
                + kTaxColumns + QStringLiteral(") SELECT SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, 0, 0, ")
                + kTaxColumns + QStringLiteral(" FROM ") + table + order};
    };
    // Made once: a writer runs these for every declaration of an import.
    static const QHash<QString, std::pair<QString, QString>> texts{
        {QStringLiteral("DHANGMDDK"), textsOf(QStringLiteral("DHANGMDDK"))},
        {QStringLiteral("DHANGMDKH"), textsOf(QStringLiteral("DHANGMDKH"))},
        {QStringLiteral("DHANGMDTH"), textsOf(QStringLiteral("DHANGMDTH"))},
    };
    const auto known = texts.constFind(fromTable);
    const std::pair<QString, QString> sql = known != texts.cend() ? *known : textsOf(fromTable);
    run(sql.first, {key}, operation);
    run(sql.second, {key}, operation);
}

void StageWriter::registerDeclaration(qint32 key, qint32 number, const QDate &date, const QString &type,
                                      const QString &office, int year)
{
    const QString operation = QStringLiteral("Registering the declaration");
    if (!date.isValid()) {
        throw Error(ErrorNumber::InvalidArgument, QStringLiteral("StageWriter"),
                    QStringLiteral("A declaration is registered with its registration date."));
    }
    const int numbered
        = run(QStringLiteral(
                  "UPDATE DTOKHAIMD SET TTTK = ?, SOTK = ?, NGAY_DK = ?, NAMDK = ? WHERE _DToKhaiMDID = ?"),
              {QStringLiteral("D"), number, date, year, key}, operation);
    if (numbered == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("StageWriter"),
                    QStringLiteral("There is no declaration with the key %1.").arg(key));
    }
    run(QStringLiteral(
            "UPDATE DHANGMDDK SET SOTK = ?, MA_LH = ?, MA_HQ = ?, NAMDK = ? WHERE _DToKhaiMDID = ?"),
        {number, type, office, year, key}, operation);
    const QVariantList where{number, type, office, year};
    static const QString deleteSetZero
        = QStringLiteral("DELETE FROM DDIEUCHINH WHERE ") + kCustomsKey + QStringLiteral(" AND LAN_DC = 0");
    static const QString toInspected = copyLines(QStringLiteral("DHANGMDDK"), QStringLiteral("DHANGMDKH"));
    static const QString toTaxed = copyLines(QStringLiteral("DHANGMDDK"), QStringLiteral("DHANGMDTH"));
    run(kDeleteTaxSetZero, where, operation);
    run(kDeleteLinesSetZero, where, operation);
    run(QStringLiteral("DELETE FROM DHANGMDTH WHERE _DToKhaiMDID = ?"), {key}, operation);
    run(QStringLiteral("DELETE FROM DHANGMDKH WHERE _DToKhaiMDID = ?"), {key}, operation);
    run(deleteSetZero, where, operation);
    run(toInspected, {key}, operation);
    run(toTaxed, {key}, operation);
    // Set 0 from the header as just registered (its type and office as the header has them),
    // effective from the registration date.
    run(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, SO_CT, NGAY_HL, SNAHAN) "
                       "SELECT SOTK, MA_LH, MA_HQ, NAMDK, 0, '1', NGAY_DK, CAST(? AS INTEGER) FROM DTOKHAIMD "
                       "WHERE _DToKhaiMDID = ?"),
        {graceDays(), key}, operation);
    copyToSetZero(QStringLiteral("DHANGMDDK"), key, operation);
}

void StageWriter::inspect(qint32 key)
{
    const QString operation = QStringLiteral("Recording the inspection");
    const Header h = header(key);
    run(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ? WHERE _DToKhaiMDID = ?"), {QStringLiteral("K"), key},
        operation);
    // Without an actual date the effective date stays empty: the imports may give none.
    static const QString effective = QStringLiteral("UPDATE DDIEUCHINH SET NGAY_HL = ? WHERE ") + kCustomsKey
                                     + QStringLiteral(" AND LAN_DC = 0");
    run(effective,
        {h.goodsDate.isValid() ? QVariant(h.goodsDate) : QVariant(QMetaType::fromType<QDate>()), h.number,
         h.type, h.office, h.year},
        operation);
    deleteSetZero(h, operation);
    run(QStringLiteral("DELETE FROM DHANGMDTH WHERE _DToKhaiMDID = ?"), {key}, operation);
    static const QString inspectedToTaxed
        = copyLines(QStringLiteral("DHANGMDKH"), QStringLiteral("DHANGMDTH"));
    run(inspectedToTaxed, {key}, operation);
    copyToSetZero(QStringLiteral("DHANGMDKH"), key, operation);
}

void StageWriter::tax(qint32 key)
{
    const QString operation = QStringLiteral("Recording the tax after inspection");
    const Header h = header(key);
    run(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = ? WHERE _DToKhaiMDID = ?"), {QStringLiteral("S"), key},
        operation);
    deleteSetZero(h, operation);
    copyToSetZero(QStringLiteral("DHANGMDTH"), key, operation);
}

qint32 StageWriter::nextSubCodeCounter(qint32 key)
{
    const QString operation = QStringLiteral("Taking a goods-line sub-code");
    // Writing first holds the row, so a second workstation waits here and then counts on.
    const int rows = run(QStringLiteral("UPDATE DTOKHAIMD SET _MA_PHU_Max = COALESCE(_MA_PHU_Max, 0) + 1 "
                                        "WHERE _DToKhaiMDID = ?"),
                         {key}, operation);
    if (rows == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, QStringLiteral("StageWriter"),
                    QStringLiteral("There is no declaration with the key %1.").arg(key));
    }
    return read(QStringLiteral("SELECT _MA_PHU_Max FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key}, operation)
        .toInt();
}

const QString &StageWriter::lineColumns()
{
    return kLineColumns;
}

const QString &StageWriter::adjustedColumns()
{
    return kAdjustedColumns;
}

const QString &StageWriter::taxColumns()
{
    return kTaxColumns;
}

QString StageWriter::subCode(qint32 key, qint32 counter)
{
    return QString::number(key) + QString::number(counter);
}
