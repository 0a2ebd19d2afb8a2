#include "GoodsWorkbook.h"

#include "common/WorkbookOutput.h"

#include "common/ErrorReport.h"
#include "common/Global.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include "common/constants.h"

#include <QDir>
#include <QFile>

namespace {

constexpr long white = 16777215;
constexpr int headingRow = 4;

void writeCell(WorkbookRange cell, int column, const QString &text)
{
    cell.Interior().setColor(white);
    WorkbookFont font = cell.Font();
    font.setName(QStringLiteral(".vntime"));
    font.setColor(0);
    font.setSize(12);
    font.setBold(false);
    // Code, name and unit stay text so codes keep their leading zeros.
    if (column >= 1 && column <= 3) {
        cell.setHorizontalAlignment(xl::Left);
        cell.setNumberFormat(QStringLiteral("@"));
    } else {
        cell.setHorizontalAlignment(xl::Right);
    }
    if (!text.isEmpty()) {
        // A value, never a formula: the texts come from the database.
        cell.setValue(text);
    }
}

void fill(const GoodsWorkbook::Output &output, DataGrid &grid, WorkbookApplication &excel)
{
    const QString templatePath
        = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(output.templateName);
    Workbook &book = excel.Workbooks().Open(templatePath, 0, true);
    if (output.saveCopy) {
        const QString copy = QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(output.templateName);
        // A copy still open elsewhere cannot be replaced: SaveAs refuses it.
        book.SaveAs(copy);
    }
    WorkbookSheet &sheet = book.Worksheets(1);
    for (const auto &[address, text] : output.extraCells) {
        sheet.Range(address).setValue(text);
    }
    const int columns = grid.columnCount();
    const int rows = grid.recordsetModel()->rowCount() - (grid.allowAddNew() ? 1 : 0);
    for (int n = 1; n <= rows; ++n) {
        for (int k = 0; k < columns; ++k) {
            writeCell(sheet.Cells(headingRow + n, k + 1), k, VnText::fromScreen(grid.cellText(n - 1, k)));
        }
    }
    WorkbookRange block = sheet.Range(QStringLiteral("A%1:%2%3")
                                          .arg(headingRow)
                                          .arg(WorkbookAddress::columnLetters(columns))
                                          .arg(headingRow + rows));
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).setWeight(xl::Thin);
    block.Borders(xl::InsideVertical).setWeight(xl::Thin);
    // The preview shows the workbook itself.
    if (output.printPreview) {
        sheet.PrintPreview();
    } else {
        excel.setVisible(true);
    }
}

} // namespace

void GoodsWorkbook::write(const Output &output, DataGrid *grid, const RecordsetPtr &rows)
{
    if (!grid || !rows || !rows->isOpen() || rows->recordCount() == 0) {
        Dialogs::messageBox(QStringLiteral("B¹n kh«ng thÓ in khi kh«ng cã d÷ liÖu!!!"),
                            MsgStyle::OkOnly + MsgStyle::Information, CommonText::notice);
        return;
    }
    RunWorkbookOutput(output.location, [&](WorkbookApplication &excel) { fill(output, *grid, excel); });
}
