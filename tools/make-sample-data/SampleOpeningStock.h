#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

class SampleYear;

/// Opening-stock workbooks: the raw materials an enterprise held before its first settlement, as
/// the opening-stock window imports them. Sheet 1 holds one goods line a row from row 5 down
/// (B number, C date, D code, E name, F unit name, G quantity, H duty paid (layout 1) or unit
/// price (layout 2), I exchange rate, J duty rate, then the HS code and the origin in K and L
/// (layout 1) or the excise and VAT rates in K and L and the HS code and origin in M and N
/// (layout 2)); sheet 2 the shared header in row 5. Texts are written in Unicode.
namespace SampleOpeningStock {

/// A cell to write: a value as a typed entry reads it, a text kept as text, or a formula.
struct Cell
{
    enum class Kind { Typed, Text, Formula };
    QVariant value;
    Kind kind = Kind::Typed;
};
/// Cells by their A1 address.
using Cells = QMap<QString, Cell>;

struct Book
{
    Cells goods;
    Cells header;
};

/// The header sheet's row 5 for import declarations of `type` (TCVN3 texts).
Cells importHeader(const QString &type, const QString &partner);

/// A goods row of layout `layout` (1 or 2) at `row`: number, date, code and name (TCVN3), unit
/// name (TCVN3), quantity, then H, I and J as the layout reads them, and the HS code.
void addLine(Book &book, int layout, int row, int number, const QDate &date, const QString &code,
             const QString &name, const QString &unitName, double quantity, double h, double rate,
             double dutyRate, const QString &hsCode);

/// About `lines` goods lines of the year's raw materials in declarations of three to ten lines,
/// registered in the last quarter of the year before, numbered from 90001. `unitName` gives the
/// catalogue name of a unit code. One year always gives the same workbook.
Book fromYear(const SampleYear &year, int layout, int lines,
              const std::function<QString(const QString &unitCode)> &unitName);

/// Writes the book as an .xlsx file. False with the reason in `error`.
bool save(const Book &book, const QString &path, QString *error);

} // namespace SampleOpeningStock
