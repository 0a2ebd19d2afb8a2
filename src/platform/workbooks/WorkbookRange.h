#pragma once

#include "WorkbookAddress.h"
#include "WorkbookConstants.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class Workbook;
class WorkbookApplication;
class WorkbookBorder;
class WorkbookBorders;
class WorkbookFont;
class WorkbookInterior;
class WorkbookSheet;
class WorkbookStyles;
struct WorkbookCell;
struct WorkbookCellStyle;
struct WorkbookSheetData;
struct WorkbookValue;

/// A block of cells of one worksheet, as printers address it: Range("B7"), Range("A1:H1"),
/// Range("A1", "C3"), Cells(row, column), Rows("5:7"), Columns("A:C"). A range is a small value
/// that points at its sheet; using it after its workbook was closed raises Error 424.
///
/// Contents: setValue() writes data as a typed entry would read (numeric text becomes a number,
/// "dd/mm/yyyy" a date, a cell formatted "@" keeps text) and never makes a formula, whatever the
/// text begins with. setFormula() and setFormulaR1C1() write formulas the program builds; their
/// text must begin with "=". Getters read the block's first cell; setters act on every cell.
/// Format changes on a cell of a merged block act on the whole merged block.
/// Every failing operation raises Error (numbers in WorkbookError).
class WorkbookRange
{
public:
    /// Rows() and Columns() give ranges that count, fit and insert by rows or columns.
    enum class Kind { Cells, Rows, Columns };

    WorkbookRange() = default;
    WorkbookRange(WorkbookSheet *sheet, const WorkbookRect &rect, Kind kind = Kind::Cells);

    // Where it is
    WorkbookSheet &Worksheet() const;
    WorkbookApplication &Application() const;
    int Row() const;
    int Column() const;
    /// Cells, or rows or columns for a range from Rows() / Columns().
    qint64 Count() const;
    /// "$A$1:$C$3" (with the marks asked for).
    QString Address(bool rowAbsolute = true, bool columnAbsolute = true) const;
    const WorkbookRect &rect() const { return m_rect; }
    Kind kind() const { return m_kind; }

    // Ranges from this one; rows and columns count from 1 at its first cell
    WorkbookRange Cells(int row, int column) const;
    WorkbookRange Cells(int row, const QString &columnLetters) const;
    WorkbookRange Range(const QString &address) const;
    WorkbookRange Rows() const;
    WorkbookRange Rows(int row) const;
    WorkbookRange Rows(const QString &rows) const;
    WorkbookRange Columns() const;
    WorkbookRange Columns(int column) const;
    WorkbookRange Columns(const QString &columns) const;
    WorkbookRange EntireRow() const;
    WorkbookRange EntireColumn() const;
    WorkbookRange Offset(int rows, int columns) const;
    WorkbookRange Resize(int rows, int columns) const;
    /// The merged block of the first cell, or the first cell itself.
    WorkbookRange MergeArea() const;

    // Contents
    /// The first cell's value: double, QString, bool, QDate / QDateTime for dates, the error's
    /// code as QString, or a null QVariant for an empty cell. Formulas give their result.
    QVariant Value() const;
    /// Like Value() but dates as their day serial.
    QVariant Value2() const;
    /// Data into every cell, read as a typed entry; a null QVariant or empty text empties them.
    /// A list of rows (QVariantList of QVariantList) fills the block from its first cell.
    void setValue(const QVariant &value);
    /// The text the first cell shows under its number format.
    QString Text() const;
    /// What the first cell holds as entered: "=..." for a formula, else the constant as text.
    QString Formula() const;
    QString FormulaR1C1() const;
    /// A formula built by the program ("=SUM(F5:F9)"); relative references move from cell to
    /// cell of the block. Raises Error 1004 for a text without "=" or a formula that does not read.
    void setFormula(const QString &formula);
    void setFormulaR1C1(const QString &formula);
    bool HasFormula() const;
    void ClearContents();
    void ClearFormats();
    /// Contents, formats and merged blocks.
    void Clear();

    // Formats
    WorkbookFont Font() const;
    WorkbookInterior Interior() const;
    WorkbookBorder Borders(int index) const;
    WorkbookBorders Borders() const;
    void BorderAround(int lineStyle = xl::Continuous, int weight = xl::Thin,
                      int colorIndex = xl::ColorIndexAutomatic);
    /// Alignment codes: xl::Left, xl::Center, xl::Right, ... (xl::HAlignGeneral for none).
    int HorizontalAlignment() const;
    void setHorizontalAlignment(int alignment);
    int VerticalAlignment() const;
    void setVerticalAlignment(int alignment);
    bool WrapText() const;
    void setWrapText(bool wrap);
    QString NumberFormat() const;
    void setNumberFormat(const QString &format);
    void Merge(bool across = false);
    void UnMerge();
    /// True when the first cell belongs to a merged block.
    bool MergeCells() const;
    /// Merges each block on the sheet in turn, as Range(Cells(top, left), Cells(bottom,
    /// right)).Merge() would: blocks side by side over the same rows (a report's columns merged
    /// over each of its groups) share the look-ups of their rows.
    static void mergeEach(WorkbookSheet &sheet, const WorkbookRect *blocks, qsizetype count);

    // Rows and columns
    /// Points; the first row's.
    double RowHeight() const;
    void setRowHeight(double points);
    /// Characters of the standard font; the first column's.
    double ColumnWidth() const;
    void setColumnWidth(double characters);
    /// Fits column widths (a range from Columns()) or row heights (from Rows()) to the contents.
    void AutoFit();
    bool Hidden() const;
    void setHidden(bool hidden);
    /// Inserts cells, rows or columns in the block's place; shift is xl::ShiftDown or
    /// xl::ShiftToRight for a block of cells (0: down for a wide block, right for a tall one).
    void Insert(int shift = 0);
    void Delete(int shift = 0);

    // Copying and selecting
    /// Copies the block for a later paste (the application's cut-copy mode).
    void Copy() const;
    /// Copies the block straight to a destination (its first cell).
    void Copy(const WorkbookRange &destination) const;
    /// Pastes what was copied at this block's first cell; paste is one of xl::Paste...
    void PasteSpecial(int paste = xl::PasteAll);
    /// Selects the block; its sheet must be the active one.
    void Select();
    /// Makes the first cell the active cell (selecting it when outside the selection).
    void Activate();
    /// Filter buttons on the block's first row.
    void AutoFilter();

    bool operator==(const WorkbookRange &other) const;

    // For the layer's own use: what Value2, Value and FormulaR1C1 make of a cell.
    static QVariant variant(const WorkbookValue &value);
    /// A number shown as a date: the day, or the moment when it has a time of day.
    static QVariant dateValue(double serial);
    static QString entered(const WorkbookCell &cell, const WorkbookStyles &styles, int row, int column,
                           bool r1c1);

private:
    friend class WorkbookFont;
    friend class WorkbookInterior;
    friend class WorkbookBorder;
    friend class WorkbookBorders;

    WorkbookSheet &sheet() const;
    WorkbookSheetData &data() const;
    /// The block grown to its merged blocks (where format changes act).
    WorkbookRect formatRect() const;
    const WorkbookCellStyle &firstStyle() const;
    /// `key` names a change that is the same on every cell (see WorkbookEdit::format).
    void changeFormat(const std::function<void(WorkbookCellStyle &, int zone)> &change,
                      const QString &key = {}) const;
    WorkbookRange sub(const WorkbookRect &rect, Kind kind = Kind::Cells) const;
    WorkbookRange lines(const QString &text, bool rows) const;
    WorkbookRange line(int index, bool rows) const;
    void writeEntry(int row, int column, const QVariant &value) const;
    void writeFormula(const QString &formula, bool r1c1) const;
    QString entered(bool r1c1) const;
    void changeLines(bool insert, int shift);

    QPointer<WorkbookSheet> m_sheet;
    WorkbookRect m_rect;
    Kind m_kind = Kind::Cells;
};
