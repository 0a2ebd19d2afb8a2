#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class WorkbookSheet;

/// How the reports in the enterprise's layout, and BC18 and BC19 side by side, show values in
/// composed cells and shade the rows their plans cannot format.
namespace ThanhLyE_BC_DT {

/// Formats a writer puts on a block of one row that the plan cannot hold.
struct Shade
{
    int sheet = 0;
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    double fontSize = 0; // 0: as the template has it
    int fontColour = 0;  // colour index, 0: as the template has it
    int interior = 0;    // colour index filled solid, 0: none
    bool bold = false;
    int horizontal = 0; // xl alignment, 0: as the template has it
};

} // namespace ThanhLyE_BC_DT

namespace ThanhLyE_BC_DT::Cells {

/// A number's plain text: no grouping, no exponent for the sizes the reports hold.
QString numberText(const QVariant &value);
/// A value as the text a composed cell shows: numbers plainly, dates DD/MM/YYYY, Null empty.
QString plain(const QVariant &value);
/// Whether plain() shows the value as "0", told without writing its text.
bool showsZero(const QVariant &value);
/// A date as DD/MM/YYYY; empty for Null or no date.
QString dateText(const QVariant &value);
/// The day dateText() shows; invalid for Null or no date.
QDate dayOf(const QVariant &value);
/// A value as a number cell, Null (an empty cell) when it is none.
QVariant number(const QVariant &value);

/// The formats of `shades` on the sheets of a report whose first sheet is `first`.
void applyShades(WorkbookSheet &first, const QList<Shade> &shades);

} // namespace ThanhLyE_BC_DT::Cells
