#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DataGrid;
class WorkbookApplication;

/// Runs a workbook output the common way: the hourglass while `fill` writes into a fresh
/// application (showing what it wants shown); on a failure the half-filled workbook goes away
/// unseen, a file held open elsewhere gets the notice to close it first, and the error is reported
/// with `location`. True when `fill` went through.
bool RunWorkbookOutput(const QString &location, const std::function<void(WorkbookApplication &)> &fill);

/// How the cells of one grid column are written into a workbook.
enum class CellRule {
    /// The text the window shows, as text: left-aligned under the text format, so a code keeps
    /// its leading zeros.
    Text,
    /// A number, right-aligned in the template's number format; a value that is no number is
    /// written as the text the window shows.
    Number,
    /// A date shown as dd/mm/yyyy, right-aligned; an empty date leaves the cell empty.
    Date,
};

/// The rule a grid column's own field gives: dates for a date field or format, numbers for a
/// number field, text for text fields, unbound columns and columns that show their values as
/// words (value lists, check boxes).
CellRule CellRuleOfField(const DataGrid &grid, int column);

/// A grid written under the headings of a workbook template of the "Template" folder.
struct GridTemplateOutput
{
    QString templateName;
    /// Save the opened template into "Tempts" under its own name before filling it.
    bool saveCopy = true;
    /// Cells written as text before the rows (address, TCVN3 text).
    QList<QPair<QString, QString>> extraCells;
    /// Extra cells written in capitals (TCVN3 has no capital accented letters of its own).
    QStringList upperCaseCells;
    bool printPreview = false;
    /// The rule of each grid column, by its position.
    std::function<CellRule(int column)> rule;
    /// A TCVN3 text in place of what the window shows, for a column that prints otherwise.
    std::function<std::optional<QString>(int row, int column)> text;
    /// Error location of the output's member.
    QString location;
    /// The template's heading row; the rows start below it.
    int headingRow = 4;
    /// Hairline rules between the rows (thin ones otherwise); the columns always get thin ones.
    bool hairlineRows = false;
};

/// Writes every row the grid shows, in its order and with every column (hidden ones too), from
/// the row below the headings (row 5 unless set) of the template's first sheet down: white, in the program's text font at 12 points,
/// each column by its rule, Vietnamese as Unicode. The block from the headings of row 4 to the
/// last row is framed, and the workbook shown to the user. True when it was shown; failures are
/// reported as RunWorkbookOutput does.
bool WriteGridToTemplate(const GridTemplateOutput &output, DataGrid &grid);
