#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class RowWriter;

/// Grouping and ordering rows in memory as the databases group and order them, for steps whose
/// GROUP BY over a year's rows took seconds to sort.
namespace ThanhLyE {

/// A value read from a row, typed once so that comparisons are of numbers: texts by their place
/// (their rank in code order once ranked), dates and times by their milliseconds. Kinds sort in
/// this order, as a column's empty values, numbers, dates and texts sort.
struct GroupCell
{
    enum Kind : quint8 { Null, Number, Day, Text, Other };
    Kind kind = Null;
    bool whole = false; // a Number read as a whole number, compared and written as one
    qint64 integer = 0; // whole Number; Day: ms from Julian day 0; Text: place or rank; Other: place
    double real = 0;    // Number (a whole one too)
};

/// Negative, zero or positive as `a` sorts before, with or after `b` (empty values first).
int compareCells(const GroupCell &a, const GroupCell &b);

/// The texts and other values the cells of one grouping name.
class GroupValues
{
public:
    /// The cell of a value read from a query, as stored or as ColumnReader types it. A value of no
    /// known kind is a group of its own.
    GroupCell of(const QVariant &v);
    /// Renumbers the texts by their order (code by code, as both databases order them here) and
    /// answers each place's rank, for the cells read to take. Called once, when all are read.
    std::vector<qint64> rankTexts();
    /// Writes a cell as it was read.
    void write(RowWriter &writer, int column, const GroupCell &c) const;

private:
    QHash<QString, qint64> m_places;
    std::vector<QString> m_texts;
    std::vector<QVariant> m_others;
};

} // namespace ThanhLyE
