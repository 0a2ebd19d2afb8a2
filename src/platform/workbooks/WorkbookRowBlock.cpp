#include "WorkbookRowBlock.h"

#include "WorkbookAddress.h"
#include "WorkbookConstants.h"
#include "platform/core/Error.h"

#include <algorithm>

WorkbookRowBlock::WorkbookRowBlock(WorkbookRowReader &reader, int sheet, int firstRow,
                                   const QStringList &columns, const IsLine &isLine)
    : m_firstRow(firstRow)
{
    for (const QString &letters : columns) {
        const int column = WorkbookAddress::columnNumber(letters.trimmed());
        if (column == 0) {
            throw Error(WorkbookError::ApplicationDefined, QStringLiteral("Class:WorkbookRowBlock"),
                        QStringLiteral("\"%1\" is not a column.").arg(letters));
        }
        if (std::find(m_columns.begin(), m_columns.end(), column) == m_columns.end()) {
            m_columns.push_back(column);
        }
    }
    reader.readRows(sheet, [&](const WorkbookRowReader::Row &row) {
        if (row.number() < m_firstRow) {
            return true;
        }
        // A row passed over holds no cells, so no line: the lines end before it.
        if (row.number() != m_firstRow + m_rowCount || !isLine(row)) {
            return false;
        }
        for (const int column : m_columns) {
            if (row.hasFormula(column)) {
                m_formulas.insert(qsizetype(m_values.size()), row.formulaR1C1(column));
            }
            m_values.push_back(row.value(column));
        }
        ++m_rowCount;
        return true;
    });
}

qsizetype WorkbookRowBlock::place(int row, const QString &column) const
{
    if (row < m_firstRow || row >= m_firstRow + m_rowCount) {
        return -1;
    }
    const int number = WorkbookAddress::columnNumber(column.trimmed());
    const auto it = std::find(m_columns.begin(), m_columns.end(), number);
    if (it == m_columns.end()) {
        return -1;
    }
    return qsizetype(row - m_firstRow) * qsizetype(m_columns.size()) + (it - m_columns.begin());
}

QVariant WorkbookRowBlock::value(int row, const QString &column) const
{
    const qsizetype at = place(row, column);
    return at < 0 ? QVariant() : m_values[size_t(at)];
}

bool WorkbookRowBlock::hasFormula(int row, const QString &column) const
{
    const qsizetype at = place(row, column);
    return at >= 0 && m_formulas.contains(at);
}

QString WorkbookRowBlock::formula(int row, const QString &column) const
{
    const qsizetype at = place(row, column);
    return at < 0 ? QString() : m_formulas.value(at);
}

std::optional<QString> WorkbookRowBlock::tooLong(const QString &sheet, int row, const QString &column,
                                                 const QString &text, int width, const QString &field)
{
    if (width <= 0 || text.size() <= width) {
        return std::nullopt;
    }
    return QStringLiteral(
               "« %1 cña trang \"%2\" cã %3 ký tù; chØ ®\u00adîc nhËp tèi ®a %4 ký tù vµo cét nµy (%5).")
        .arg(WorkbookAddress::cellName(row, WorkbookAddress::columnNumber(column.trimmed())), sheet)
        .arg(text.size())
        .arg(width)
        .arg(field);
}
