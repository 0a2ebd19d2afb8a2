#include "ReportSheet.h"

#include "platform/data/Recordset.h"
#include "platform/data/SqlDialect.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>

namespace ReportSheet {

SourceRow::SourceRow(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    for (const auto &[name, value] : fields) {
        set(name, value);
    }
}

SourceRow::Names SourceRow::namesOf(const Recordset &rows)
{
    Names names;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        // A later field of a name wins, as set() does.
        names.insert(rows.fieldName(i).toUpper(), i);
    }
    return names;
}

SourceRow::SourceRow(const Names &names, QVariantList values)
    : m_names(names)
    , m_values(std::move(values))
{}

SourceRow SourceRow::of(const Recordset &rows)
{
    QVariantList values;
    values.reserve(rows.fieldCount());
    for (int i = 0; i < rows.fieldCount(); ++i) {
        values.append(rows.value(i));
    }
    return SourceRow(namesOf(rows), std::move(values));
}

QVariant SourceRow::value(const QString &name) const
{
    // The forms ask by the upper-case names the rows keep: asked as it is first, a name is made
    // upper case only when it is not found.
    auto it = m_names.constFind(name);
    if (it == m_names.cend()) {
        it = m_names.constFind(name.toUpper());
    }
    return it == m_names.cend() ? QVariant() : m_values.at(it.value());
}

bool SourceRow::isNull(const QString &name) const
{
    return value(name).isNull();
}

double SourceRow::number(const QString &name) const
{
    return value(name).toDouble();
}

void SourceRow::set(const QString &name, const QVariant &value)
{
    const QString key = name.toUpper();
    const int i = m_names.value(key, -1);
    if (i >= 0) {
        m_values[i] = value;
        return;
    }
    m_names.insert(key, int(m_values.size()));
    m_values.append(value);
}

SourceRows readAll(Recordset &rows)
{
    SourceRows all;
    all.reserve(rows.recordCount());
    const SourceRow::Names names = SourceRow::namesOf(rows);
    const int n = rows.fieldCount();
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i) {
            values.append(rows.value(i));
        }
        all.append(SourceRow(names, std::move(values)));
    }
    return all;
}

namespace {

// Numbers compare as numbers (an int and a double of one value are one key), texts trimmed.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        return a.isNull() && b.isNull();
    }
    const bool textA = a.typeId() == QMetaType::QString;
    const bool textB = b.typeId() == QMetaType::QString;
    if (textA || textB) {
        return a.toString().trimmed() == b.toString().trimmed();
    }
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

int &limit()
{
    static int rows = 50000;
    return rows;
}

} // namespace

bool sameKey(const SourceRow &a, const SourceRow &b, const QStringList &fields)
{
    return std::all_of(fields.begin(), fields.end(),
                       [&](const QString &field) { return sameValue(a.value(field), b.value(field)); });
}

QVariantList distinctTexts(const SourceRows &rows, const QString &field)
{
    QVariantList texts;
    QSet<QString> seen;
    for (const SourceRow &row : rows) {
        const QVariant value = row.value(field);
        if (!value.isNull() && !seen.contains(value.toString())) {
            seen.insert(value.toString());
            texts << value.toString();
        }
    }
    return texts;
}

int columnNumber(const QString &letters)
{
    int column = 0;
    for (const QChar c : letters) {
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column;
}

QString columnLetters(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / 26) {
        letters.prepend(QChar('A' + (column - 1) % 26));
    }
    return letters;
}

int rowLimit()
{
    return limit();
}

void setRowLimit(int rows)
{
    limit() = rows;
}

Plan::Plan(int firstRow, int continuationRow)
    : m_firstRow(firstRow)
    , m_continuationRow(continuationRow > 0 ? continuationRow : firstRow)
    , m_row(firstRow)
{}

int Plan::line()
{
    if (m_row > rowLimit() && m_row > firstRow(m_sheet)) {
        newSheet();
    }
    return m_row;
}

int Plan::nextRow()
{
    return ++m_row;
}

void Plan::newSheet()
{
    end();
    ++m_sheet;
    m_row = m_continuationRow;
}

Cell &Plan::put(int row, int column, const QVariant &value)
{
    Cell cell;
    cell.sheet = m_sheet;
    cell.row = row;
    cell.column = column;
    cell.value = value;
    m_cells.append(cell);
    return m_cells.last();
}

Cell &Plan::put(int row, const char *column, const QVariant &value)
{
    // Every cell of a report names its column by letters: read in place, no text made of them.
    int number = 0;
    for (const char *c = column; *c; ++c) {
        number = number * 26 + (QChar::toUpper(char16_t(uchar(*c))) - 'A' + 1);
    }
    return put(row, number, value);
}

Cell &Plan::formula(int row, const char *column, const QString &text)
{
    Cell &cell = put(row, column, text);
    cell.formula = true;
    return cell;
}

void Plan::merge(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    m_merges.append({m_sheet, firstRow, firstColumn, lastRow, lastColumn});
}

void Plan::mergeDown(int firstRow, int lastRow, const QList<int> &columns)
{
    if (lastRow <= firstRow) {
        return;
    }
    for (const int column : columns) {
        merge(firstRow, column, lastRow, column);
    }
}

void Plan::end()
{
    if (!m_ends.isEmpty() && m_ends.last().sheet == m_sheet) {
        m_ends.last().end = m_row;
    } else {
        m_ends.append({m_sheet, m_row});
    }
}

const Cell *Plan::at(int sheet, int row, int column) const
{
    const auto key = [](int s, int r, int c) {
        return (quint64(quint32(s)) << 42) | (quint64(quint32(r)) << 21) | quint64(quint32(c) & 0x1fffff);
    };
    for (; m_indexed < m_cells.size(); ++m_indexed) {
        const Cell &c = m_cells.at(m_indexed);
        m_index.insert(key(c.sheet, c.row, c.column), m_indexed);
    }
    const auto found = m_index.constFind(key(sheet, row, column));
    return found == m_index.cend() ? nullptr : &m_cells.at(*found);
}

QVariant dateValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(value.toDateTime().date());
    case QMetaType::QString: {
        if (value.toString().trimmed().isEmpty()) {
            return {};
        }
        const QDateTime moment = SqlDialect::parseDateText(value.toString());
        return moment.isValid() ? QVariant(moment.date()) : value;
    }
    default:
        return value;
    }
}

QVariant numberValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString) {
        return value;
    }
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(number) : value;
}

QVariant clampToZero(const QVariant &value)
{
    if (value.isNull()) {
        return value;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number < 0 ? QVariant(0) : value;
}

void group(Plan &plan, int subRows, const std::function<void(int row)> &mainCells,
           const std::function<void(int row, int index)> &subCells, const QList<int> &mergedColumns)
{
    const int rows = std::max(subRows, 1);
    // A group crossing the limit starts the next sheet whole.
    if (plan.line() + rows - 1 > rowLimit() && plan.row() > plan.firstRow(plan.sheet())) {
        plan.newSheet();
    }
    const int first = plan.row();
    mainCells(first);
    for (int i = 0; i < subRows; ++i) {
        subCells(first + i, i);
    }
    plan.mergeDown(first, first + rows - 1, mergedColumns);
    plan.setRow(first + rows);
}

void Totals::add(int column, const QVariant &value)
{
    m_sums[column] += value.toDouble();
}

void Totals::write(Plan &plan, int row, bool bold)
{
    QList<int> columns = m_sums.keys();
    std::sort(columns.begin(), columns.end());
    for (const int column : columns) {
        plan.put(row, column, m_sums.value(column)).bold = bold;
    }
    m_sums.clear();
}

} // namespace ReportSheet
