#include "Grid2EXCEL.h"

#include "WorkbookOutput.h"

#include "ErrorReport.h"
#include "Global.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/text/DayText.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace {

const QString location = QStringLiteral("Module:Function\\Function:Grid2EXCEL()\\");
constexpr long white = 16777215;

// White fill, the program's text font at 12 points, black; bold for the captions.
void setCellLook(const WorkbookRange &range, bool bold)
{
    range.Interior().setColor(white);
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setColor(0);
    font.setSize(12);
    font.setBold(bold);
}

// A date, or a text that reads as one, in the day-first form the cell takes as a date.
std::optional<QString> dateText(const QVariant &value)
{
    if (value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime
        && value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    const auto moment = DisplayFormat::toDateTime(value);
    if (!moment) {
        return std::nullopt;
    }
    return dayMonthYear(moment->date());
}

void fill(DataGrid &grid, WorkbookSheet &sheet)
{
    const int columns = grid.columnCount();
    if (columns <= 0) {
        throw Error(WorkbookError::ApplicationDefined, QStringLiteral("Module:Function"),
                    QStringLiteral("The grid has no columns to export."));
    }
    RecordsetModel *model = grid.recordsetModel();
    RecordsetPtr recordset = grid.recordset();
    const int rows = recordset && recordset->isOpen() ? recordset->recordCount() : 0;
    const QString lastColumn = WorkbookAddress::columnLetters(columns);
    // The captions come with the first row of data, as the export always wrote them.
    if (rows > 0) {
        const WorkbookRange header = sheet.Range(QStringLiteral("A1:%1%2").arg(lastColumn).arg(1));
        setCellLook(header, true);
        for (int j = 0; j < columns; ++j) {
            WorkbookRange cell = sheet.Cells(1, j + 1);
            cell.setValue(Tcvn3::toUnicode(grid.column(j).caption));
            cell.setNumberFormat(QStringLiteral("@"));
        }
        setCellLook(sheet.Range(QStringLiteral("A2:%1%2").arg(lastColumn).arg(rows + 1)), false);
    }
    for (int k = 1; k <= rows; ++k) {
        for (int j = 0; j < columns; ++j) {
            WorkbookRange cell = sheet.Cells(k + 1, j + 1);
            QVariant value = model->rawValue(k - 1, j);
            if (const auto date = dateText(value)) {
                cell.setValue(*date);
                cell.setHorizontalAlignment(xl::Right);
                continue;
            }
            // Values go in as what they are: a code keeps its leading zeros and a text that
            // starts with "=" stays text. The workbook is read in Unicode.
            if (value.typeId() == QMetaType::QString && !grid.column(j).unicode) {
                value = Tcvn3::toUnicode(value.toString());
            }
            cell.setNumberFormat(QStringLiteral("@"));
            cell.setValue(value);
        }
    }
    WorkbookRange block = sheet.Range(QStringLiteral("A1:%1%2").arg(lastColumn).arg(rows + 1));
    block.Columns().AutoFit();
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).setWeight(xl::Thin);
    block.Borders(xl::InsideVertical).setWeight(xl::Thin);
    if (rows > 0) {
        recordset->setAbsolutePosition(rows);
    }
}

} // namespace

void Grid2EXCEL(DataGrid &grid)
{
    RunWorkbookOutput(location, [&grid](WorkbookApplication &excel) {
        Workbook &book = excel.Workbooks().Add();
        fill(grid, book.Sheets(1));
        excel.setVisible(true);
    });
}
