#pragma once

#include <QString>
#include <QVariant>

/// How the rows of forms 03 and 04 become cell values: procedure values keep their type, a date
/// whichever form the database gives it in becomes a date, a quantity kept as text a number.
namespace ThanhLyBC929::UseCells {

/// A date (or date-time, or a date text) as a date; anything else as it comes, Null as Null.
QVariant day(const QVariant &value);
/// A number as a number, a text that reads as a number as that number; anything else as it
/// comes.
QVariant quantity(const QVariant &value);
/// The value as a number when it is one or reads as one.
bool numberOf(const QVariant &value, double *number);
/// "Tæng céng:" and the raw material's name as the procedure gives it, as a totals row shows it.
QString totalsCaption(const QString &material);
/// The figure a cell held when it went in as its text of 15 significant digits.
double general(double value);

} // namespace ThanhLyBC929::UseCells
