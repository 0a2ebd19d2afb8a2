#pragma once

#include <QDate>
#include <QVariant>

#include <optional>

/// How the import declaration reads what the clerk typed: one rule for every box, cell and check.
namespace ImportDeclarationValues {

/// A number, or a text that reads as one (blanks around it allowed, the program's "." or the
/// regional form). Null, the empty text, a text of blanks and anything else are none.
std::optional<double> number(const QVariant &value);

/// The number, or `otherwise` when the value is none.
inline double numberOr(const QVariant &value, double otherwise)
{
    return number(value).value_or(otherwise);
}

/// A date, or a text that reads as one: day first ("05/03/2026", "5/3/2026") or the stored forms.
std::optional<QDate> date(const QVariant &value);

} // namespace ImportDeclarationValues
