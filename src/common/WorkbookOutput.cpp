#include "WorkbookOutput.h"

#include "ErrorReport.h"
#include "Global.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/core/ValueTypes.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>

bool RunWorkbookOutput(const QString &location, const std::function<void(WorkbookApplication &)> &fill)
{
    SetMouseWait();
    try {
        const Tcvn3::TablesPinned pinned;
        WorkbookApplication excel;
        fill(excel);
        SetMouseDefault();
        return true;
    } catch (const Error &error) {
        SetMouseDefault();
        if (error.number() == WorkbookError::PermissionDenied) {
            Dialogs::messageBox(
                QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel \u00aeang m\u00eb tr\u00ad\u00edc khi in")
                    + QStringLiteral("\r\n") + error.description(),
                MsgStyle::Information, CommonText::notice);
        }
        ReportError(error, location);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location);
    }
    return false;
}

CellRule CellRuleOfField(const DataGrid &grid, int column)
{
    const GridColumn &shown = grid.column(column);
    if (!shown.isBound() || shown.editor == GridColumn::Editor::CheckBox
        || (shown.editor == GridColumn::Editor::ValueList && shown.translate)) {
        return CellRule::Text;
    }
    if (DisplayFormat::isDateFormat(shown.format)) {
        return CellRule::Date;
    }
    const RecordsetPtr rows = grid.recordset();
    const int field = rows ? rows->fieldIndex(shown.dataField) : -1;
    if (field < 0) {
        return CellRule::Text;
    }
    const int type = rows->fieldType(field).id();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        return CellRule::Date;
    }
    return ValueTypes::isNumber(type) ? CellRule::Number : CellRule::Text;
}

namespace {

constexpr long white = 16777215;

void setLook(WorkbookRange range, CellRule rule)
{
    range.Interior().setColor(white);
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setColor(0);
    font.setSize(12);
    font.setBold(false);
    switch (rule) {
    case CellRule::Text:
        range.setHorizontalAlignment(xl::Left);
        range.setNumberFormat(QStringLiteral("@"));
        break;
    case CellRule::Number:
        range.setHorizontalAlignment(xl::Right);
        break;
    case CellRule::Date:
        range.setHorizontalAlignment(xl::Right);
        range.setNumberFormat(QStringLiteral("dd/mm/yyyy"));
        break;
    }
}

// The value of one cell by its column's rule; what the window shows when the value does not
// fit the rule. Texts are values, never formulas.
QVariant cellValue(const DataGrid &grid, int row, int column, CellRule rule)
{
    const QVariant raw = grid.recordsetModel()->rawValue(row, column);
    const QString shown = grid.cellText(row, column);
    switch (rule) {
    case CellRule::Text:
        return shown;
    case CellRule::Number:
        if (raw.isNull() || shown.isEmpty()) {
            return {};
        }
        if (const auto number = DisplayFormat::toNumber(raw)) {
            return *number;
        }
        return shown;
    case CellRule::Date:
        if (raw.isNull() || shown.isEmpty()) {
            return {};
        }
        if (const auto moment = DisplayFormat::toDateTime(raw)) {
            return moment->date();
        }
        return shown;
    }
    return shown;
}

void fill(const GridTemplateOutput &output, DataGrid &grid, WorkbookApplication &excel)
{
    const QString templatePath
        = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(output.templateName);
    Workbook &book = excel.Workbooks().Open(templatePath, 0, true);
    if (output.saveCopy) {
        // A copy still open elsewhere cannot be replaced: SaveAs refuses it.
        book.SaveAs(QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(output.templateName));
    }
    WorkbookSheet &sheet = book.Worksheets(1);
    for (const auto &[address, text] : output.extraCells) {
        // Whatever font and format the template gave these cells, they hold Unicode text.
        WorkbookRange cell = sheet.Range(address);
        cell.Font().setName(WorkbookFont::textFontName());
        cell.setNumberFormat(QStringLiteral("@"));
        const QString unicode = Tcvn3::toUnicode(text);
        cell.setValue(output.upperCaseCells.contains(address) ? unicode.toUpper() : unicode);
    }

    const int headingRow = output.headingRow;
    RecordsetModel *model = grid.recordsetModel();
    const int columns = grid.columnCount();
    int rows = 0;
    while (rows < model->rowCount() && !model->isNewRowLine(rows)) {
        ++rows;
    }
    QList<CellRule> rules;
    for (int k = 0; k < columns; ++k) {
        rules.append(output.rule ? output.rule(k) : CellRuleOfField(grid, k));
    }
    if (rows > 0) {
        for (int k = 0; k < columns; ++k) {
            setLook(sheet.Range(sheet.Cells(headingRow + 1, k + 1), sheet.Cells(headingRow + rows, k + 1)),
                    rules.at(k));
        }
    }
    for (int n = 0; n < rows; ++n) {
        for (int k = 0; k < columns; ++k) {
            QVariant value;
            if (const auto text = output.text ? output.text(n, k) : std::nullopt) {
                value = Tcvn3::toUnicode(*text);
            } else {
                value = cellValue(grid, n, k, rules.at(k));
            }
            WorkbookRange cell = sheet.Cells(headingRow + 1 + n, k + 1);
            if (rules.at(k) != CellRule::Text && value.typeId() == QMetaType::QString) {
                // Text in a number or date column stays the text it is.
                cell.setNumberFormat(QStringLiteral("@"));
            }
            cell.setValue(value);
        }
    }
    WorkbookRange frame = sheet.Range(QStringLiteral("A%1:%2%3")
                                          .arg(headingRow)
                                          .arg(WorkbookAddress::columnLetters(std::max(columns, 1)))
                                          .arg(headingRow + rows));
    frame.BorderAround(xl::Continuous, xl::Thin);
    frame.Borders(xl::InsideHorizontal).setWeight(output.hairlineRows ? xl::Hairline : xl::Thin);
    frame.Borders(xl::InsideVertical).setWeight(xl::Thin);
    if (output.printPreview) {
        sheet.PrintPreview();
    } else {
        excel.setVisible(true);
    }
}

} // namespace

bool WriteGridToTemplate(const GridTemplateOutput &output, DataGrid &grid)
{
    return RunWorkbookOutput(output.location,
                             [&output, &grid](WorkbookApplication &excel) { fill(output, grid, excel); });
}
