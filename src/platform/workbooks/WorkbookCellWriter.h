#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <vector>

class WorkbookSheet;
struct WorkbookCell;

/// Writes many single cells of one sheet, each its constant and its marks in one call: the same
/// cells and formats as a range of the cell given, in this order, setNumberFormat(), setValue(),
/// Font().setBold(true), Font().setItalic(true), setHorizontalAlignment() and
/// setVerticalAlignment(), each only where its mark asks for it. What a cell's format becomes
/// under a set of marks is worked out once for each format it had before, by those same calls,
/// so the workbook's formats are made in the order those calls make them.
class WorkbookCellWriter
{
public:
    /// What a cell is given beside its value; a false or 0 mark leaves the cell as it is.
    struct Marks
    {
        /// A number format numberFormat() gave, 0 for none.
        int numberFormat = 0;
        bool bold = false;
        bool italic = false;
        /// xl::Left, xl::Center, ... as setHorizontalAlignment() takes them.
        int horizontal = 0;
        int vertical = 0;
    };

    explicit WorkbookCellWriter(WorkbookSheet &sheet);
    ~WorkbookCellWriter();
    WorkbookCellWriter(const WorkbookCellWriter &) = delete;
    WorkbookCellWriter &operator=(const WorkbookCellWriter &) = delete;

    /// The mark of a number format code, the same code giving the same mark.
    int numberFormat(const QString &code);
    /// Writes the cell (row and column from 1). A null value or an empty text leaves its content
    /// as it is, its marks still set. Raises what the range's calls raise.
    void write(int row, int column, const QVariant &value, const Marks &marks);

    /// Puts a boolean, a number or a day into the cell as a typed entry would; false for any
    /// other value, the cell then as it was.
    static bool putTyped(WorkbookCell &cell, const QVariant &value);

private:
    struct Change
    {
        int style = 0;
        bool text = false;    // the format it gets is text ("@")
        bool general = false; // the format it gets is still General
    };
    // The marks as a few bits: 0 when they cannot be (more alignments than it has room for).
    quint32 marksKey(const Marks &marks);
    void writeByRange(int row, int column, const QVariant &value, const Marks &marks);
    // The format the cell's marks give it, made by the range's calls.
    int styleUnder(int row, int column, const Marks &marks);

    QPointer<WorkbookSheet> m_sheet;
    QList<QString> m_formats;
    QList<int> m_alignments;
    QHash<quint64, Change> m_changes;
    struct Recent
    {
        quint64 key = 0; // no key is 0: a key's top bit is set
        Change change;
    };
    static constexpr size_t kRecentChanges = 64;
    std::array<Recent, kRecentChanges> m_recent{};
    // The last cells given each text, by where the text's characters are: a cell given the very
    // same text shares its part, made once. A cell kept here keeps its text, so its place is
    // never another's.
    std::vector<WorkbookCell> m_texts;
};
