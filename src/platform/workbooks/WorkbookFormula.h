#pragma once

#include "WorkbookAddress.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

/// What a formula gives, or what a cell holds when a formula reads it.
struct WorkbookValue
{
    enum class Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Kind::Empty;
    double number = 0;
    QString text; ///< texts, and the code of an error ("#DIV/0!")

    static WorkbookValue fromNumber(double value) { return {Kind::Number, value, {}}; }
    static WorkbookValue fromText(const QString &value) { return {Kind::Text, 0, value}; }
    static WorkbookValue fromBoolean(bool value) { return {Kind::Boolean, value ? 1.0 : 0.0, {}}; }
    static WorkbookValue error(const QString &code) { return {Kind::Error, 0, code}; }
    bool isError() const { return kind == Kind::Error; }
};

/// Formulas as cells keep them: A1 text without the leading "=". Reading and writing R1C1,
/// moving them with the cells they sit in, following inserted and deleted rows and columns and
/// renamed sheets, and working out their result. References that fall off the sheet become #REF!.
namespace WorkbookFormula {

/// How a formula reads cells while it is worked out: an empty sheet name is the sheet of the
/// formula; a sheet that does not exist answers the error #REF!. usedRect (optional) bounds
/// references to whole rows or columns. block (optional) reads a block at once: its cells row by
/// row, each row's in column order, as value() gives them (a cell left out is empty); false
/// when it does not read that block, whose cells value() then reads one by one.
struct CellReader
{
    std::function<WorkbookValue(const QString &sheet, int row, int column)> value;
    std::function<std::optional<WorkbookRect>(const QString &sheet)> usedRect;
    std::function<bool(const QString &sheet, const WorkbookRect &block,
                       const std::function<void(const WorkbookValue &)> &visit)>
        block;
};

/// A1 formula of the cell at (row, column) written in R1C1 ("SUM(R[-3]C:R[-1]C)").
QString toR1C1(const QString &formula, int row, int column);
/// An R1C1 formula entered in the cell at (row, column), written in A1; nothing when it does not read.
std::optional<QString> fromR1C1(const QString &formula, int row, int column);
/// True when the A1 formula reads (balanced brackets and quotes, known kinds of tokens).
bool isValid(const QString &formula);
/// The formula copied from one cell to another: relative references move by the offset.
QString moved(const QString &formula, int rowOffset, int columnOffset);
/// The formula after `count` rows were inserted before row `at` (count > 0) or rows at .. at-count-1
/// were deleted (count < 0) in sheet `changedSheet`; `hostSheet` is the formula's own sheet. With a
/// band (first and last column), only cells of those columns moved: references that lie within
/// the band follow, others stay.
QString rowsShifted(const QString &formula, const QString &hostSheet, const QString &changedSheet, int at,
                    int count, std::optional<std::pair<int, int>> band = std::nullopt);
/// The same for columns; the band is then the first and last row that moved.
QString columnsShifted(const QString &formula, const QString &hostSheet, const QString &changedSheet, int at,
                       int count, std::optional<std::pair<int, int>> band = std::nullopt);
/// A part of a span of rows: its sheet (empty for the formula's own) and rows there.
struct RowSpan
{
    QString sheet;
    int first = 0;
    int last = 0;
};
/// The formula with the rows of its references on its own sheet carried to where they went:
/// `spans` gives the parts of rows first..last (one part for a row kept on one sheet). Rows may
/// run past the sheet's last row, as a report plans them. A range whose rows went to several
/// sheets becomes one range a part, which keeps its meaning only as an argument of SUM: elsewhere
/// nothing is given. A formula that does not read is given as it is.
std::optional<QString> rowsPlaced(const QString &formula,
                                  const std::function<QList<RowSpan>(int first, int last)> &spans);
/// References to a sheet follow its new name.
QString sheetRenamed(const QString &formula, const QString &oldName, const QString &newName);
/// The result, or nothing when the formula uses a function not worked out here. A formula
/// nested more than 100 levels deep gives #VALUE!.
std::optional<WorkbookValue> evaluate(const QString &formula, const CellReader &reader);
/// The formulas of a column filled down: each row's differs from the one above in its
/// references' rows alone, so one parse serves them all and each is worked out from its row.
struct RowSeries;
/// The series of `formula` and `below`, the same formula one row further down; nullptr when
/// they are not one.
std::shared_ptr<const RowSeries> rowSeries(const QString &formula, const QString &below);
/// Whether the formula `steps` rows below the series' first (above it when negative) is one of
/// it: its rows all on the sheet. evaluate() its text when it is not.
bool covers(const RowSeries &series, int steps);
/// That formula's result, as evaluate() gives it of its text.
std::optional<WorkbookValue> evaluate(const RowSeries &series, int steps, const CellReader &reader);
/// Nesting levels of the formulas being worked out on this thread (a reader that works out the
/// cells a formula reads adds theirs), so that chains of cells can keep the stack bounded.
int levelsInUse();

/// The program's rounding (Rounding), half away from zero: 2.675 to 2 places gives 2.68; negative
/// digits round to tens, hundreds...
double roundHalfAway(double value, int digits);
} // namespace WorkbookFormula
