#include "ImportDeclarationValues.h"

#include "common/Function.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>

namespace ImportDeclarationValues {

namespace {

/// "d/m/yyyy" as users type it, read by hand: the format parser is slow for something done for
/// every stored value.
std::optional<QDate> dayFirst(const QString &text)
{
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : text) {
        if (c == u'/') {
            if (++part > 2) {
                return std::nullopt;
            }
        } else if (c >= u'0' && c <= u'9') {
            if (++digits[part] > 4) {
                return std::nullopt;
            }
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else {
            return std::nullopt;
        }
    }
    if (part != 2 || digits[0] == 0 || digits[0] > 2 || digits[1] == 0 || digits[1] > 2 || digits[2] != 4) {
        return std::nullopt;
    }
    const QDate date(parts[2], parts[1], parts[0]);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

std::optional<double> number(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    const int type = value.typeId();
    if ((type == QMetaType::QString || type == QMetaType::QByteArray)
        && value.toString().trimmed().isEmpty()) {
        return std::nullopt;
    }
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        return std::nullopt;
    }
    bool ok = false;
    const double parsed = checkNumber(value, &ok);
    return ok ? std::optional<double>(parsed) : std::nullopt;
}

std::optional<QDate> date(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? std::optional<QDate>(value.toDate()) : std::nullopt;
    case QMetaType::QDateTime: {
        const QDate d = value.toDateTime().date();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            return std::nullopt;
        }
        if (const auto typed = dayFirst(text)) {
            return typed;
        }
        if (!text.at(0).isDigit()) {
            return std::nullopt;
        }
        const QDateTime stored = SqlDialect::parseDateText(text);
        return stored.isValid() ? std::optional<QDate>(stored.date()) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace ImportDeclarationValues
