#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class Recordset;
class RowReader;

/// Rows of one report table as the renderer reads them, kept column by column in a compact form
/// (a year's allocation is hundreds of thousands of rows): each value keeps its type, texts are
/// kept once however many rows repeat them.
class ReportRows
{
public:
    QStringList columns;

    /// Index of a column, found without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
    int rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    /// The value at a row and column, as it was appended; invalid outside the table.
    QVariant value(int row, int column) const;
    /// The value at a row and column when it is a number kept as one (not null, not a text or a
    /// truth value), without making a QVariant of it: for readers of every row.
    std::optional<double> number(int row, int column) const;
    /// Adds a row; missing values at the end are invalid, extra ones dropped.
    void appendRow(const QVariantList &values);

    /// The recordset's rows in its own order (filter and sort applied), read without moving it.
    /// Raises Error when it is closed.
    static std::shared_ptr<ReportRows> fromRecordset(const Recordset &recordset);
    /// The rows of a query read once from the first to the last, never all held by the database
    /// layer at once, typed as a recordset of the query would type them; only the columns named
    /// in `only` (without regard to case) when it names any. `going`, when given, is told the
    /// rows read every thousand or so and stops the reading by answering false (nullptr then).
    /// Raises Error when the query fails.
    static std::shared_ptr<ReportRows> fromQuery(Connection &connection, const QString &sql,
                                                 const QVariantList &params = {},
                                                 const QStringList &only = {},
                                                 const std::function<bool(int rows)> &going = {});
    /// The values of the row a scan stands on, by their field's place, read where the reader
    /// keeps them (a year's rows are millions of values): valid during the call only. A row is
    /// converted to values only when one is asked for: a reader of figures asks number().
    class ScannedRow
    {
    public:
        const QVariant &at(qsizetype field) const;
        /// The field as a number when it is held as one (a whole number or a real, not null);
        /// nullopt for anything else, which at() gives.
        std::optional<double> number(qsizetype field) const;
        bool isNull(qsizetype field) const;
        qsizetype size() const { return m_size; }

    private:
        friend class ReportRows;
        ScannedRow(RowReader &reader, qsizetype size)
            : m_reader(reader)
            , m_size(size)
        {}
        RowReader &m_reader;
        qsizetype m_size;
        mutable bool m_read = false;
    };
    /// The rows of a query read once from the first to the last, typed as fromQuery types them,
    /// none kept: `columns` is told the fields' names, then `row` each row's values; false from
    /// `row` stops the reading (false then). Raises Error when the query fails.
    static bool scan(Connection &connection, const QString &sql, const QVariantList &params,
                     const QStringList &only, const std::function<void(const QStringList &)> &columns,
                     const std::function<bool(const ScannedRow &)> &row);
    /// The `count` rows of a query (the caller counted them), read forward only as they are
    /// asked for: a few thousand are held at a time, those left behind go to a temporary file.
    /// Typed as fromQuery types them. A read cut short (another statement on the connection
    /// makes PostgreSQL's driver drop a pending result) is run again from its first row and goes
    /// on where it was; rows the query no longer has are invalid. The connection must outlive
    /// the rows. Raises Error when the query fails, here or as its rows are read.
    static std::shared_ptr<ReportRows> streamed(Connection &connection, const QString &sql,
                                                const QVariantList &params, const QStringList &only,
                                                int count);
    /// A query read in pages in the order of its key: the rows past the last one read come from
    /// the same statement narrowed to the rows after its key, so each page's statement is planned
    /// for its own few rows and none stays open between pages.
    struct KeyedQuery
    {
        /// "SELECT ... WHERE ...": no ORDER BY, its conditions joined by AND.
        QString sql;
        QVariantList params;
        /// The expressions the rows are ordered by, ascending: no two rows share all of them and
        /// none is null (whole numbers and texts, compared by the database as it orders them).
        QStringList key;
        /// The query's fields holding them, in the same order; they need not be among `only`.
        QStringList keyFields;
    };
    /// The `count` rows of a keyed query, read forward only as they are asked for, a page of a few
    /// thousand at a time, as streamed() keeps them.
    static std::shared_ptr<ReportRows> streamed(Connection &connection, const KeyedQuery &query,
                                                const QStringList &only, int count);
    /// True for rows read as they are asked for (streamed): they come in the query's order only.
    bool isStreamed() const { return m_stream != nullptr; }

private:
    struct Pool;
    struct Stream;
    static std::shared_ptr<ReportRows> streamed(std::shared_ptr<Stream> stream);
    void append(size_t column, const QVariant &value);

    // Values in blocks of a fixed size: a column of a year's rows grows without copying what it
    // holds already, and never holds the old and the new block of memory at once.
    template<typename T>
    class Blocks
    {
    public:
        size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        T operator[](size_t i) const { return m_blocks[i >> kShift][i & kMask]; }
        T &operator[](size_t i) { return m_blocks[i >> kShift][i & kMask]; }
        T back() const { return (*this)[m_size - 1]; }
        void push_back(T value)
        {
            if ((m_size & kMask) == 0) {
                m_blocks.emplace_back();
                m_blocks.back().reserve(kBlock);
            }
            m_blocks.back().push_back(value);
            ++m_size;
        }
        void assign(size_t count, T value)
        {
            m_blocks.clear();
            m_size = 0;
            for (size_t i = 0; i < count; ++i) {
                push_back(value);
            }
        }

    private:
        static constexpr size_t kShift = 14;
        static constexpr size_t kBlock = size_t(1) << kShift;
        static constexpr size_t kMask = kBlock - 1;
        std::vector<std::vector<T>> m_blocks;
        size_t m_size = 0;
    };

    struct Column
    {
        Blocks<quint64> payload;
        Blocks<quint16> type; // QMetaType id, kNullBit when null, kOther in the pool
    };
    // A value as kept: its type code and payload.
    struct Cell
    {
        quint16 type = 0;
        quint64 payload = 0;
    };
    // The texts and the values without a compact form, each kept once.
    struct Pool
    {
        QList<QString> strings;
        QHash<QString, quint32> stringIndex;
        QList<QVariant> others;
        QHash<QPair<qint64, int>, quint32> momentIndex;

        /// `previous`: the cell above in the column, when there is one.
        Cell encode(const QVariant &value, const Cell *previous);
        QVariant decode(Cell cell) const;
    };
    Cell cell(int row, int column) const;

    int m_rows = 0;
    std::vector<Column> m_columns;
    Pool m_pool;
    std::shared_ptr<Stream> m_stream;
};
