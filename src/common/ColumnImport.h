#pragma once

#include "platform/core/Error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class WorkbookRowBlock;
class WorkbookRowReader;

/// The column-mapped import of a user's workbook, shared by every window that takes rows of a
/// workbook of the user's own layout: the user names the sheet, the first data row and, for each
/// field, the letters of its column; the import walks down the sheet from the first data row, one
/// record a row, until the cell of the end column is blank, and hands each record to a receiver.
///
/// An import is described once as a Definition (where its layout is kept, its fields in order
/// with their kind and conversions, which field decides the end) and run with run(). Windows keep
/// the boxes as a Layout, loaded and saved through the machine-wide settings. Sheet gives the
/// plain reading (a sheet by name, cells by row number and column letters) to imports that walk
/// the rows themselves.
///
/// Failures are Error: nothing is shown here, the window tells the user.
namespace ColumnImport {

/// How a field's cell becomes its value.
enum class Kind {
    /// Text; a box naming no column (an empty box too) fails when the cell is first addressed.
    KeyText,
    /// Text; an empty box gives the empty text.
    Text,
    /// double; an empty box or cell gives 0, a text that reads as a number that number, any other
    /// value fails.
    Number,
    /// double; an empty box gives 0, a number (or a text that reads as one) that number, anything
    /// else 0.
    Rate,
};

/// One field of an import.
struct Field
{
    /// The settings value that keeps its column box ("NPLTKXList_Ma").
    QString valueName;
    Kind kind = Kind::Text;
    /// The box's caption (TCVN3), naming the field in failures.
    QString label = {};
    /// A box holding the single letter "X" (either case) gives the literal "X" and no cell is
    /// read; the end test still reads the column X.
    bool letterRule = false;
    /// Converted from Unicode to TCVN3 when the layout's Unicode flag is set.
    bool unicode = false;
    /// A field stored as TCVN3: when not converted by the flag, a text that is Unicode (not a
    /// TCVN3 text already, WorkbookText::toStored) is converted all the same.
    bool tcvn3 = false;
    /// A box holding only spaces counts as empty.
    bool blankBoxIsEmpty = false;
    /// Applied to the text before the Unicode conversion, and only when that conversion applies.
    std::function<QString(const QString &)> beforeUnicode = {};
};

/// Where one import keeps its layout and what its records hold.
struct Definition
{
    QString app = QStringLiteral("PARV_SX");
    QString section = QStringLiteral("INV");
    QString sheetValue;    ///< settings value of the sheet name
    QString firstRowValue; ///< settings value of the first data row
    QString unicodeValue;  ///< settings value of the Unicode flag ("Yes"/"No"); empty: no flag
    QList<Field> fields;   ///< in the order records hold them and the layout is loaded and saved
    int endField = 0;      ///< index in fields of the field whose column decides where the data end

    /// Value names built as the imports of one window share them: prefix + "_" + name.
    static QString valueName(const QString &prefix, const QString &name)
    {
        return prefix + QLatin1Char('_') + name;
    }
};

/// The layout boxes of one import, as typed.
struct Layout
{
    QString sheet;
    QString firstRow;
    QStringList columns; ///< one per field of the definition
    bool unicode = false;

    /// Each value without a default: an absent one gives an empty box; the flag is set only
    /// for "Yes".
    static Layout load(const Definition &definition);
    /// Every value, empty ones included, in the definition's order.
    void save(const Definition &definition) const;
};

/// The first data row typed in a layout: digits (blanks aside) from 1 to MaxRow, else nothing.
std::optional<qint32> firstRowOf(const QString &text);
/// Row numbers are kept as the 16-bit counter of the layout's design: a run that would step
/// past this row fails.
constexpr qint32 MaxRow = 32767;

/// A cell's value as text: a text unchanged, a number without any cell formatting, a date in
/// the short date form; empty for an empty cell.
QString cellText(const QVariant &value);
/// A cell read as a number: a number, or a text that reads as one; nothing for anything else
/// (an empty cell included).
std::optional<double> cellNumber(const QVariant &value);
/// A text for a TCVN3 field: a TCVN3 text unchanged, a Unicode one converted.
QString storedText(const QString &text);

/// One worksheet of a user's workbook (.xlsx, or a legacy .xls) opened to read.
class Sheet
{
public:
    /// How the end column's cell tells that the data go on.
    enum class EndTest { Trimmed, AsIs };

    /// Opens the file (Error 1004 for one that is missing or no workbook).
    explicit Sheet(const QString &path);
    ~Sheet();
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    /// The position of the sheet of that name (case aside, TCVN3 or Unicode), 0 when none.
    int find(const QString &name) const;
    /// find(), raising Error 9 with a Vietnamese description when the workbook has no such sheet.
    int named(const QString &name) const;
    QString sheetName(int index) const;

    /// Reads the rows of the sheet at `index` from `firstRow` down while the cell of `endColumn`
    /// is not blank, keeping the cells of `columns` (letters naming no column are skipped: they
    /// fail when addressed). Rows past `lastRow` are not read.
    void read(int index, qint32 firstRow, const QString &endColumn, const QStringList &columns,
              EndTest test = EndTest::Trimmed, qint32 lastRow = MaxRow);
    /// The rows read, from the first row on.
    qint32 rowCount() const;
    qint32 firstRow() const { return m_firstRow; }
    /// The last row read is followed by one whose end cell is blank (or the row limit).
    bool isLine(qint32 row) const { return row >= m_firstRow && row < m_firstRow + rowCount(); }

    /// A cell of a row read; empty beyond them. Raises Error 1004 for letters naming no column.
    QVariant value(qint32 row, const QString &column) const;
    QString text(qint32 row, const QString &column) const { return cellText(value(row, column)); }
    /// The cell as entered in R1C1 notation: a formula's own text, else the constant as text.
    QString formulaR1C1(qint32 row, const QString &column) const;
    /// The name of the sheet read.
    QString readName() const { return m_name; }
    /// Refuses a text longer than the `width` characters of its database column, naming the cell.
    std::optional<QString> tooLong(qint32 row, const QString &column, const QString &text, int width,
                                   const QString &field) const;

private:
    std::unique_ptr<WorkbookRowReader> m_book;
    std::unique_ptr<WorkbookRowBlock> m_block;
    QString m_name;
    qint32 m_firstRow = 0;
};

/// One record: the fields' values in the definition's order, QString for the text kinds and
/// double for the number kinds.
class Record
{
public:
    Record(qint32 row, QVariantList values)
        : m_row(row)
        , m_values(std::move(values))
    {}
    qint32 row() const { return m_row; }
    QString text(int field) const { return m_values.value(field).toString(); }
    double number(int field) const { return m_values.value(field).toDouble(); }
    const QVariantList &values() const { return m_values; }

private:
    qint32 m_row = 0;
    QVariantList m_values;
};

/// Takes one record; an exception it raises ends the run.
using Receiver = std::function<void(const Record &record)>;

/// How a run ended.
struct Outcome
{
    /// Records handed over (those before a failure stay with the receiver).
    qint32 handed = 0;
    /// The failure that ended the run, if one did.
    std::optional<Error> error;
    bool ok() const { return !error; }
};

/// Runs the import: opens the workbook at `path`, takes the layout's sheet, and from its first
/// row down hands each record to `receive` until the end cell, trimmed, is blank. Fails (with
/// the rows before handed over) on a missing file or sheet, a first row that is no whole number
/// from 1 to MaxRow, a column box that names no column (when its cell is first addressed), a
/// number cell that holds no number, the row counter stepping past MaxRow, or a receiver's error.
/// `progressLabel` (TCVN3, %1 rows done, %2 all) is shown on a long run.
Outcome run(const Definition &definition, const Layout &layout, const QString &path, const Receiver &receive,
            const QString &progressLabel = {});

} // namespace ColumnImport
