#include "AdjustmentProcedures.h"

#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

QString source()
{
    return QStringLiteral("AdjustmentProcedures");
}

enum class Kind { Text, Whole, Number };

// One line parameter and the DHANGMDDC column it stores.
struct LineParameter
{
    const char *parameter;
    const char *column;
    Kind kind;
};

// clang-format off
const LineParameter kLine[] = {
    {"@MANPLSP", "MA_NPL_SP", Kind::Text},    {"@STTHANG", "STTHANG", Kind::Whole},
    {"@MAHANGKB", "MA_HANGKB", Kind::Text},   {"@MAHANG", "MA_HANG", Kind::Text},
    {"@TENHANG", "TEN_HANG", Kind::Text},     {"@DINHMUC", "DINHMUC", Kind::Number},
    {"@NUOCXX", "NUOC_XX", Kind::Text},       {"@MADVT", "MA_DVT", Kind::Text},
    {"@LUONG", "LUONG", Kind::Number},        {"@DGIAKB", "DGIA_KB", Kind::Number},
    {"@DGIATT", "DGIA_TT", Kind::Number},     {"@MADG", "MA_DG", Kind::Text},
    {"@TRIGIAKB", "TRIGIA_KB", Kind::Number}, {"@TRIGIATT", "TRIGIA_TT", Kind::Number},
    {"@TGKBVND", "TGKB_VND", Kind::Number},   {"@LOAITSXNK", "LOAITSXNK", Kind::Whole},
    {"@TSXNK", "TS_XNK", Kind::Number},       {"@TSTTDB", "TS_TTDB", Kind::Number},
    {"@TSVAT", "TS_VAT", Kind::Number},       {"@THUEXNK", "THUE_XNK", Kind::Number},
    {"@THUETTDB", "THUE_TTDB", Kind::Number}, {"@THUEVAT", "THUE_VAT", Kind::Number},
    {"@PHUTHU", "PHU_THU", Kind::Number},     {"@MIENTHUE", "MIENTHUE", Kind::Number},
    {"@TLQUYDOI", "TL_QUYDOI", Kind::Number}, {"@MATHKE", "MA_THKE", Kind::Text},
    {"@CHOXULY", "CHOXULY", Kind::Whole},     {"@TYLETHUKHAC", "TYLE_THUKHAC", Kind::Number},
    {"@TRIGIATHUKHAC", "TRIGIA_THUKHAC", Kind::Number},
};
// clang-format on

const char *const kTaxColumns[]
    = {"THUE_XNK", "THUE_TTDB", "THUE_VAT", "PHU_THU", "MIENTHUE", "TRIGIA_THUKHAC"};

const QString kSetKey = QStringLiteral("SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ? AND LAN_DC = ?");

// A parameter value as its column holds it; Null and the empty text of a number stay Null.
QVariant fitted(const QVariant &value, Kind kind, const QString &parameter)
{
    if (!value.isValid() || value.isNull()) {
        return QVariant();
    }
    if (kind == Kind::Text) {
        return value.toString();
    }
    bool ok = false;
    const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                          : value.toDouble(&ok);
    if (!ok) {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
            return QVariant();
        }
        throw Error(
            ErrorNumber::InvalidArgument, source(),
            QStringLiteral("Gi¸ trÞ '%1' cña tham sè %2 kh«ng ph¶i lµ sè.").arg(value.toString(), parameter));
    }
    if (kind == Kind::Number) {
        return d;
    }
    const double whole = Rounding::round(d, 0);
    if (whole > 2147483647.0 || whole < -2147483648.0) {
        throw Error(ErrorNumber::InvalidArgument, source(),
                    QStringLiteral("Gi¸ trÞ %1 cña tham sè %2 v­ît qu¸ giíi h¹n.").arg(d).arg(parameter));
    }
    return int(whole);
}

// The customs key of the call: number and year are whole numbers however they are passed.
QVariantList declarationKey(const ProcedureCall &call)
{
    return {fitted(call.value(QStringLiteral("@SOTK")), Kind::Whole, QStringLiteral("@SOTK")),
            fitted(call.value(QStringLiteral("@MALH")), Kind::Text, QStringLiteral("@MALH")),
            fitted(call.value(QStringLiteral("@MAHQ")), Kind::Text, QStringLiteral("@MAHQ")),
            fitted(call.value(QStringLiteral("@NAMDK")), Kind::Whole, QStringLiteral("@NAMDK"))};
}

QVariantList setKey(const ProcedureCall &call)
{
    QVariantList key = declarationKey(call);
    const QVariant number = call.value(QStringLiteral("@LANDC"));
    if (number.isNull()) {
        throw Error(ErrorNumber::InvalidArgument, source(), QStringLiteral("Ch­a cã sè lÇn ®iÒu chØnh."));
    }
    key.append(number.toInt());
    return key;
}

int run(Connection &connection, const QString &sql, const QVariantList &params, const QString &operation)
{
    int rows = 0;
    if (!connection.execute(sql, params, &rows)) {
        throw connection.lastError(operation);
    }
    return rows;
}

// The adjusted state of the declaration, written first so the declaration's row is held until
// the caller's transaction ends.
void markAdjusted(Connection &connection, const QVariantList &declaration, const QString &operation)
{
    const int rows
        = run(connection,
              QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'C' WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? "
                             "AND NAMDK = ?"),
              declaration, operation);
    if (rows == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, source(),
                    QStringLiteral("Kh«ng t×m thÊy tê khai sè %1/%2/%3/%4.")
                        .arg(declaration.at(0).toString(), declaration.at(1).toString(),
                             declaration.at(2).toString(), declaration.at(3).toString()));
    }
}

void newSet(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString operation = QStringLiteral("Thªm lÇn ®iÒu chØnh");
    const QVariantList declaration = declarationKey(call);
    markAdjusted(connection, declaration, operation);
    std::optional<QSqlQuery> highest = connection.select(
        QStringLiteral(
            "SELECT MAX(LAN_DC) FROM DDIEUCHINH WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? AND NAMDK = ?"),
        declaration);
    if (!highest) {
        throw connection.lastError(operation);
    }
    const int number = highest->next() && !highest->isNull(0) ? highest->value(0).toInt() + 1 : 1;
    highest.reset();
    // The set number travels as a 16-bit integer.
    if (number > 32767) {
        throw Error(ErrorNumber::InvalidArgument, source(),
                    QStringLiteral("Tê khai ®· cã qu¸ nhiÒu lÇn ®iÒu chØnh."));
    }
    run(connection,
        QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC) VALUES (?, ?, ?, ?, ?)"),
        declaration + QVariantList{number}, operation);
    call.setValue(QStringLiteral("@LANDC"), number);
}

void updateSet(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString operation = QStringLiteral("Ghi lÇn ®iÒu chØnh");
    const QVariantList key = setKey(call);
    markAdjusted(connection, key.mid(0, 4), operation);
    QVariant date = call.value(QStringLiteral("@NGAYQD"));
    if (date.typeId() == QMetaType::QDateTime) {
        date = date.toDateTime().date();
    }
    const QVariantList values{
        fitted(call.value(QStringLiteral("@SOQD")), Kind::Text, QStringLiteral("@SOQD")), date,
        fitted(call.value(QStringLiteral("@SNAHAN")), Kind::Whole, QStringLiteral("@SNAHAN"))};
    const int rows
        = run(connection,
              QStringLiteral("UPDATE DDIEUCHINH SET SO_CT = ?, NGAY_HL = ?, SNAHAN = ? WHERE ") + kSetKey,
              values + key, operation);
    // A set deleted meanwhile is not stored: saying it was would lose the clerk's work.
    if (rows == 0) {
        throw Error(ErrorNumber::NoCurrentRecord, source(),
                    QStringLiteral("Kh«ng t×m thÊy lÇn ®iÒu chØnh %1 cña tê khai.").arg(key.at(4).toInt()));
    }
}

void deleteSet(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString operation = QStringLiteral("Xo¸ lÇn ®iÒu chØnh");
    const QVariantList key = setKey(call);
    // Set 0 is the declaration as registered and taxed; the stages own it.
    if (key.at(4).toInt() == 0) {
        throw Error(ErrorNumber::InvalidArgument, source(),
                    QStringLiteral("Kh«ng ®­îc xo¸ sè liÖu gèc cña tê khai (lÇn ®iÒu chØnh 0)."));
    }
    run(connection, QStringLiteral("DELETE FROM DHANGMDDC_CT WHERE ") + kSetKey, key, operation);
    run(connection, QStringLiteral("DELETE FROM DHANGMDDC WHERE ") + kSetKey, key, operation);
    run(connection, QStringLiteral("DELETE FROM DDIEUCHINH WHERE ") + kSetKey, key, operation);
}

// The line's columns and values in kLine's order.
QVariantList lineValues(const ProcedureCall &call)
{
    QVariantList values;
    for (const LineParameter &p : kLine) {
        const QString name = QString::fromLatin1(p.parameter);
        values.append(fitted(call.value(name), p.kind, name));
    }
    return values;
}

QString lineKeyOf(const ProcedureCall &call)
{
    return call.value(QStringLiteral("@MAPHU")).toString();
}

QVariantList taxValues(const ProcedureCall &call)
{
    QVariantList values;
    for (const char *column : kTaxColumns) {
        for (const LineParameter &p : kLine) {
            if (qstrcmp(p.column, column) == 0) {
                const QString name = QString::fromLatin1(p.parameter);
                values.append(fitted(call.value(name), p.kind, name));
            }
        }
    }
    return values;
}

QString joined(const QStringList &items)
{
    return items.join(QStringLiteral(", "));
}

QStringList taxColumnNames()
{
    QStringList names;
    for (const char *column : kTaxColumns) {
        names << QString::fromLatin1(column);
    }
    return names;
}

// DHANGMDDC_New and DHANGMDDC_Insert: the line as a line of set @LANDC, with its tax detail.
void insertLine(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString operation = QStringLiteral("Ghi dßng hµng ®iÒu chØnh");
    const QVariantList key = setKey(call);
    const QString lineKey = lineKeyOf(call);
    if (lineKey.trimmed().isEmpty()) {
        throw Error(ErrorNumber::InvalidArgument, source(), QStringLiteral("Dßng hµng ch­a cã m· phô."));
    }
    QStringList columns{QStringLiteral("SOTK"),  QStringLiteral("MA_LH"),  QStringLiteral("MA_HQ"),
                        QStringLiteral("NAMDK"), QStringLiteral("LAN_DC"), QStringLiteral("MA_PHU")};
    for (const LineParameter &p : kLine) {
        columns << QString::fromLatin1(p.column);
    }
    run(connection,
        QStringLiteral("INSERT INTO DHANGMDDC (") + joined(columns) + QStringLiteral(") VALUES (")
            + joined(QStringList(columns.size(), QStringLiteral("?"))) + QLatin1Char(')'),
        key + QVariantList{lineKey} + lineValues(call), operation);
    const QStringList tax = taxColumnNames();
    run(connection,
        QStringLiteral("INSERT INTO DHANGMDDC_CT (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, LAN_DC_CT, ")
            + joined(tax) + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, 0, ")
            + joined(QStringList(tax.size(), QStringLiteral("?"))) + QLatin1Char(')'),
        key + QVariantList{lineKey} + taxValues(call), operation);
}

void updateLine(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString operation = QStringLiteral("Ghi dßng hµng ®iÒu chØnh");
    const QVariantList key = setKey(call);
    const QString lineKey = lineKeyOf(call);
    QStringList assignments;
    for (const LineParameter &p : kLine) {
        assignments << QString::fromLatin1(p.column) + QStringLiteral(" = ?");
    }
    const int rows = run(connection,
                         QStringLiteral("UPDATE DHANGMDDC SET ") + joined(assignments)
                             + QStringLiteral(" WHERE ") + kSetKey + QStringLiteral(" AND MA_PHU = ?"),
                         lineValues(call) + key + QVariantList{lineKey}, operation);
    if (rows == 0) {
        // The line went from the set since the editor read it: the clerk is told, and the
        // store does not go on as if it had been kept.
        call.setValue(QStringLiteral("@ERRORSTRING"),
                      QStringLiteral("Dßng hµng cã m· phô %1 kh«ng cßn trong lÇn ®iÒu chØnh %2.")
                          .arg(lineKey)
                          .arg(key.at(4).toInt()));
        return;
    }
    QStringList tax;
    for (const QString &column : taxColumnNames()) {
        tax << column + QStringLiteral(" = ?");
    }
    run(connection,
        QStringLiteral("UPDATE DHANGMDDC_CT SET ") + joined(tax) + QStringLiteral(" WHERE ") + kSetKey
            + QStringLiteral(" AND MA_PHU = ?"),
        taxValues(call) + key + QVariantList{lineKey}, operation);
    call.setValue(QStringLiteral("@ERRORSTRING"), QString());
}

void deleteLine(ProcedureCall &call)
{
    Connection &connection = call.connection();
    const QString operation = QStringLiteral("Xo¸ dßng hµng ®iÒu chØnh");
    const QVariantList key = setKey(call);
    const QVariantList line = key + QVariantList{lineKeyOf(call)};
    run(connection,
        QStringLiteral("DELETE FROM DHANGMDDC_CT WHERE ") + kSetKey + QStringLiteral(" AND MA_PHU = ?"), line,
        operation);
    run(connection,
        QStringLiteral("DELETE FROM DHANGMDDC WHERE ") + kSetKey + QStringLiteral(" AND MA_PHU = ?"), line,
        operation);
}

} // namespace

void AdjustmentProcedures::registerBodies()
{
    ProcedureRegistry::setBody(QStringLiteral("DDIEUCHINH_New"), newSet);
    ProcedureRegistry::setBody(QStringLiteral("DDIEUCHINH_Update"), updateSet);
    ProcedureRegistry::setBody(QStringLiteral("DDIEUCHINH_Delete"), deleteSet);
    ProcedureRegistry::setBody(QStringLiteral("DHANGMDDC_New"), insertLine);
    ProcedureRegistry::setBody(QStringLiteral("DHANGMDDC_Insert"), insertLine);
    ProcedureRegistry::setBody(QStringLiteral("DHANGMDDC_Update"), updateLine);
    ProcedureRegistry::setBody(QStringLiteral("DHANGMDDC_Delete"), deleteLine);
}
