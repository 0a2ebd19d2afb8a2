#include "CopyPrint.h"

#include "common/WorkbookOutput.h"
#include "platform/core/Error.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFile>

namespace CopyPrints {

namespace {

constexpr long white = 16777215;
constexpr long red = 255;

const QList<CopyPrintLayout> &layouts()
{
    using C = CopyCell;
    static const QList<CopyPrintLayout> table{
        // The product plan: code, name, unit and note as text.
        {.templateName = QStringLiteral("DanSachSPKH.xlsx"),
         .headerCells = {QStringLiteral("C4"), QStringLiteral("E4"), QStringLiteral("G4"),
                         QStringLiteral("C5"), QStringLiteral("E5"), QStringLiteral("C6")},
         .columns = {C::Figure, C::Text, C::Text, C::Text, C::Figure, C::Figure, C::Figure, C::Text},
         .plainRows = true},
        // The raw-material plan: what is still to import stands out.
        {.templateName = QStringLiteral("KeHoachNPL01.xlsx"),
         .headerCells = {QStringLiteral("C4"), QStringLiteral("G4"), QStringLiteral("K4"),
                         QStringLiteral("C5"), QStringLiteral("G5"), QStringLiteral("C6")},
         .columns = {C::Figure, C::Text, C::Text, C::Text, C::Figure, C::Figure, C::Figure, C::Figure,
                     C::Figure, C::Figure, C::Alert, C::Text}},
        // The monthly product plan: the exports of the two months after stand beside this month's.
        {.templateName = QStringLiteral("DanSachSPKHNew.xlsx"),
         .headerCells = {QStringLiteral("C4"), QStringLiteral("E4"), QStringLiteral("G4"),
                         QStringLiteral("C5"), QStringLiteral("E5"), QStringLiteral("C6")},
         .columns = {C::Figure, C::Text, C::Text, C::Text, C::Figure, C::Figure, C::Figure, C::Figure,
                     C::Figure, C::Text},
         .plainRows = true},
        // The monthly raw-material plan: number and start date come with their labels (B6, B7).
        {.templateName = QStringLiteral("KeHoachNPL01New.xlsx"),
         .headerCells = {QStringLiteral("B6"), QStringLiteral("G6"), QStringLiteral("K4"),
                         QStringLiteral("B7"), QStringLiteral("G7"), QStringLiteral("K7")},
         .firstRow = 13,
         .columns = {C::Figure, C::Text, C::Text, C::Text, C::Figure, C::Figure, C::Figure, C::Figure,
                     C::Figure, C::Figure, C::Figure, C::Alert, C::Text}},
        // The older stock view's list: row number, code, name, tariff code, unit, three quantities.
        {.templateName = QStringLiteral("TheoDoiTonNPL.xlsx"),
         .headerCells = {},
         .firstRow = 6,
         .columns = {C::Figure, C::Text, C::Text, C::Text, C::Text, C::Figure, C::Figure, C::Figure},
         .plainRows = true},
        // The stock view without settlement: row number, code, name, unit, eight quantities.
        {.templateName = QStringLiteral("TheoDoiTonNPLKhongCanTL.xlsx"),
         .headerCells = {},
         .firstRow = 6,
         .columns = {C::Figure, C::Text, C::Text, C::Text, C::Figure, C::Figure, C::Figure, C::Figure,
                     C::Figure, C::Figure, C::Figure, C::Figure},
         .plainRows = true},
    };
    return table;
}

QVariant figure(const DataGrid &grid, int row, int column)
{
    const QVariant raw = grid.recordsetModel()->rawValue(row, column);
    const QString shown = grid.cellText(row, column);
    if (shown.isEmpty()) {
        return {};
    }
    if (!raw.isNull()) {
        if (const auto number = DisplayFormat::toNumber(raw)) {
            return *number;
        }
    }
    return shown;
}

void fill(const CopyPrintLayout &layout, const QStringList &header, const DataGrid &grid,
          WorkbookApplication &excel)
{
    const QString templatePath
        = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(layout.templateName);
    Workbook &book = excel.Workbooks().Open(templatePath, 0, true);
    // A copy still open elsewhere cannot be replaced: SaveAs refuses it and the print stops.
    book.SaveAs(QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(layout.templateName));
    WorkbookSheet &sheet = book.Worksheets(1);
    for (int k = 0; k < layout.headerCells.size() && k < header.size(); ++k) {
        WorkbookRange cell = sheet.Range(layout.headerCells.at(k));
        cell.setNumberFormat(QStringLiteral("@"));
        cell.setValue(Tcvn3::toUnicode(header.at(k).trimmed()));
    }

    RecordsetModel *model = grid.recordsetModel();
    const int columns = grid.columnCount();
    for (int n = 0; n < model->rowCount() && !model->isNewRowLine(n); ++n) {
        for (int k = 0; k < columns; ++k) {
            const CopyCell rule = k < layout.columns.size() ? layout.columns.at(k) : CopyCell::Text;
            WorkbookRange cell = sheet.Cells(layout.firstRow + n, k + 1);
            for (const int edge : {xl::EdgeBottom, xl::EdgeLeft, xl::EdgeRight, xl::EdgeTop}) {
                cell.Borders(edge).setLineStyle(xl::Continuous);
                cell.Borders(edge).setWeight(xl::Thin);
            }
            if (layout.plainRows) {
                cell.Interior().setColor(white);
                WorkbookFont font = cell.Font();
                font.setName(WorkbookFont::textFontName());
                font.setSize(12);
                font.setColor(0);
                font.setBold(false);
            }
            QVariant value;
            switch (rule) {
            case CopyCell::Text:
                cell.setHorizontalAlignment(xl::Left);
                cell.setNumberFormat(QStringLiteral("@"));
                value = grid.cellText(n, k).trimmed();
                break;
            case CopyCell::Figure:
                cell.setHorizontalAlignment(xl::Right);
                value = figure(grid, n, k);
                break;
            case CopyCell::Alert:
                cell.Font().setColor(red);
                cell.Font().setBold(true);
                value = figure(grid, n, k);
                break;
            }
            if (rule != CopyCell::Text && value.typeId() == QMetaType::QString) {
                // Text in a figure column stays the text it is.
                cell.setNumberFormat(QStringLiteral("@"));
            }
            cell.setValue(value);
        }
    }
    sheet.PrintPreview();
}

} // namespace

const CopyPrintLayout &layout(const QString &templateName)
{
    for (const CopyPrintLayout &entry : layouts()) {
        if (entry.templateName == templateName) {
            return entry;
        }
    }
    throw Error(ErrorNumber::InvalidArgument, QStringLiteral("CopyPrints"),
                QStringLiteral("No copy print uses the template ") + templateName);
}

bool print(const CopyPrintLayout &layout, const QStringList &header, const DataGrid &grid,
           const QString &location)
{
    return RunWorkbookOutput(location,
                             [&](WorkbookApplication &excel) { fill(layout, header, grid, excel); });
}

} // namespace CopyPrints
