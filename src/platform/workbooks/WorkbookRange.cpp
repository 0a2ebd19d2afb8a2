#include "WorkbookRange.h"

#include "platform/core/ValueTypes.h"

#include "Workbook.h"
#include "WorkbookApplication.h"
#include "WorkbookBorder.h"
#include "WorkbookBorders.h"
#include "WorkbookCellWriter.h"
#include "WorkbookData.h"
#include "WorkbookEdit.h"
#include "WorkbookEntry.h"
#include "WorkbookFont.h"
#include "WorkbookInterior.h"
#include "WorkbookNumberFormat.h"
#include "WorkbookSheet.h"
#include "platform/core/Error.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

using WorkbookAddress::MaxColumns;
using WorkbookAddress::MaxRows;

namespace {

const QString errorSource = QStringLiteral("Class:Range");
// Blocks larger than this are refused for writes cell by cell.
constexpr qint64 maxCells = 5'000'000;
// Merged blocks of up to this many places are worked on in room kept from one to the next.
constexpr qint64 kKeptPlaces = 4096;

Error rangeError(const QString &what)
{
    return Error(WorkbookError::ApplicationDefined, errorSource, what);
}

bool inSheet(const WorkbookRect &rect)
{
    return rect.top >= 1 && rect.left >= 1 && rect.bottom <= MaxRows && rect.right <= MaxColumns
           && rect.top <= rect.bottom && rect.left <= rect.right;
}

struct AlignmentName
{
    int code;
    const char *name;
};

constexpr AlignmentName horizontalNames[] = {
    {xl::Left, "left"},
    {xl::Center, "center"},
    {xl::Right, "right"},
    {xl::Fill, "fill"},
    {xl::Justify, "justify"},
    {xl::CenterAcrossSelection, "centerContinuous"},
    {xl::Distributed, "distributed"},
};

constexpr AlignmentName verticalNames[] = {
    {xl::Top, "top"},
    {xl::Center, "center"},
    {xl::Justify, "justify"},
    {xl::Distributed, "distributed"},
};

// The code of an alignment a file names; `plain` for none (the file's default).
template<size_t N>
int alignmentCode(const QString &name, const AlignmentName (&table)[N], int plain)
{
    for (const AlignmentName &entry : table) {
        if (name == QLatin1String(entry.name)) {
            return entry.code;
        }
    }
    return plain;
}

// The name a file keeps for an alignment code: empty for `plain`, nothing for an unknown code.
template<size_t N>
std::optional<QString> alignmentName(int code, const AlignmentName (&table)[N], int plain)
{
    if (code == plain) {
        return QString();
    }
    for (const AlignmentName &entry : table) {
        if (entry.code == code) {
            return QString::fromLatin1(entry.name);
        }
    }
    return std::nullopt;
}

// Character widths for fitting columns: a rough count in widths of a digit of the standard
// font (10 points), the same on every machine whatever fonts it has.
double textUnits(const QString &text, const WorkbookFontStyle &font)
{
    double widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        double units = 0;
        for (QChar c : line) {
            if (QStringView(u"iljtfI.,;:'!|() ").contains(c)) {
                units += 0.5;
            } else if (QStringView(u"MWmw@%").contains(c)) {
                units += 1.4;
            } else if (c.isUpper()) {
                units += 1.2;
            } else {
                units += 1.0;
            }
        }
        widest = std::max(widest, units);
    }
    return widest * font.size / 10.0 * (font.bold ? 1.1 : 1.0);
}

double lineHeight(double fontSize)
{
    return std::ceil(fontSize * 1.275 / 0.75) * 0.75;
}

// Where a write into a cell of `written` lands. A merged block holds one value, in its top-left
// cell: the first cell of the block that the write covers puts it there, the others take nothing
// (else a sum over the block would count it once per cell).
std::optional<std::pair<int, int>> landing(const WorkbookSheetData &sheet, int row, int column,
                                           const WorkbookRect &written)
{
    const WorkbookRect *merge = sheet.merges.isEmpty() ? nullptr : sheet.mergeAt(row, column);
    if (!merge || (row == merge->top && column == merge->left)) {
        return std::pair{row, column};
    }
    if (row == std::max(merge->top, written.top) && column == std::max(merge->left, written.left)
        && !written.contains(merge->top, merge->left)) {
        return std::pair{merge->top, merge->left};
    }
    return std::nullopt;
}

// The key a named format change is remembered by. A report sets one format on each of a
// million cells, one cell a call, and made the same key anew for each; its text and date cells
// take turns, so the last few keys are kept.
class ChangeKey
{
public:
    explicit ChangeKey(QLatin1String kind)
        : m_kind(kind)
    {}

    const QString &operator()(const QString &value)
    {
        for (const Known &known : m_known) {
            if (!known.key.isNull() && known.value == value) {
                return known.key;
            }
        }
        Known &replaced = m_known[m_next];
        m_next = (m_next + 1) % m_known.size();
        replaced.value = value;
        replaced.key = m_kind + value;
        return replaced.key;
    }

private:
    struct Known
    {
        QString value;
        QString key;
    };
    QLatin1String m_kind;
    std::array<Known, 4> m_known;
    size_t m_next = 0;
};

const QString &numberFormatKey(const QString &format)
{
    thread_local ChangeKey key(QLatin1String("numberFormat:"));
    return key(format);
}

// The key the formats of a merge's emptied cells are derived by: a report's blocks start on a
// few formats, merged a million times.
const QString &mergedUnderKey(int firstStyle)
{
    thread_local std::array<std::pair<int, QString>, 4> known;
    thread_local size_t next = 0;
    for (const auto &[style, key] : known) {
        if (style == firstStyle && !key.isNull()) {
            return key;
        }
    }
    auto &[style, key] = known[next];
    next = (next + 1) % known.size();
    style = firstStyle;
    key = QStringLiteral("mergedUnder:") + QString::number(firstStyle);
    return key;
}

} // namespace

WorkbookRange::WorkbookRange(WorkbookSheet *sheet, const WorkbookRect &rect, Kind kind)
    : m_sheet(sheet)
    , m_rect(rect)
    , m_kind(kind)
{}

bool WorkbookRange::operator==(const WorkbookRange &other) const
{
    return m_sheet.data() == other.m_sheet.data() && m_rect == other.m_rect && m_kind == other.m_kind;
}

WorkbookSheet &WorkbookRange::sheet() const
{
    if (!m_sheet) {
        throw Error(WorkbookError::ObjectRequired, errorSource,
                    QStringLiteral("The range belongs to a sheet or workbook that was closed."));
    }
    return *m_sheet;
}

WorkbookSheetData &WorkbookRange::data() const
{
    return sheet().data();
}

WorkbookSheet &WorkbookRange::Worksheet() const
{
    return sheet();
}

WorkbookApplication &WorkbookRange::Application() const
{
    return sheet().Application();
}

int WorkbookRange::Row() const
{
    return m_rect.top;
}

int WorkbookRange::Column() const
{
    return m_rect.left;
}

qint64 WorkbookRange::Count() const
{
    switch (m_kind) {
    case Kind::Rows:
        return m_rect.rowCount();
    case Kind::Columns:
        return m_rect.columnCount();
    case Kind::Cells:
        break;
    }
    return m_rect.cellCount();
}

QString WorkbookRange::Address(bool rowAbsolute, bool columnAbsolute) const
{
    const QString rowMark = rowAbsolute ? QStringLiteral("$") : QString();
    const QString columnMark = columnAbsolute ? QStringLiteral("$") : QString();
    if (m_rect.isEntireRows() && !m_rect.isEntireColumns()) {
        return rowMark + QString::number(m_rect.top) + QLatin1Char(':') + rowMark
               + QString::number(m_rect.bottom);
    }
    if (m_rect.isEntireColumns() && !m_rect.isEntireRows()) {
        return columnMark + WorkbookAddress::columnLetters(m_rect.left) + QLatin1Char(':') + columnMark
               + WorkbookAddress::columnLetters(m_rect.right);
    }
    const QString first = WorkbookAddress::cellName(m_rect.top, m_rect.left, rowAbsolute, columnAbsolute);
    if (m_rect.cellCount() == 1) {
        return first;
    }
    return first + QLatin1Char(':')
           + WorkbookAddress::cellName(m_rect.bottom, m_rect.right, rowAbsolute, columnAbsolute);
}

WorkbookRange WorkbookRange::sub(const WorkbookRect &rect, Kind kind) const
{
    if (!inSheet(rect)) {
        throw rangeError(QStringLiteral("The cells asked for lie outside the sheet."));
    }
    return WorkbookRange(&sheet(), rect, kind);
}

WorkbookRange WorkbookRange::Cells(int row, int column) const
{
    const int r = m_rect.top + row - 1;
    const int c = m_rect.left + column - 1;
    return sub({r, c, r, c});
}

WorkbookRange WorkbookRange::Cells(int row, const QString &columnLetters) const
{
    const int column = WorkbookAddress::columnNumber(columnLetters);
    if (column == 0) {
        throw rangeError(QStringLiteral("\"%1\" is not a column.").arg(columnLetters));
    }
    return Cells(row, column);
}

WorkbookRange WorkbookRange::Range(const QString &address) const
{
    const auto rect = WorkbookAddress::parse(QString(address).remove(QLatin1Char('$')));
    if (!rect) {
        throw rangeError(QStringLiteral("\"%1\" is not a cell address.").arg(address));
    }
    return sub({m_rect.top + rect->top - 1, m_rect.left + rect->left - 1, m_rect.top + rect->bottom - 1,
                m_rect.left + rect->right - 1});
}

WorkbookRange WorkbookRange::line(int index, bool rows) const
{
    if (rows) {
        const int r = m_rect.top + index - 1;
        return sub({r, m_rect.left, r, m_rect.right}, Kind::Rows);
    }
    const int c = m_rect.left + index - 1;
    return sub({m_rect.top, c, m_rect.bottom, c}, Kind::Columns);
}

WorkbookRange WorkbookRange::lines(const QString &text, bool rows) const
{
    const auto rect = WorkbookAddress::parse(QString(text).remove(QLatin1Char('$')));
    const bool fits = rect && (rows ? rect->isEntireRows() : rect->isEntireColumns());
    if (!fits) {
        throw rangeError(QStringLiteral("\"%1\" names no %2.")
                             .arg(text, rows ? QStringLiteral("rows") : QStringLiteral("columns")));
    }
    if (rows) {
        return sub({m_rect.top + rect->top - 1, m_rect.left, m_rect.top + rect->bottom - 1, m_rect.right},
                   Kind::Rows);
    }
    return sub({m_rect.top, m_rect.left + rect->left - 1, m_rect.bottom, m_rect.left + rect->right - 1},
               Kind::Columns);
}

WorkbookRange WorkbookRange::Rows() const
{
    return sub(m_rect, Kind::Rows);
}

WorkbookRange WorkbookRange::Rows(int row) const
{
    return line(row, true);
}

WorkbookRange WorkbookRange::Rows(const QString &rows) const
{
    return lines(rows, true);
}

WorkbookRange WorkbookRange::Columns() const
{
    return sub(m_rect, Kind::Columns);
}

WorkbookRange WorkbookRange::Columns(int column) const
{
    return line(column, false);
}

WorkbookRange WorkbookRange::Columns(const QString &columns) const
{
    return lines(columns, false);
}

WorkbookRange WorkbookRange::EntireRow() const
{
    return sub({m_rect.top, 1, m_rect.bottom, MaxColumns}, Kind::Rows);
}

WorkbookRange WorkbookRange::EntireColumn() const
{
    return sub({1, m_rect.left, MaxRows, m_rect.right}, Kind::Columns);
}

WorkbookRange WorkbookRange::Offset(int rows, int columns) const
{
    return sub({m_rect.top + rows, m_rect.left + columns, m_rect.bottom + rows, m_rect.right + columns},
               m_kind);
}

WorkbookRange WorkbookRange::Resize(int rows, int columns) const
{
    if (rows < 1 || columns < 1) {
        throw rangeError(QStringLiteral("A range needs at least one row and one column."));
    }
    return sub({m_rect.top, m_rect.left, m_rect.top + rows - 1, m_rect.left + columns - 1});
}

WorkbookRange WorkbookRange::MergeArea() const
{
    if (const WorkbookRect *merge = data().mergeAt(m_rect.top, m_rect.left)) {
        return sub(*merge);
    }
    return sub({m_rect.top, m_rect.left, m_rect.top, m_rect.left});
}

// ---- Contents ----

QVariant WorkbookRange::Value() const
{
    const QVariant raw = Value2();
    if (raw.typeId() == QMetaType::Double
        && WorkbookNumberFormat::isDateFormat(
            sheet().Parent().data().styles.at(data().styleAt(m_rect.top, m_rect.left)).numberFormat)) {
        return dateValue(raw.toDouble());
    }
    return raw;
}

QVariant WorkbookRange::dateValue(double serial)
{
    // A whole day needs no clock: most date cells are read without building a local time.
    if (const auto day = WorkbookNumberFormat::dayFromSerial(serial); day && day->second == 0) {
        return day->first;
    }
    const QDateTime moment = WorkbookNumberFormat::dateTimeFromSerial(serial);
    if (!moment.isValid()) {
        return serial; // no day a workbook can show
    }
    if (moment.time() == QTime(0, 0)) {
        return moment.date();
    }
    return moment;
}

QVariant WorkbookRange::Value2() const
{
    Workbook &book = sheet().Parent();
    return variant(book.value(book.indexOf(&sheet()), m_rect.top, m_rect.left));
}

QVariant WorkbookRange::variant(const WorkbookValue &value)
{
    switch (value.kind) {
    case WorkbookValue::Kind::Number:
        return value.number;
    case WorkbookValue::Kind::Text:
    case WorkbookValue::Kind::Error:
        return value.text;
    case WorkbookValue::Kind::Boolean:
        return value.number != 0;
    case WorkbookValue::Kind::Empty:
        break;
    }
    return {};
}

void WorkbookRange::writeEntry(int row, int column, const QVariant &value) const
{
    Workbook &book = sheet().Parent();
    WorkbookSheetData &sheetData = sheet().edit();
    WorkbookData &data = book.data();
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray
                        || value.typeId() == QMetaType::QChar;
    const QString text = isText ? value.toString() : QString();
    if (!value.isValid() || (value.isNull() && !isText) || (isText && text.isEmpty())) {
        if (WorkbookCell *cell = sheetData.cell(row, column)) {
            cell->clearContent();
        }
        return;
    }
    WorkbookCell &cell = sheetData.obtainCell(row, column);
    cell.clearContent();
    QString format;
    const int typeId = value.typeId();
    if (WorkbookCellWriter::putTyped(cell, value)) {
        if (typeId == QMetaType::QDate) {
            format = QStringLiteral("dd/mm/yyyy");
        }
    } else if (typeId == QMetaType::QDateTime) {
        const QDateTime moment = value.toDateTime();
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = WorkbookNumberFormat::serialFromDateTime(moment);
        format = moment.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                              : QStringLiteral("dd/mm/yyyy hh:mm:ss");
    } else if (typeId == QMetaType::QTime) {
        cell.kind = WorkbookCell::Kind::Number;
        cell.number = value.toTime().msecsSinceStartOfDay() / 86400000.0;
        format = QStringLiteral("hh:mm:ss");
    } else {
        const WorkbookEntry entry
            = WorkbookEntry::read(isText ? text : value.toString(), data.styles.at(cell.style).numberFormat);
        switch (entry.value.kind) {
        case WorkbookValue::Kind::Number:
            cell.kind = WorkbookCell::Kind::Number;
            break;
        case WorkbookValue::Kind::Boolean:
            cell.kind = WorkbookCell::Kind::Boolean;
            break;
        case WorkbookValue::Kind::Text:
            cell.kind = WorkbookCell::Kind::Text;
            break;
        case WorkbookValue::Kind::Error:
        case WorkbookValue::Kind::Empty:
            return;
        }
        cell.number = entry.value.number;
        cell.setText(entry.value.text);
        format = entry.numberFormat;
    }
    // A cell still in the General format takes the format its entry implies.
    if (!format.isEmpty()) {
        const WorkbookCellStyle &current = data.styles.at(cell.style);
        if (current.numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            // The change setNumberFormat names: a column of dates asks it once a cell.
            cell.style
                = data.styles.derived(cell.style, numberFormatKey(format),
                                      [&format](WorkbookCellStyle &style) { style.numberFormat = format; });
        }
    }
}

void WorkbookRange::setValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        const QVariantList rows = value.toList();
        // Each value has its own cell: one that falls inside a merged block, off its top-left
        // cell, is not kept.
        auto write = [this](int row, int column, const QVariant &entry) {
            if (!inSheet({row, column, row, column})) {
                throw rangeError(QStringLiteral("The values do not fit on the sheet."));
            }
            const WorkbookRect *merge = data().mergeAt(row, column);
            if (!merge || (merge->top == row && merge->left == column)) {
                writeEntry(row, column, entry);
            }
        };
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QVariant &row = rows[i];
            if (row.typeId() == QMetaType::QVariantList || row.typeId() == QMetaType::QStringList) {
                const QVariantList cells = row.toList();
                for (qsizetype j = 0; j < cells.size(); ++j) {
                    write(m_rect.top + int(i), m_rect.left + int(j), cells[j]);
                }
            } else {
                // A flat list fills across the first row.
                write(m_rect.top, m_rect.left + int(i), row);
            }
        }
        return;
    }
    const bool empty = !value.isValid() || value.isNull()
                       || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (empty) {
        ClearContents();
        return;
    }
    if (m_rect.cellCount() > maxCells) {
        throw rangeError(QStringLiteral("The block is too large to fill cell by cell."));
    }
    for (int r = m_rect.top; r <= m_rect.bottom; ++r) {
        for (int c = m_rect.left; c <= m_rect.right; ++c) {
            if (const auto cell = landing(data(), r, c, m_rect)) {
                writeEntry(cell->first, cell->second, value);
            }
        }
    }
}

QString WorkbookRange::Text() const
{
    Workbook &book = sheet().Parent();
    const WorkbookValue value = book.value(book.indexOf(&sheet()), m_rect.top, m_rect.left);
    return WorkbookNumberFormat::text(value, firstStyle().numberFormat);
}

QString WorkbookRange::entered(bool r1c1) const
{
    const WorkbookCell *cell = data().cell(m_rect.top, m_rect.left);
    return cell ? entered(*cell, sheet().Parent().data().styles, m_rect.top, m_rect.left, r1c1) : QString();
}

QString WorkbookRange::entered(const WorkbookCell &cell, const WorkbookStyles &styles, int row, int column,
                               bool r1c1)
{
    if (cell.hasFormula()) {
        return QLatin1Char('=')
               + (r1c1 ? WorkbookFormula::toR1C1(cell.formula(), row, column) : cell.formula());
    }
    switch (cell.kind) {
    case WorkbookCell::Kind::Number: {
        const QString &format = styles.at(cell.style).numberFormat;
        const QDateTime moment = WorkbookNumberFormat::isDateFormat(format)
                                     ? WorkbookNumberFormat::dateTimeFromSerial(cell.number)
                                     : QDateTime();
        if (moment.isValid()) {
            return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("dd/MM/yyyy"))
                                                : moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        return WorkbookNumberFormat::general(cell.number);
    }
    case WorkbookCell::Kind::Boolean:
        return cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case WorkbookCell::Kind::Text:
    case WorkbookCell::Kind::Error:
        return cell.text();
    case WorkbookCell::Kind::Empty:
        break;
    }
    return {};
}

QString WorkbookRange::Formula() const
{
    return entered(false);
}

QString WorkbookRange::FormulaR1C1() const
{
    return entered(true);
}

void WorkbookRange::writeFormula(const QString &formula, bool r1c1) const
{
    if (formula.isEmpty()) {
        WorkbookEdit::clear(sheet().Parent().data(), sheet().Parent().indexOf(&sheet()), m_rect, true, false);
        sheet().edit();
        return;
    }
    if (!formula.startsWith(QLatin1Char('='))) {
        throw rangeError(
            QStringLiteral("A formula begins with \"=\" (data goes in as a value): %1").arg(formula));
    }
    const QString body = formula.mid(1);
    std::optional<QString> first
        = r1c1 ? WorkbookFormula::fromR1C1(body, m_rect.top, m_rect.left) : std::optional<QString>(body);
    if (!first || !WorkbookFormula::isValid(*first)) {
        throw rangeError(QStringLiteral("The formula %1 is not valid.").arg(formula));
    }
    if (m_rect.cellCount() > maxCells) {
        throw rangeError(QStringLiteral("The block is too large to fill cell by cell."));
    }
    WorkbookSheetData &sheetData = sheet().edit();
    for (int r = m_rect.top; r <= m_rect.bottom; ++r) {
        for (int c = m_rect.left; c <= m_rect.right; ++c) {
            const auto target = landing(sheetData, r, c, m_rect);
            if (!target) {
                continue;
            }
            const auto [row, column] = *target;
            WorkbookCell &cell = sheetData.obtainCell(row, column);
            cell.clearContent();
            if (r1c1) {
                cell.setFormula(WorkbookFormula::fromR1C1(body, row, column).value_or(*first));
            } else {
                cell.setFormula(WorkbookFormula::moved(*first, row - m_rect.top, column - m_rect.left));
            }
        }
    }
}

void WorkbookRange::setFormula(const QString &formula)
{
    writeFormula(formula, false);
}

void WorkbookRange::setFormulaR1C1(const QString &formula)
{
    writeFormula(formula, true);
}

bool WorkbookRange::HasFormula() const
{
    const WorkbookCell *cell = data().cell(m_rect.top, m_rect.left);
    return cell && cell->hasFormula();
}

void WorkbookRange::ClearContents()
{
    sheet().edit();
    WorkbookEdit::clear(sheet().Parent().data(), sheet().Parent().indexOf(&sheet()), m_rect, true, false);
}

void WorkbookRange::ClearFormats()
{
    sheet().edit();
    WorkbookEdit::clear(sheet().Parent().data(), sheet().Parent().indexOf(&sheet()), formatRect(), false,
                        true);
}

void WorkbookRange::Clear()
{
    sheet().edit();
    WorkbookEdit::clear(sheet().Parent().data(), sheet().Parent().indexOf(&sheet()), formatRect(), true,
                        true);
}

// ---- Formats ----

WorkbookRect WorkbookRange::formatRect() const
{
    if (m_rect.isEntireRows() || m_rect.isEntireColumns()) {
        return m_rect;
    }
    return WorkbookEdit::withMerges(data(), m_rect);
}

const WorkbookCellStyle &WorkbookRange::firstStyle() const
{
    return sheet().Parent().data().styles.at(data().styleAt(m_rect.top, m_rect.left));
}

void WorkbookRange::changeFormat(const std::function<void(WorkbookCellStyle &, int)> &change,
                                 const QString &key) const
{
    WorkbookSheetData &sheetData = sheet().edit();
    // A report formats its cells one at a time, nearly all outside every merged block: such a
    // cell takes the named change straight, as the block's walk would give it.
    if (!key.isEmpty() && m_rect.top == m_rect.bottom && m_rect.left == m_rect.right
        && (sheetData.merges.isEmpty() || !sheetData.mergeAt(m_rect.top, m_rect.left))) {
        constexpr int zone = WorkbookEdit::TopEdge | WorkbookEdit::BottomEdge | WorkbookEdit::LeftEdge
                             | WorkbookEdit::RightEdge;
        WorkbookCell &cell = sheetData.obtainCell(m_rect.top, m_rect.left);
        cell.style = sheet().Parent().data().styles.derived(
            cell.style, key, [&change](WorkbookCellStyle &style) { change(style, zone); });
        return;
    }
    WorkbookEdit::format(sheet().Parent().data(), sheet().Parent().indexOf(&sheet()), formatRect(), change,
                         key);
}

WorkbookFont WorkbookRange::Font() const
{
    return WorkbookFont(*this);
}

WorkbookInterior WorkbookRange::Interior() const
{
    return WorkbookInterior(*this);
}

WorkbookBorder WorkbookRange::Borders(int index) const
{
    return WorkbookBorder(*this, index);
}

WorkbookBorders WorkbookRange::Borders() const
{
    return WorkbookBorders(*this);
}

void WorkbookRange::BorderAround(int lineStyle, int weight, int colorIndex)
{
    for (int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight}) {
        WorkbookBorder(*this, edge).set(lineStyle, weight, colorIndex);
    }
}

int WorkbookRange::HorizontalAlignment() const
{
    return alignmentCode(firstStyle().alignment.horizontal, horizontalNames, xl::HAlignGeneral);
}

void WorkbookRange::setHorizontalAlignment(int alignment)
{
    const auto name = alignmentName(alignment, horizontalNames, xl::HAlignGeneral);
    if (!name) {
        throw rangeError(QStringLiteral("%1 is not a horizontal alignment.").arg(alignment));
    }
    thread_local ChangeKey key(QLatin1String("horizontal:"));
    changeFormat([&name](WorkbookCellStyle &style, int) { style.alignment.horizontal = *name; }, key(*name));
}

int WorkbookRange::VerticalAlignment() const
{
    return alignmentCode(firstStyle().alignment.vertical, verticalNames, xl::Bottom);
}

void WorkbookRange::setVerticalAlignment(int alignment)
{
    const auto name = alignmentName(alignment, verticalNames, xl::Bottom);
    if (!name) {
        throw rangeError(QStringLiteral("%1 is not a vertical alignment.").arg(alignment));
    }
    thread_local ChangeKey key(QLatin1String("vertical:"));
    changeFormat([&name](WorkbookCellStyle &style, int) { style.alignment.vertical = *name; }, key(*name));
}

bool WorkbookRange::WrapText() const
{
    return firstStyle().alignment.wrap;
}

void WorkbookRange::setWrapText(bool wrap)
{
    changeFormat([wrap](WorkbookCellStyle &style, int) { style.alignment.wrap = wrap; },
                 wrap ? QStringLiteral("wrap:1") : QStringLiteral("wrap:0"));
}

QString WorkbookRange::NumberFormat() const
{
    return firstStyle().numberFormat;
}

void WorkbookRange::setNumberFormat(const QString &format)
{
    const QString code = format.isEmpty() ? QStringLiteral("General") : format;
    changeFormat([&code](WorkbookCellStyle &style, int) { style.numberFormat = code; },
                 numberFormatKey(code));
}

namespace {

// The rows a block covers as the sheet holds them, top to bottom (nullptr where it holds none),
// walked along the sheet's rows, not each looked up from the top.
void heldRows(WorkbookSheetData &sheetData, int top, int bottom, std::vector<WorkbookRowData *> &held)
{
    held.clear();
    auto rowIt = sheetData.rows.lower_bound(top);
    for (int r = top; r <= bottom; ++r) {
        while (rowIt != sheetData.rows.end() && rowIt->first < r) {
            ++rowIt;
        }
        held.push_back(rowIt != sheetData.rows.end() && rowIt->first == r ? &rowIt->second : nullptr);
    }
}

// The formats of merges' emptied cells, by the block's first format and the cell's own: a
// report's blocks side by side start on a few formats between them.
struct DerivedUnder
{
    int first;
    int from;
    int to;
};
using DerivedUnders = QVarLengthArray<DerivedUnder, 16>;

// The formats of a run's packed rows over the run's columns, read once for its blocks side by
// side: a block empties only its own columns, so what the others read stays true.
class RunStyles
{
public:
    void read(const WorkbookSheetData &sheetData, const WorkbookRect &run,
              const std::vector<WorkbookRowData *> &held)
    {
        m_top = run.top;
        m_from.clear();
        m_cells.clear();
        for (const WorkbookRowData *rowData : held) {
            m_from.push_back(quint32(m_cells.size()));
            if (rowData && rowData->isPacked()) {
                sheetData.viewsOf(*rowData, run.left, run.right, m_views);
                for (const WorkbookCellView &view : m_views) {
                    m_cells.push_back({view.column, view.style});
                }
            }
        }
        m_from.push_back(quint32(m_cells.size()));
    }
    /// The format of a packed row's cell as packedStyleAt() gives it, -1 where the row holds none.
    int styleAt(int row, int column) const
    {
        const size_t k = size_t(row - m_top);
        const auto first = m_cells.begin() + m_from[k];
        const auto last = m_cells.begin() + m_from[k + 1];
        const auto at = std::lower_bound(first, last, column,
                                         [](const Cell &cell, int c) { return int(cell.column) < c; });
        return at != last && int(at->column) == column ? at->style : -1;
    }

private:
    struct Cell
    {
        quint16 column;
        int style;
    };
    int m_top = 0;
    std::vector<quint32> m_from;
    std::vector<Cell> m_cells;
    std::vector<WorkbookCellView> m_views;
};

// Merges the block, which no merged block joins unless `alone` is false; `held` are its rows as
// heldRows() gave them. Gives whether the sheet may hold rows it did not before.
bool mergeBlock(WorkbookSheetData &sheetData, WorkbookData &data, const WorkbookRect &merge, bool alone,
                const std::vector<WorkbookRowData *> &held, DerivedUnders &derivedUnder,
                const RunStyles *runStyles = nullptr)
{
    if (merge.cellCount() < 2) {
        return false;
    }
    if (!alone && !sheetData.mergesIn(merge).isEmpty()) {
        sheetData.merges.removeIf([&merge](const WorkbookRect &other) { return other.intersects(merge); });
        sheetData.mergesChanged();
    }
    // The merged cell keeps the first cell's content and format; each cell keeps its own
    // borders, so lines drawn around the block before merging stay.
    const int firstStyle = sheetData.styleAt(merge.top, merge.left, held.front());
    // A block's cells show a few formats: each is derived once, not once a cell.
    const auto underMerge = [&](int style) {
        for (const auto &[first, from, to] : derivedUnder) {
            if (first == firstStyle && from == style) {
                return to;
            }
        }
        const int to = data.styles.derived(style, mergedUnderKey(firstStyle), [&](WorkbookCellStyle &s) {
            const WorkbookBorderStyle border = s.border;
            s = data.styles.at(firstStyle);
            s.border = border;
        });
        derivedUnder.push_back({firstStyle, style, to});
        return to;
    };
    // The cells the sheet does not hold mostly end up alike: they are kept as the block's
    // one format, not made (a report merges a column over each of its groups).
    std::optional<int> fill;
    std::vector<std::tuple<int, int, int>> unlike;
    WorkbookCell scratch;
    // What the block's places show where the sheet holds no cell, looked for once.
    // A report's blocks are a few places each: their room is kept for the next.
    thread_local std::vector<int> keptGiven;
    std::vector<int> ownGiven;
    std::vector<int> &given = merge.cellCount() <= kKeptPlaces ? keptGiven : ownGiven;
    sheetData.blockStyles(merge, given);
    // The formats of the block's columns, asked for once a block, not once a row.
    QVarLengthArray<int, 4> columnStyles;
    for (auto it = sheetData.columns.lower_bound(merge.left);
         columnStyles.size() < qsizetype(merge.columnCount());) {
        const int c = merge.left + int(columnStyles.size());
        while (it != sheetData.columns.end() && it->first < c) {
            ++it;
        }
        columnStyles.push_back(
            it != sheetData.columns.end() && it->first == c && it->second.style >= 0 ? it->second.style : 0);
    }
    const auto shown = [&](int r, int c, const WorkbookRowData *rowData) {
        if (const int style
            = given[size_t(r - merge.top) * size_t(merge.columnCount()) + size_t(c - merge.left)];
            style >= 0) {
            return style;
        }
        if (rowData && rowData->style >= 0) {
            return rowData->style;
        }
        return columnStyles[c - merge.left];
    };
    // A finished row stays packed: its cells under the block are emptied as it keeps them.
    // A block of one column empties one cell of each row, the row's bytes around it kept.
    const bool oneColumn = merge.left == merge.right;
    std::vector<WorkbookCellView> views;
    for (int r = merge.top; r <= merge.bottom; ++r) {
        WorkbookRowData *const rowData = held[size_t(r - merge.top)];
        const bool packed = rowData && rowData->isPacked();
        if (packed && !oneColumn) {
            sheetData.viewsOf(*rowData, merge.left, merge.right, views);
        }
        bool changed = false;
        for (int c = merge.left; c <= merge.right; ++c) {
            if (r == merge.top && c == merge.left) {
                continue;
            }
            if (packed && oneColumn) {
                if (const int style
                    = runStyles ? runStyles->styleAt(r, c) : sheetData.packedStyleAt(r, *rowData, c);
                    style >= 0) {
                    sheetData.emptyPackedCell(r, *rowData, c, underMerge(style));
                    continue;
                }
            } else if (packed) {
                const auto view = std::lower_bound(
                    views.begin(), views.end(), c,
                    [](const WorkbookCellView &v, int column) { return v.column < column; });
                if (view != views.end() && view->column == c) {
                    *view = WorkbookCellView{.style = underMerge(view->style), .column = view->column};
                    changed = true;
                    continue;
                }
            } else if (rowData && sheetData.peekCell(*rowData, c, scratch)) {
                WorkbookCell &cell = sheetData.obtainCell(r, *rowData, c);
                cell.clearContent();
                cell.style = underMerge(cell.style);
                changed = true;
                continue;
            }
            const int style = underMerge(shown(r, c, rowData));
            if (!fill) {
                fill = style;
            } else if (style != *fill) {
                unlike.emplace_back(r, c, style);
            }
        }
        if (packed && !oneColumn && changed) {
            sheetData.restyle(*rowData, merge.left, merge.right, views);
        }
    }
    if (fill) {
        sheetData.addMergeFill(merge, *fill);
    }
    for (const auto &[r, c, style] : unlike) {
        sheetData.obtainCell(r, c).style = style;
    }
    sheetData.merges.append(merge);
    sheetData.mergeAppended();
    return !unlike.empty();
}

} // namespace

void WorkbookRange::Merge(bool across)
{
    // A report merges its blocks on cells no block joins yet: those are looked for once.
    const bool alone
        = !m_rect.isEntireRows() && !m_rect.isEntireColumns() && data().mergesIn(m_rect).isEmpty();
    const WorkbookRect block = alone ? m_rect : formatRect();
    if (block.isEntireRows() || block.isEntireColumns()) {
        throw rangeError(QStringLiteral("Whole rows or columns cannot be merged."));
    }
    QVarLengthArray<WorkbookRect, 1> blocks;
    if (across) {
        for (int r = block.top; r <= block.bottom; ++r) {
            blocks.append({r, block.left, r, block.right});
        }
    } else {
        blocks.append(block);
    }
    Workbook &book = sheet().Parent();
    WorkbookSheetData &sheetData = sheet().edit();
    WorkbookData &data = book.data();
    std::vector<WorkbookRowData *> held;
    DerivedUnders derivedUnder;
    for (const WorkbookRect &merge : std::as_const(blocks)) {
        if (merge.cellCount() < 2) {
            continue;
        }
        heldRows(sheetData, merge.top, merge.bottom, held);
        mergeBlock(sheetData, data, merge, alone, held, derivedUnder);
    }
}

void WorkbookRange::mergeEach(WorkbookSheet &sheet, const WorkbookRect *blocks, qsizetype count)
{
    // The old route, for a block given outside the sheet (which raises as it did) or one that
    // meets a merged block.
    const auto oneByOne = [&sheet](const WorkbookRect &b) {
        sheet.Range(sheet.Cells(b.top, b.left), sheet.Cells(b.bottom, b.right)).Merge();
    };
    const auto plain
        = [](const WorkbookRect &b) { return inSheet(b) && !b.isEntireRows() && !b.isEntireColumns(); };
    std::vector<WorkbookRowData *> held;
    DerivedUnders derivedUnder;
    RunStyles runStyles;
    for (qsizetype i = 0; i < count;) {
        if (!plain(blocks[i])) {
            oneByOne(blocks[i++]);
            continue;
        }
        // A run: blocks over the same rows, left to right, none meeting another.
        qsizetype end = i + 1;
        WorkbookRect run = blocks[i];
        while (end < count && plain(blocks[end]) && blocks[end].top == run.top
               && blocks[end].bottom == run.bottom && blocks[end].left > blocks[end - 1].right) {
            run = run.united(blocks[end++]);
        }
        WorkbookSheetData &sheetData = sheet.edit();
        if (!sheetData.mergesIn(run).isEmpty()) {
            for (; i < end; ++i) {
                oneByOne(blocks[i]);
            }
            continue;
        }
        WorkbookData &data = sheet.Parent().data();
        heldRows(sheetData, run.top, run.bottom, held);
        const bool shared = end - i > 1;
        if (shared) {
            runStyles.read(sheetData, run, held);
        }
        for (; i < end; ++i) {
            if (mergeBlock(sheetData, data, blocks[i], true, held, derivedUnder,
                           shared ? &runStyles : nullptr)) {
                heldRows(sheetData, run.top, run.bottom, held);
            }
        }
    }
}

void WorkbookRange::UnMerge()
{
    const WorkbookRect block = formatRect();
    WorkbookSheetData &sheetData = sheet().edit();
    sheetData.merges.removeIf([&block](const WorkbookRect &merge) { return merge.intersects(block); });
    sheetData.mergesChanged();
}

bool WorkbookRange::MergeCells() const
{
    return data().mergeAt(m_rect.top, m_rect.left) != nullptr;
}

// ---- Rows and columns ----

double WorkbookRange::RowHeight() const
{
    return data().rowHeight(m_rect.top);
}

void WorkbookRange::setRowHeight(double points)
{
    if (points < 0 || points > 409) {
        throw rangeError(QStringLiteral("A row height is between 0 and 409 points."));
    }
    WorkbookSheetData &sheetData = sheet().edit();
    for (int r = m_rect.top; r <= m_rect.bottom; ++r) {
        WorkbookRowData &row = sheetData.rows[r];
        row.height = points;
        row.customHeight = true;
        row.hidden = points == 0;
    }
}

double WorkbookRange::ColumnWidth() const
{
    return data().columnWidth(m_rect.left);
}

void WorkbookRange::setColumnWidth(double characters)
{
    if (characters < 0 || characters > 255) {
        throw rangeError(QStringLiteral("A column width is between 0 and 255 characters."));
    }
    WorkbookSheetData &sheetData = sheet().edit();
    for (int c = m_rect.left; c <= m_rect.right; ++c) {
        WorkbookColumnData &column = sheetData.columns[c];
        column.width = characters;
        column.hidden = characters == 0;
    }
}

void WorkbookRange::AutoFit()
{
    bool columns = m_kind == Kind::Columns;
    bool rows = m_kind == Kind::Rows;
    if (m_kind == Kind::Cells) {
        columns = m_rect.isEntireColumns() && !m_rect.isEntireRows();
        rows = m_rect.isEntireRows() && !m_rect.isEntireColumns();
    }
    if (!columns && !rows) {
        throw rangeError(QStringLiteral("Only rows or columns can be fitted to their contents."));
    }
    Workbook &book = sheet().Parent();
    const int index = book.indexOf(&sheet());
    WorkbookSheetData &sheetData = sheet().edit();
    const WorkbookData &data = book.data();
    auto shownText = [&](int row, const WorkbookCell &cell) {
        return WorkbookNumberFormat::text(book.value(index, row, cell.column),
                                          data.styles.at(cell.style).numberFormat);
    };
    // Merged cells are left out, as the spreadsheet program does.
    auto merged = [&sheetData](int row, int column) {
        const WorkbookRect *merge = sheetData.mergeAt(row, column);
        return merge && merge->cellCount() > 1;
    };
    if (columns) {
        const auto used = sheetData.usedRect();
        if (!used) {
            return;
        }
        const WorkbookRect block{std::max(m_rect.top, used->top), std::max(m_rect.left, used->left),
                                 std::min(m_rect.bottom, used->bottom), std::min(m_rect.right, used->right)};
        if (block.top > block.bottom || block.left > block.right) {
            return;
        }
        QHash<int, double> widest;
        WorkbookEdit::forEachCell(sheetData, block, [&](int row, WorkbookCell &cell) {
            if (!cell.hasContent() || merged(row, cell.column)) {
                return;
            }
            const double units = textUnits(shownText(row, cell), data.styles.at(cell.style).font);
            widest[cell.column] = std::max(widest.value(cell.column), units);
        });
        for (auto it = widest.cbegin(); it != widest.cend(); ++it) {
            const double width = std::min(255.0, std::ceil((it.value() + 0.71) * 100) / 100);
            WorkbookColumnData &column = sheetData.columns[it.key()];
            column.width = width;
            column.hidden = false;
        }
        return;
    }
    // Rows are fitted within the used rows: a report's signature lines are fitted below a year's
    // rows, which are not read for it.
    const auto used = sheetData.usedRows();
    if (!used) {
        return;
    }
    for (int r = std::max(m_rect.top, used->first); r <= std::min(m_rect.bottom, used->second); ++r) {
        const auto it = sheetData.rows.find(r);
        if (it == sheetData.rows.end()) {
            continue;
        }
        sheetData.unpack(it->second);
        double height = 0;
        for (const WorkbookCell &cell : it->second.cells) {
            if (merged(r, cell.column)) {
                continue;
            }
            const WorkbookCellStyle &style = data.styles.at(cell.style);
            int lineCount = 1;
            if (cell.hasContent()) {
                const QString text = shownText(r, cell);
                lineCount = int(text.count(QLatin1Char('\n'))) + 1;
                if (style.alignment.wrap) {
                    const double width = std::max(1.0, sheetData.columnWidth(cell.column));
                    lineCount = std::max(lineCount, int(std::ceil(textUnits(text, style.font) / width)));
                }
            }
            height = std::max(height, lineCount * lineHeight(style.font.size));
        }
        WorkbookRowData &row = it->second;
        row.height = height > 0 ? height : -1;
        row.customHeight = false;
        row.hidden = false;
    }
}

bool WorkbookRange::Hidden() const
{
    if (m_kind == Kind::Columns || m_rect.isEntireColumns()) {
        const auto it = data().columns.find(m_rect.left);
        return it != data().columns.end() && it->second.hidden;
    }
    const auto it = data().rows.find(m_rect.top);
    return it != data().rows.end() && it->second.hidden;
}

void WorkbookRange::setHidden(bool hidden)
{
    const bool columns = m_kind == Kind::Columns || (m_rect.isEntireColumns() && !m_rect.isEntireRows());
    const bool rows = m_kind == Kind::Rows || (m_rect.isEntireRows() && !m_rect.isEntireColumns());
    if (!columns && !rows) {
        throw rangeError(QStringLiteral("Only whole rows or columns can be hidden."));
    }
    WorkbookSheetData &sheetData = sheet().edit();
    if (columns) {
        for (int c = m_rect.left; c <= m_rect.right; ++c) {
            sheetData.columns[c].hidden = hidden;
        }
    } else {
        for (int r = m_rect.top; r <= m_rect.bottom; ++r) {
            sheetData.rows[r].hidden = hidden;
        }
    }
}

void WorkbookRange::changeLines(bool insert, int shift)
{
    Workbook &book = sheet().Parent();
    const int index = book.indexOf(&sheet());
    sheet().edit();
    if (m_kind == Kind::Rows || (m_rect.isEntireRows() && !m_rect.isEntireColumns())) {
        (insert ? WorkbookEdit::insertRows : WorkbookEdit::deleteRows)(book.data(), index, m_rect.top,
                                                                       m_rect.rowCount());
    } else if (m_kind == Kind::Columns || (m_rect.isEntireColumns() && !m_rect.isEntireRows())) {
        (insert ? WorkbookEdit::insertColumns : WorkbookEdit::deleteColumns)(book.data(), index, m_rect.left,
                                                                             m_rect.columnCount());
    } else {
        const int alongRows = insert ? xl::ShiftDown : xl::ShiftUp;
        const int alongColumns = insert ? xl::ShiftToRight : xl::ShiftToLeft;
        if (shift != 0 && shift != alongRows && shift != alongColumns) {
            throw rangeError(QStringLiteral("%1 is not a way to shift cells.").arg(shift));
        }
        // Without a direction, a wide block moves the cells below it, a tall one those beside it.
        const bool down = shift == alongRows || (shift == 0 && m_rect.columnCount() >= m_rect.rowCount());
        (insert ? WorkbookEdit::insertCells : WorkbookEdit::deleteCells)(book.data(), index, m_rect, down);
    }
}

void WorkbookRange::Insert(int shift)
{
    changeLines(true, shift);
}

void WorkbookRange::Delete(int shift)
{
    changeLines(false, shift);
}

// ---- Copying and selecting ----

void WorkbookRange::Copy() const
{
    Workbook &book = sheet().Parent();
    auto clip
        = std::make_unique<WorkbookClip>(WorkbookEdit::copy(book.data(), book.indexOf(&sheet()), m_rect));
    Application().setClip(std::move(clip));
}

void WorkbookRange::Copy(const WorkbookRange &destination) const
{
    Workbook &book = sheet().Parent();
    const WorkbookClip clip = WorkbookEdit::copy(book.data(), book.indexOf(&sheet()), m_rect);
    Workbook &target = destination.sheet().Parent();
    destination.sheet().edit();
    WorkbookEdit::paste(target.data(), target.indexOf(&destination.sheet()), destination.m_rect.top,
                        destination.m_rect.left, clip, xl::PasteAll);
}

void WorkbookRange::PasteSpecial(int paste)
{
    const WorkbookClip *clip = Application().clip();
    if (!clip) {
        throw rangeError(QStringLiteral("Nothing has been copied to paste."));
    }
    Workbook &book = sheet().Parent();
    WorkbookSheetData &sheetData = sheet().edit();
    WorkbookEdit::paste(book.data(), book.indexOf(&sheet()), m_rect.top, m_rect.left, *clip, paste);
    const int top = clip->entireColumns ? 1 : m_rect.top;
    const int left = clip->entireRows ? 1 : m_rect.left;
    sheetData.selection = {top, left, top + clip->rowCount - 1, left + clip->columnCount - 1};
    sheetData.activeRow = top;
    sheetData.activeColumn = left;
}

void WorkbookRange::Select()
{
    if (&Application().ActiveSheet() != &sheet()) {
        throw rangeError(QStringLiteral("Cells can be selected only on the active sheet (%1 is not).")
                             .arg(sheet().Name()));
    }
    WorkbookSheetData &sheetData = sheet().data();
    sheetData.selection = m_rect;
    sheetData.activeRow = m_rect.top;
    sheetData.activeColumn = m_rect.left;
}

void WorkbookRange::Activate()
{
    if (&Application().ActiveSheet() != &sheet()) {
        throw rangeError(QStringLiteral("Cells can be activated only on the active sheet (%1 is not).")
                             .arg(sheet().Name()));
    }
    WorkbookSheetData &sheetData = sheet().data();
    if (!sheetData.selection.contains(m_rect.top, m_rect.left)) {
        sheetData.selection = {m_rect.top, m_rect.left, m_rect.top, m_rect.left};
    }
    sheetData.activeRow = m_rect.top;
    sheetData.activeColumn = m_rect.left;
}

void WorkbookRange::AutoFilter()
{
    WorkbookSheetData &sheetData = sheet().edit();
    if (sheetData.autoFilter) {
        sheetData.autoFilter.reset(); // a second call takes the filter off, as it does for a user
        return;
    }
    const auto used = sheetData.usedRect();
    const int bottom = std::max(m_rect.bottom, used ? used->bottom : m_rect.bottom);
    sheetData.autoFilter = WorkbookRect{m_rect.top, m_rect.left, bottom, m_rect.right};
}
