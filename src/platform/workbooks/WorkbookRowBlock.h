#pragma once

#include "WorkbookRowReader.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

/// The cells of a few columns of a sheet's consecutive rows, as an import takes its lines: read
/// in one pass from a first row down to the last row that holds a line, keeping only those
/// columns. The rows after it are not read.
class WorkbookRowBlock
{
public:
    /// Whether a row holds a line; a row without cells never does.
    using IsLine = std::function<bool(const WorkbookRowReader::Row &row)>;

    /// Reads the sheet at that 1-based position. Raises Error 1004 for a name that is no column
    /// and what reading the sheet raises.
    WorkbookRowBlock(WorkbookRowReader &reader, int sheet, int firstRow, const QStringList &columns,
                     const IsLine &isLine);

    int firstRow() const { return m_firstRow; }
    /// The rows that hold lines, from firstRow() on.
    int rowCount() const { return m_rowCount; }
    /// As WorkbookRange::Value gives it; empty for a row after the lines or a column not kept.
    QVariant value(int row, const QString &column) const;
    bool hasFormula(int row, const QString &column) const;
    /// As WorkbookRange::FormulaR1C1 gives it for a formula, empty for any other cell.
    QString formula(int row, const QString &column) const;

    /// The refusal of a cell's text longer than the `width` characters its database column
    /// `field` holds, naming the cell (its sheet, the row and the column's letters); nothing
    /// when it fits or the column holds any length (0).
    static std::optional<QString> tooLong(const QString &sheet, int row, const QString &column,
                                          const QString &text, int width, const QString &field);

private:
    qsizetype place(int row, const QString &column) const;

    int m_firstRow;
    int m_rowCount = 0;
    std::vector<int> m_columns;
    std::vector<QVariant> m_values; ///< row by row, m_columns.size() a row
    QHash<qsizetype, QString> m_formulas;
};
