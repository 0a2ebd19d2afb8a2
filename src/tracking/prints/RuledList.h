#pragma once

#include "platform/data/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class WorkbookRange;
class WorkbookSheet;

/// The ruled-list print: a template of the "Template" folder opened read-only, its heading cells
/// filled, one entry per list row from a first table row down, the table ruled down to a least
/// last row (or past the last entry), what goes below the table, then the print preview. The
/// workbook is left open and unsaved for the clerk.
///
/// Each print is one row of an instance table (TrackingPrints.cpp): a Print with its template,
/// rows and writers. Another print is added as another row:
///
///     RuledList::Print p{.templateName = "X.xls", .location = ..., .nothingFound = ...,
///                        .firstRow = 9, .columns = 5, .leastLastRow = 42};
///     p.header = [](WorkbookSheet &sheet) { ... };
///     p.entry = [](WorkbookSheet &sheet, const Recordset &row, int r, int number) { ...; return 1; };
///     p.below = [](WorkbookSheet &sheet, int last) { ... signatures ... };
///     RuledList::print(p, list);
namespace RuledList {

struct Print
{
    /// File name in the "Template" folder.
    QString templateName{};
    /// Error location of the member that prints.
    QString location{};
    /// The notice for a list without rows (TCVN3); nothing is opened then.
    QString nothingFound{};
    /// Sheet row of the first entry.
    int firstRow = 0;
    /// Table columns from A.
    int columns = 0;
    /// The table is ruled down to this row however short the list.
    int leastLastRow = 0;
    /// Empty rows ruled under a long list.
    int rowsBelowEntries = 1;
    /// The heading cells; the first sheet is activated after them.
    std::function<void(WorkbookSheet &sheet)> header{};
    /// One list row written from sheet row `row` as entry `number`; answers the sheet rows it
    /// took, 0 for a row left out (it takes no number).
    std::function<int(WorkbookSheet &sheet, const Recordset &list, int row, int number)> entry{};
    /// The table's ruling; the default rules every line thin and continuous.
    std::function<void(WorkbookSheet &sheet, int firstRow, int lastRow)> rule{};
    /// What goes under the table, given the last ruled row.
    std::function<void(WorkbookSheet &sheet, int lastRow)> below{};
};

/// Prints the rows of `list` (walked on a clone, so the window's current row stays). An empty
/// list gets the notice and opens nothing. True when the preview was shown; a failure is reported
/// with the print's location and its half-written workbook is closed unseen.
bool print(const Print &print, const Recordset &list);

/// The last ruled row for `entries` sheet rows written.
int lastRuledRow(const Print &print, int entries);

/// A value as if typed: trimmed text, numbers and dates read by the sheet, never a formula; a
/// Null leaves the cell empty.
void typed(WorkbookRange cell, const QVariant &value);
/// A Unicode text that stays text (codes keep their zeros).
void text(WorkbookRange cell, const QString &unicode);
/// A TCVN3 value converted to Unicode and trimmed, as typed.
void tcvn3(WorkbookRange cell, const QVariant &value);
/// A date value as "dd/MM/yyyy"; empty for a Null or a value that is no date.
QString day(const QVariant &value);
/// Thin continuous lines round and inside the block, no diagonals.
void ruleThin(WorkbookRange block);

/// The day the prints are dated with (today unless a test sets another clock).
QDate today();
void setClock(std::function<QDate()> clock);

} // namespace RuledList
