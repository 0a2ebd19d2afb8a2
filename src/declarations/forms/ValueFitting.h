#pragma once

#include <QVariant>

/// Fits a value from the window or a row set to the kind of its column before it becomes a
/// statement parameter. Keeps no state.
namespace ValueFitting {

/// Column kinds GetValidData knows.
enum Kind : qint32 {
    Text = 1,           ///< Null when empty, else trimmed (or cut to `maximum` characters)
    NullableNumber = 2, ///< the number as given, Null when not numeric, 0 above `maximum` when cut
    Date = 3,           ///< "DD/MM/YYYY" text, Null when it is no date
    Number = 4          ///< the number as given, 0 when not numeric
};

} // namespace ValueFitting

/// The value fitted to its column kind. Null comes back as an invalid QVariant; the zeros are
/// 16-bit integers; a numeric value keeps its own type (a numeric text stays a text). Any other
/// kind gives Null. A negative `maximum` with the cut on cuts nothing (the text is only trimmed).
QVariant GetValidData(const QVariant &value, const qint32 &kind, double maximum, bool cut);
