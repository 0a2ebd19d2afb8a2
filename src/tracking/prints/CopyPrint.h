#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DataGrid;

/// How one grid column goes into a copy print's rows.
enum class CopyCell {
    /// Left-aligned under the text format, in Unicode: codes, names, units, notes.
    Text,
    /// Right-aligned; a number stays a number, anything else the text the grid shows.
    Figure,
    /// A figure that must catch the eye: red and bold, in the template's alignment.
    Alert,
};

/// A print that copies a window's grid cell by cell under a workbook template of our own: header
/// texts into named cells, then one sheet row per grid row from `firstRow` down, grid column j in
/// sheet column j + 1, every cell framed. One entry per print, in CopyPrints::layout().
struct CopyPrintLayout
{
    /// Template in "Template"; its copy in "Tempts" is replaced at each print.
    QString templateName;
    /// Cells the header texts go to, in order.
    QStringList headerCells;
    int firstRow = 10;
    /// The rule of each grid column, by position; columns past the list are Text.
    QList<CopyCell> columns;
    /// Rows on a white fill in the text font at 12 points, whatever the template says.
    bool plainRows = false;
};

namespace CopyPrints {

/// The layout of the print of that template name; raises Error for a name not in the table.
const CopyPrintLayout &layout(const QString &templateName);

/// Writes the header texts (TCVN3; written in Unicode, as values) and every row the grid shows,
/// then shows the workbook in print preview. A failure closes the half-filled workbook unseen and
/// is reported with `location`; true when the workbook was shown.
bool print(const CopyPrintLayout &layout, const QStringList &header, const DataGrid &grid,
           const QString &location);

} // namespace CopyPrints
