#include "ImportDeclarationValues.h"

#include "common/Function.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>

namespace ImportDeclarationValues {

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
        if (const QDateTime stored = SqlDialect::parseDateText(text); stored.isValid()) {
            return stored.date();
        }
        const QDate dayFirst = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
        return dayFirst.isValid() ? std::optional<QDate>(dayFirst) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace ImportDeclarationValues
