#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <optional>
#include <utility>

/// A block of cells: 1-based rows and columns, both corners included.
struct WorkbookRect
{
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    qint64 cellCount() const { return qint64(rowCount()) * columnCount(); }
    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool contains(const WorkbookRect &other) const
    {
        return other.top >= top && other.bottom <= bottom && other.left >= left && other.right <= right;
    }
    bool intersects(const WorkbookRect &other) const
    {
        return other.top <= bottom && other.bottom >= top && other.left <= right && other.right >= left;
    }
    WorkbookRect united(const WorkbookRect &other) const
    {
        return {std::min(top, other.top), std::min(left, other.left), std::max(bottom, other.bottom),
                std::max(right, other.right)};
    }
    bool isEntireRows() const;
    bool isEntireColumns() const;
    bool operator==(const WorkbookRect &) const = default;
};

/// A1 addresses: column letters and row numbers, "$" marks, blocks joined by ":".
namespace WorkbookAddress {
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

/// 1 -> "A", 27 -> "AA"; the empty text outside 1..MaxColumns.
QString columnLetters(int column);
/// "A" -> 1, "aa" -> 27; 0 for anything that is not column letters in range.
int columnNumber(QStringView letters);
/// "7" -> 7: a row number as typed into an import's layout, digits only (blanks aside) and
/// within 1..MaxRows; 0 for anything else ("2.5", "1e3", "+3").
int rowNumber(QStringView digits);
/// "B7", or "$B$7" with both marks.
QString cellName(int row, int column, bool absoluteRow = false, bool absoluteColumn = false);
/// "A1", "A1:C3", "$A$1:$C$3", "A:C" (whole columns), "5:7" (whole rows), "5" or "C" alone; the
/// corners may come in any order. Nothing for anything else (several areas, names, sheet prefixes).
std::optional<WorkbookRect> parse(QStringView address);
/// "A1" for one cell, "A1:C3" for a block, "5:7" / "A:C" for whole rows / columns.
QString name(const WorkbookRect &rect, bool absolute = false);
/// Splits "Sheet2!A1" or "'My sheet'!A1:B2" into the sheet name (quotes removed, "''" as "'")
/// and the address; an address without "!" gives an empty sheet name.
std::pair<QString, QString> splitSheet(const QString &address);
/// Moves the span of lines [first, last] for `count` lines inserted before line `at` (count > 0)
/// or deleted from `at` on (count < 0): a span across the insertion grows, one across the
/// deletion shrinks. False when every line of the span was deleted.
bool shiftSpan(int &first, int &last, int at, int count);
/// The sheet name as a formula writes it: quoted when it holds anything but letters, digits, "_" and ".".
QString quotedSheet(const QString &sheetName);
} // namespace WorkbookAddress
