#pragma once

#include "common/WorkbookOutput.h"
#include "platform/data/Recordset.h"

class DataGrid;

/// The workbook outputs of the raw-material and product windows: the texts a grid shows written
/// into a template of the "Template" folder, from row 5 on under the template's headings in row 4,
/// and handed to the user. Columns are written by what their fields hold (codes and other texts
/// as text, numbers as numbers, dates as dates), the running number in front as a number.
namespace GoodsWorkbook {

using Output = GridTemplateOutput;

/// Writes the grid; with no rows in `rows` (or no recordset) says so and does nothing else.
void write(const Output &output, DataGrid *grid, const RecordsetPtr &rows);

} // namespace GoodsWorkbook
