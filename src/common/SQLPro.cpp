#include "SQLPro.h"

#include "ConnectionPro.h"
#include "ErrorReport.h"
#include "TablePro.h"
#include "platform/core/ValueTypes.h"
#include "platform/forms/DateInput.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantList>

namespace {

struct UpdateBuilder
{
    QStringList setParts;
    QVariantList setValues;
    QString whereText;
    QVariantList whereValues;
    int conditionsAsked = 0;
    int conditionsAdded = 0;
    QStringList badNames;
};

UpdateBuilder &builder()
{
    static UpdateBuilder state;
    return state;
}

// A value the way the database should get it when it counts as a number, else nothing.
std::optional<QVariant> asNumber(const QVariant &value)
{
    if (value.isNull()) {
        return std::nullopt;
    }
    if (ValueTypes::isInteger(value.typeId())) {
        return QVariant(value.toLongLong());
    }
    if (ValueTypes::isNumber(value.typeId())) {
        return QVariant(value.toDouble());
    }
    if (value.typeId() == QMetaType::Bool) {
        return QVariant(value.toBool() ? -1 : 0);
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) {
        return QVariant(whole);
    }
    double number = text.toDouble(&ok);
    if (!ok) {
        number = QLocale::system().toDouble(text, &ok);
    }
    return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
}

// A date (with its time when it has one), or nothing.
std::optional<QVariant> asDate(const QVariant &value, bool keepTime)
{
    if (value.isNull()) {
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate().isValid() ? std::optional<QVariant>(value) : std::nullopt;
    }
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            return std::nullopt;
        }
        if (keepTime && dt.time() != QTime(0, 0)) {
            return QVariant(dt);
        }
        return QVariant(dt.date());
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        QDate date = DateInput::parse(text);
        if (!date.isValid()) {
            date = QDate::fromString(text, Qt::ISODate);
        }
        if (date.isValid()) {
            return QVariant(date);
        }
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (dt.isValid()) {
            return asDate(QVariant(dt), keepTime);
        }
    }
    return std::nullopt;
}

void checkName(const QString &column)
{
    if (!IsPlainIdentifier(column)) {
        builder().badNames << column;
    }
}

// The value a column gets or a condition compares with, by its kind; nothing when the value
// fails its kind's test.
std::optional<QVariant> boundValue(const QVariant &value, int kind, bool forSet)
{
    switch (kind) {
    case SqlValueKind::Text: {
        const QString text = value.isNull() ? QString() : value.toString();
        if (text.isEmpty()) {
            // A column is set to one blank, as the declaration tables always had it; a condition
            // on the empty text is left out.
            return forSet ? std::optional<QVariant>(QVariant(QStringLiteral(" "))) : std::nullopt;
        }
        return QVariant(text);
    }
    case SqlValueKind::Number:
        return asNumber(value);
    case SqlValueKind::Date:
        return asDate(value, forSet);
    default:
        return std::nullopt;
    }
}

} // namespace

void InitUpdateSQL()
{
    builder() = UpdateBuilder{};
    builder().whereText = QStringLiteral(" WHERE ");
}

void AddSetSQL(const QString &column, const QVariant &value, int kind)
{
    const std::optional<QVariant> bound = boundValue(value, kind, true);
    if (!bound) {
        return;
    }
    UpdateBuilder &b = builder();
    checkName(column);
    b.setParts << column + QStringLiteral(" = ?");
    b.setValues << *bound;
}

void AddWhereSQL(const QString &column, const QVariant &value, int kind, const QString &joiner)
{
    UpdateBuilder &b = builder();
    ++b.conditionsAsked;
    const std::optional<QVariant> bound = boundValue(value, kind, false);
    if (!bound) {
        return;
    }
    checkName(column);
    ++b.conditionsAdded;
    b.whereText += column + QStringLiteral(" = ? ") + joiner + QLatin1Char(' ');
    b.whereValues << *bound;
}

QString UpdateSQLText(const QString &table)
{
    const UpdateBuilder &b = builder();
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + b.setParts.join(QStringLiteral(", "))
           + b.whereText;
}

bool ExecUpdateSQL(const QString &table)
{
    UpdateBuilder &b = builder();
    const QString sql = UpdateSQLText(table);
    QString fault;
    if (b.setParts.isEmpty()) {
        fault = QStringLiteral("The update of ") + table + QStringLiteral(" has no column to set.");
    } else if (b.conditionsAdded == 0) {
        fault = QStringLiteral("The update of ") + table
                + QStringLiteral(" has no condition; nothing was changed.");
    } else if (b.conditionsAdded < b.conditionsAsked) {
        fault = QStringLiteral("A condition of the update of ") + table
                + QStringLiteral(" has no valid value; nothing was changed.");
    } else if (!IsPlainIdentifier(table) || !b.badNames.isEmpty()) {
        fault = QStringLiteral("Not a table or column name in the update of ") + table + QLatin1Char('.');
    }
    const QVariantList params = b.setValues + b.whereValues;
    // The finished statement ends this one: the next must start with InitUpdateSQL.
    b = UpdateBuilder{};
    if (!fault.isEmpty()) {
        ReportError(QString::number(ErrorNumber::InvalidArgument), QStringLiteral("SQLPro"),
                    QStringLiteral("Module:SQLPro\\Sub:ExecUpdateSQL()\\") + fault + QStringLiteral(" SQL:")
                        + sql);
        return false;
    }
    // Trailing joiner blanks are harmless; a dangling joiner word is not.
    return ExecuteSQL(sql.trimmed(), params);
}
