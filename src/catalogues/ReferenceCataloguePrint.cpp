#include "ReferenceCataloguePrint.h"

#include "common/WorkbookOutput.h"

#include "ReferenceCatalogue.h"
#include "common/ErrorReport.h"
#include "common/Global.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFile>

namespace {

constexpr long white = 16777215;
// Rows 1 to 4 are the template's title and headings; the list starts below them.
constexpr int headingRow = 4;

void setCellLook(const WorkbookRange &range)
{
    range.Interior().setColor(white);
    WorkbookFont font = range.Font();
    font.setName(QStringLiteral(".vntime"));
    font.setColor(0);
    font.setSize(12);
    font.setBold(false);
}

QVariant shownFlagText(const QVariant &value)
{
    // A flag without a value is not offered by the pickers: it prints as "no".
    return value.isNull() || value.toInt() == 0 ? QStringLiteral("Kh\u00abng") : QStringLiteral("C\u00e3");
}

void fill(const ReferenceCatalogue &catalogue, DataGrid &grid, WorkbookApplication &excel)
{
    const QString templatePath
        = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(catalogue.templateFile);
    Workbook &book = excel.Workbooks().Open(templatePath, 0, true);
    const QString copy = Workbook::filePath(
        QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(catalogue.templateFile));
    // A copy still open elsewhere cannot be replaced: SaveAs refuses it.
    book.SaveAs(copy);
    WorkbookSheet &sheet = book.Worksheets(1);

    RecordsetModel *model = grid.recordsetModel();
    const int columns = grid.columnCount();
    const int rows = model->rowCount();
    const QString lastColumn = WorkbookAddress::columnLetters(columns);
    if (rows > 0) {
        const int lastRow = headingRow + rows;
        WorkbookRange numbers = sheet.Range(QStringLiteral("A%1:A%2").arg(headingRow + 1).arg(lastRow));
        setCellLook(numbers);
        numbers.setHorizontalAlignment(xl::Right);
        // Codes and names as text, so a code keeps its leading zeros.
        WorkbookRange texts
            = sheet.Range(QStringLiteral("B%1:%2%3").arg(headingRow + 1).arg(lastColumn).arg(lastRow));
        setCellLook(texts);
        texts.setHorizontalAlignment(xl::Left);
        texts.setNumberFormat(QStringLiteral("@"));
    }
    for (int k = 1; k <= rows; ++k) {
        for (int j = 0; j < columns; ++j) {
            QVariant value = model->rawValue(k - 1, j);
            if (j > 0 && catalogue.columns.at(j - 1).shownFlag) {
                value = shownFlagText(value);
            }
            // Values, never formulas: a text that begins with "=" stays text.
            sheet.Cells(headingRow + k, j + 1).setValue(value);
        }
    }
    WorkbookRange frame
        = sheet.Range(QStringLiteral("A%1:%2%3").arg(headingRow).arg(lastColumn).arg(headingRow + rows));
    frame.BorderAround(xl::Continuous, xl::Thin);
    frame.Borders(xl::InsideHorizontal).setWeight(xl::Thin);
    frame.Borders(xl::InsideVertical).setWeight(xl::Thin);
    // The grid ends on its last row, as after walking it.
    if (rows > 0 && grid.recordset()) {
        grid.recordset()->setAbsolutePosition(rows);
    }
}

} // namespace

namespace ReferenceCataloguePrint {

void print(const ReferenceCatalogue &catalogue, DataGrid &grid, const QString &location)
{
    RunWorkbookOutput(location, [&](WorkbookApplication &excel) {
        fill(catalogue, grid, excel);
        // Showing the filled copy is the print preview: the user prints from there.
        excel.setVisible(true);
    });
}

} // namespace ReferenceCataloguePrint
