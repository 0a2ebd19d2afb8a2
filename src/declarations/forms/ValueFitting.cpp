#include "ValueFitting.h"

#include "ImportDeclarationValues.h"

namespace {

QVariant zero()
{
    return QVariant::fromValue<qint16>(0);
}

} // namespace

QVariant GetValidData(const QVariant &value, const qint32 &kind, double maximum, bool cut)
{
    using namespace ValueFitting;
    switch (kind) {
    case Text: {
        const QString text = value.isNull() ? QString() : value.toString();
        if (text.isEmpty()) {
            return {};
        }
        // The cut counts the untrimmed text, blanks included, and is not trimmed afterwards.
        if (cut && maximum >= 0 && double(text.size()) > maximum) {
            return text.left(qsizetype(maximum));
        }
        return text.trimmed();
    }
    case NullableNumber: {
        const auto number = ImportDeclarationValues::number(value);
        if (!number) {
            return {};
        }
        if (cut && *number > maximum) {
            return zero();
        }
        return value;
    }
    case Date: {
        const auto date = ImportDeclarationValues::date(value);
        if (!date) {
            return {};
        }
        return date->toString(QStringLiteral("dd/MM/yyyy"));
    }
    case Number:
        return ImportDeclarationValues::number(value) ? value : zero();
    default:
        return {};
    }
}
