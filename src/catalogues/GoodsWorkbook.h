#pragma once

#include "platform/data/Recordset.h"

#include <QList>
#include <QPair>
#include <QString>

class DataGrid;

/// The one writer of the catalogue windows' workbook outputs: fills a template of the
/// "Template" folder with the texts a grid shows, from row 5 on under the template's headings in
/// row 4, and hands the workbook to the user.
namespace GoodsWorkbook {

struct Output
{
    QString templateName;
    /// Save the opened template into "Tempts" under its own name before filling it.
    bool saveCopy = true;
    /// Cells written before the rows (address, TCVN3 text).
    QList<QPair<QString, QString>> extraCells;
    bool printPreview = false;
    /// Error location of the output's member.
    QString location;
};

/// Writes the grid; with no rows in `rows` (or no recordset) says so and does nothing else.
void write(const Output &output, DataGrid *grid, const RecordsetPtr &rows);

} // namespace GoodsWorkbook
