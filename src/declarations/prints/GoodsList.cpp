#include "GoodsList.h"

#include "common/WorkbookPrint.h"
#include "common/core/constants.h"
#include "declarations/forms/DeclarationFormWindow.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QVariantList>
#include <QtDebug>

namespace GoodsList {

namespace {

constexpr int headingRow = 5;
constexpr double lineHeight = 38;
// The headings the template carries (A to U, the export window's columns).
constexpr int templateColumns = 21;

WorkbookPrintFrame frame(const Layout &layout)
{
    WorkbookPrintFrame f;
    f.templateName = QStringLiteral("ExportHangEXCEL.xls");
    f.location = layout.location;
    f.notices = PrintNotices::CloseFirst;
    return f;
}

// A value as the grid holds it: a code column that shows names gives the name it shows.
QVariant valueOf(const DataGrid &grid, int row, int column)
{
    const GridColumn &c = grid.column(column);
    const RecordsetModel &model = *grid.recordsetModel();
    if (c.editor == GridColumn::Editor::ValueList && c.translate && !c.valueItems.isEmpty()) {
        return model.displayText(row, column);
    }
    const QVariant raw = model.rawValue(row, column);
    if (raw.typeId() == QMetaType::QString && !c.unicode) {
        return Tcvn3::toUnicode(raw.toString());
    }
    return raw;
}

// The grid's lines, the new-row line aside.
int lineCount(const DataGrid &grid)
{
    const RecordsetModel &model = *grid.recordsetModel();
    int rows = model.rowCount();
    while (rows > 0 && model.isNewRowLine(rows - 1)) {
        --rows;
    }
    return rows;
}

void fill(DataGrid &grid, const Layout &layout, Workbook &book)
{
    const int columns = grid.columnCount() - layout.leftOut;
    const int rows = lineCount(grid);
    // Read the lines before writing: one block of values, no cell-by-cell round trips.
    QVariantList block;
    block.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVariantList line;
        line.reserve(columns);
        for (int k = 0; k < columns; ++k) {
            line.append(layout.cells == Cells::Values ? valueOf(grid, r, k)
                                                      : QVariant(grid.recordsetModel()->displayText(r, k)));
        }
        block.append(QVariant(line));
    }

    WorkbookSheet &sheet = book.Worksheets(1);
    const QString last = columnLetters(columns - 1);
    if (rows > 0) {
        WorkbookRange lines
            = sheet.Range(QStringLiteral("A%1:%2%3").arg(headingRow + 1).arg(last).arg(headingRow + rows));
        lines.setRowHeight(lineHeight);
        lines.setVerticalAlignment(xl::Center);
        lines.setValue(block);
    }
    WorkbookRange table
        = sheet.Range(QStringLiteral("A%1:%2%3").arg(headingRow).arg(last).arg(headingRow + rows));
    table.BorderAround(xl::Continuous, xl::Thin);
    table.Borders(xl::InsideHorizontal).setWeight(xl::Thin);
    table.Borders(xl::InsideVertical).setWeight(xl::Thin);
    // One template serves both windows: headings beyond the columns written would stand over nothing.
    if (columns < templateColumns) {
        sheet.Range(QStringLiteral("%1%2:%3%2")
                        .arg(columnLetters(columns), QString::number(headingRow), columnLetters(templateColumns - 1)))
            .ClearContents();
    }

    // The grid stands on the last line afterwards, as after walking through it.
    if (const RecordsetPtr shown = grid.recordset(); shown && rows > 0) {
        shown->moveLast();
    }
}

DataGrid *goodsGrid(DeclarationFormController &form)
{
    DeclarationFormWindow *window = form.formWindow();
    if (!window || !window->grdHangKB()) {
        qWarning("goods list: the controller has no window");
        return nullptr;
    }
    return window->grdHangKB();
}

} // namespace

Layout importLayout()
{
    return {7, Cells::Values, QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InHangAsEXCEL()\\")};
}

Layout exportLayout()
{
    return {3, Cells::Texts, QStringLiteral("Class:clsToKhaiXuatForm\\Sub:InHangAsEXCEL()\\")};
}

QString columnLetters(int index)
{
    return WorkbookAddress::columnLetters(index + 1);
}

bool write(DataGrid &grid, const Recordset *lines, const Layout &layout)
{
    if (!lines || lines->recordCount() <= 0) {
        Dialogs::messageBox(QStringLiteral("B\u00b9n kh\u00abng th\u00d3 in khi kh\u00abng c\u00e3 "
                                           "d\u00f7 li\u00d6u!!!"),
                            MsgStyle::Information, CommonText::notice);
        return false;
    }
    return WorkbookPrint::run(frame(layout), [&](WorkbookApplication &, Workbook &book) {
        fill(grid, layout, book);
        return true;
    });
}

bool InHangAsEXCEL(clsToKhaiNhapForm &form)
{
    DataGrid *grid = goodsGrid(form);
    return grid && write(*grid, form.oRsDHangMDDK.get(), importLayout());
}

bool InHangAsEXCEL(clsToKhaiXuatForm &form)
{
    DataGrid *grid = goodsGrid(form);
    return grid && write(*grid, form.oRsDHangMDDK.get(), exportLayout());
}

void installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("InHangAsEXCEL"),
                                [](clsToKhaiNhapForm &form) { InHangAsEXCEL(form); });
    ExportDeclarationLinks::set(QStringLiteral("InHangAsEXCEL"),
                                [](clsToKhaiXuatForm &form) { InHangAsEXCEL(form); });
}

} // namespace GoodsList
