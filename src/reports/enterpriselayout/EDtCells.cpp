#include "EDtCells.h"

#include "common/core/ProgramConnections.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"

#include "reports/frame/SignatureFooter.h"

#include <QDate>
#include <QSqlRecord>
#include <QVarLengthArray>

namespace ThanhLyE_BC_DT::Cells {

using namespace ReportSheet;

MaterialNames::MaterialNames(const DossierKey &dossier, const QString &table)
{
    const QString &dv = dossier.enterprise;
    const QString &hq = dossier.office;
    // The table is one of the program's own result tables.
    const RecordsetPtr rows = Recordset::open(
        gConn(),
        QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.TEN_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN SDVT D "
                       "ON D.MA_DVT = N.MA_DVT WHERE N.MA_DV = ? AND N.MA_HQ = ? AND N.MA_NPL IN "
                       "(SELECT MA_NPL FROM ")
            + table + QStringLiteral(" WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ?)"),
        {dv, hq, dv, dossier.number, hq});
    add(readAll(*rows));
}

MaterialNames::MaterialNames(const DossierKey &dossier, const SourceRows &rows)
{
    const QVariantList codes = ReportSheet::distinctTexts(rows, QStringLiteral("MA_NPL"));
    // Bound in slices, well below what either database takes in one statement.
    constexpr qsizetype kSlice = 500;
    for (qsizetype first = 0; first < codes.size(); first += kSlice) {
        const QVariantList slice = codes.mid(first, kSlice);
        const RecordsetPtr names = Recordset::open(
            gConn(),
            QStringLiteral("SELECT N.MA_NPL, N.TEN_NPL1, N.TEN_NPL, D.TEN_DVT FROM SNPL N LEFT JOIN SDVT D "
                           "ON D.MA_DVT = N.MA_DVT WHERE N.MA_DV = ? AND N.MA_HQ = ? AND N.MA_NPL IN (")
                + QStringList(slice.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
            QVariantList{dossier.enterprise, dossier.office} + slice);
        if (!names) {
            throw gConn().lastError(QStringLiteral("SNPL"));
        }
        add(readAll(*names));
    }
}

void MaterialNames::add(const SourceRows &catalogue)
{
    for (const SourceRow &r : catalogue) {
        const QString code = r.value(QStringLiteral("MA_NPL")).toString();
        if (m_names.contains(code)) {
            continue;
        }
        const QString unicode = r.value(QStringLiteral("TEN_NPL1")).toString();
        m_names.insert(code, unicode.trimmed().isEmpty() ? Tcvn3::toUnicode(r.value(QStringLiteral("TEN_NPL")).toString())
                                                         : unicode);
        m_units.insert(code, r.value(QStringLiteral("TEN_DVT")).toString());
    }
}

void eachRow(const QString &sql, const QVariantList &params,
             const std::function<void(const SourceRow &row)> &each)
{
    SourceRow::Names names;
    qsizetype columns = 0;
    ReportSheet::eachRow(
        gConn(), sql, params, QStringLiteral("Reading the rows of a report"),
        [&](const RowReader &reader) {
            QVariantList values;
            values.reserve(columns);
            for (qsizetype f = 0; f < columns; ++f) {
                values.append(reader.value(size_t(f)));
            }
            each(SourceRow(names, std::move(values)));
        },
        [&](const QSqlRecord &record) {
            for (int i = 0; i < record.count(); ++i) {
                // A later field of a name wins, as readRows() has it.
                names.insert(record.fieldName(i).toUpper(), i);
            }
            columns = record.count();
        });
}

void footer(WorkbookSheet &sheet, int row, const QString &left, const QString &right)
{
    SignatureLines lines;
    lines.place = QStringLiteral("..........");
    lines.fitRows = false;
    lines.keepTemplateFonts = true;
    writeSignatureLines(sheet, row, left, right, lines);
    // Every footer cell is merged, and a fit leaves merged cells out: the rows keep their height.
}

void clearRightEdge(WorkbookSheet &sheet, int column, int top, int end,
                    const QList<std::pair<int, int>> &inside)
{
    const WorkbookRange whole = sheet.Range(WorkbookAddress::cellName(top, column) + QLatin1Char(':')
                                            + WorkbookAddress::cellName(end, column));
    const WorkbookSheetData &data = sheet.edit();
    WorkbookStyles &styles = sheet.Parent().data().styles;
    QVarLengthArray<int, 8> met;
    auto rowIt = data.rows.lower_bound(top);
    for (int r = top; r <= end; ++r) {
        while (rowIt != data.rows.end() && rowIt->first < r) {
            ++rowIt;
        }
        const WorkbookRowData *held
            = rowIt != data.rows.end() && rowIt->first == r ? &rowIt->second : nullptr;
        // A line facing the column from the right is the walk's to clear, row by row.
        if (styles.at(data.styleAt(r, column + 1, held)).border.left.isSet()) {
            whole.Borders(xl::EdgeRight).set(xl::LineStyleNone, xl::Thin);
            return;
        }
        if (const int style = data.styleAt(r, column, held); !met.contains(style)) {
            met.append(style);
        }
    }
    for (const int style : std::as_const(met)) {
        WorkbookCellStyle cleared = styles.at(style);
        cleared.border.right = {};
        styles.intern(cleared);
    }
    int from = top;
    const auto clear = [&](int to) {
        if (to >= from) {
            sheet
                .Range(WorkbookAddress::cellName(from, column) + QLatin1Char(':')
                       + WorkbookAddress::cellName(to, column))
                .Borders(xl::EdgeRight)
                .set(xl::LineStyleNone, xl::Thin);
        }
    };
    for (const auto &[first, last] : inside) {
        clear(first - 1);
        from = last + 1;
    }
    clear(end);
}

Sheet::Row &Sheet::rowAt(int sheet, int row)
{
    const quint64 k = key(sheet, row);
    // Most cells go to the row written just before.
    if (m_lastRow >= m_settled && m_lastKey == k) {
        return rowOf(m_lastRow);
    }
    auto found = m_rowIndex.constFind(k);
    if (found == m_rowIndex.constEnd()) {
        found = m_rowIndex.insert(k, m_settled + qsizetype(m_rows.size()));
        m_rows.push_back(Row{sheet, row, {}});
        // A report row holds up to a sheet's width of cells: grown once, not cell by cell.
        m_rows.back().cells.reserve(16);
    }
    m_lastKey = k;
    m_lastRow = *found;
    return rowOf(*found);
}

Cell &Sheet::put(int sheet, int row, int column, const QVariant &value)
{
    Row &r = rowAt(sheet, row);
    Cell fresh;
    fresh.sheet = sheet;
    fresh.row = row;
    fresh.column = column;
    fresh.value = value;
    for (Cell &existing : r.cells) {
        if (existing.column == column) {
            existing = std::move(fresh);
            return existing;
        }
    }
    r.cells.append(std::move(fresh));
    return r.cells.last();
}

Cell &Sheet::put(int sheet, int row, const char *column, const QVariant &value)
{
    // Letters read in place: a report puts hundreds of thousands of cells.
    int number = 0;
    for (const char *c = column; *c; ++c) {
        number = number * 26 + (QChar::toUpper(char16_t(uchar(*c))) - 'A' + 1);
    }
    return put(sheet, row, number, value);
}

const Cell *Sheet::at(int sheet, int row, int column) const
{
    const auto found = m_rowIndex.constFind(key(sheet, row));
    if (found == m_rowIndex.constEnd()) {
        return nullptr;
    }
    for (const Cell &c : rowOf(*found).cells) {
        if (c.column == column) {
            return &c;
        }
    }
    return nullptr;
}

void Sheet::remove(int sheet, int row, int column)
{
    const auto found = m_rowIndex.constFind(key(sheet, row));
    if (found != m_rowIndex.constEnd()) {
        rowOf(*found).cells.removeIf([column](const Cell &c) { return c.column == column; });
    }
}

void Sheet::merge(int sheet, int row, const char *first, const char *last)
{
    m_merges.append({sheet, row, columnNumber(QLatin1String(first)), row, columnNumber(QLatin1String(last))});
}

void Sheet::settleFirst()
{
    Row &r = m_rows.front();
    for (Cell &c : r.cells) {
        m_plan.put(c.row, c.column, QVariant()) = std::move(c);
    }
    m_rowIndex.remove(key(r.sheet, r.row));
    m_rows.pop_front();
    ++m_settled;
}

void Sheet::settle(int sheet, int row)
{
    while (!m_rows.empty() && m_rows.front().sheet == m_planSheet
           && (m_planSheet < sheet || m_rows.front().row < row)) {
        settleFirst();
    }
}

void Sheet::finishSheet(int end)
{
    // The rows go in the order first written, sheet by sheet.
    std::deque<Row> later;
    while (!m_rows.empty()) {
        if (m_rows.front().sheet == m_planSheet) {
            settleFirst();
        } else {
            later.push_back(std::move(m_rows.front()));
            m_rows.pop_front();
            ++m_settled;
        }
    }
    // What stays is numbered again from where the settled rows end.
    m_settled -= qsizetype(later.size());
    m_rows = std::move(later);
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        m_rowIndex.insert(key(m_rows[size_t(i)].sheet, m_rows[size_t(i)].row), m_settled + i);
    }
    m_lastRow = -1;
    QList<Merge> others;
    for (const Merge &m : std::as_const(m_merges)) {
        if (m.sheet == m_planSheet) {
            m_plan.merge(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
        } else {
            others.append(m);
        }
    }
    m_merges = std::move(others);
    m_plan.setRow(end);
}

void Sheet::closeSheet(int end)
{
    finishSheet(end);
    m_plan.newSheet();
    ++m_planSheet;
}

Plan Sheet::plan(const QList<int> &ends) &&
{
    // The held cells move into the plan: a year's report holds millions of them.
    for (;;) {
        finishSheet(ends.at(m_planSheet));
        if (m_planSheet + 1 >= ends.size()) {
            break;
        }
        m_plan.newSheet();
        ++m_planSheet;
    }
    return std::move(m_plan);
}

} // namespace ThanhLyE_BC_DT::Cells
