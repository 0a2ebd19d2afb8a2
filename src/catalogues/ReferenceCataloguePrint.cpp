#include "ReferenceCataloguePrint.h"

#include "ReferenceCatalogue.h"
#include "common/WorkbookOutput.h"
#include "platform/grid/DataGrid.h"

namespace {

QString shownFlagText(const QVariant &value)
{
    // A flag without a value is not offered by the pickers: it prints as "no".
    return value.isNull() || value.toInt() == 0 ? QStringLiteral("Kh\u00abng") : QStringLiteral("C\u00e3");
}

} // namespace

namespace ReferenceCataloguePrint {

void print(const ReferenceCatalogue &catalogue, DataGrid &grid, const QString &location)
{
    GridTemplateOutput output;
    output.templateName = catalogue.templateFile;
    output.location = location;
    // The row number, then codes and names as text, so a code keeps its leading zeros.
    output.rule = [](int column) { return column == 0 ? CellRule::Number : CellRule::Text; };
    output.text = [&catalogue, &grid](int row, int column) -> std::optional<QString> {
        if (column > 0 && column <= catalogue.columns.size() && catalogue.columns.at(column - 1).shownFlag) {
            return shownFlagText(grid.recordsetModel()->rawValue(row, column));
        }
        return std::nullopt;
    };
    // Showing the filled copy is the print preview: the user prints from there.
    if (WriteGridToTemplate(output, grid) && grid.recordset()) {
        // The grid ends on its last row, as after walking it.
        const int rows = grid.recordset()->recordCount();
        if (rows > 0) {
            grid.recordset()->setAbsolutePosition(rows);
        }
    }
}

} // namespace ReferenceCataloguePrint
