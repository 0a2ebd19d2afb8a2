#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class Connection;
struct pg_conn;
struct pg_result;
struct sqlite3;
struct sqlite3_stmt;

/// Writes many rows into one table through the database's own interface: on SQLite one INSERT
/// prepared once and run again for every row, on PostgreSQL COPY (binary where every column's
/// type and every queued value can be encoded exactly, else text). A row is set column by column
/// (by position in the column list) and queued by addRow(); flush() writes the queue, and addRow()
/// writes it on its own once it is large. Values are stored as the connection's bound statements
/// store them, so every reader reads them back the same.
///
/// A write runs inside the connection's transaction when there is one (under a savepoint, so a
/// failed write takes back its own rows and leaves the transaction usable), else in a
/// transaction of its own. A failure is recorded in the connection's errors and the call
/// returns false; the queued rows of that write are dropped. The writer goes before its
/// connection closes.
class RowWriter
{
public:
    /// Table and column names are the program's own plain names.
    RowWriter(Connection &connection, const QString &table, const QStringList &columns);
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    int columnCount() const { return int(m_columns.size()); }

    // The value of a column of the row being set; a column left unset is Null.
    void setNull(int column);
    void setInt(int column, qint64 value);
    void setDouble(int column, double value);
    /// A null QString is Null.
    void setText(int column, const QString &value);
    /// An invalid date is Null.
    void setDate(int column, QDate date);
    /// The date of a Julian day number (QDate::toJulianDay()).
    void setDay(int column, qint64 julianDay);
    /// Kept to whole seconds; an invalid one is Null.
    void setDateTime(int column, const QDateTime &value);
    /// A bit column's 0 or 1.
    void setBit(int column, bool value);
    /// By the value's type, as that value is bound as a parameter: whole numbers, real numbers,
    /// texts, dates, date-times, booleans, and Null of any type. Another type makes the next
    /// write fail.
    void setValue(int column, const QVariant &value);

    /// Queues the row set so far and starts an empty one; writes the queue when it is large.
    /// False when that write failed.
    bool addRow();
    /// Sets the row's columns from `row` by value (setValue()), in the order of the column list,
    /// and queues it as addRow() does.
    bool addRow(const QVariantList &row);
    /// Writes the queued rows. False when it failed.
    bool flush();
    /// Writes the queued rows and lets the prepared statement go.
    bool finish();

    /// Sends PostgreSQL's COPY in its text format even where the binary one would do; both store
    /// the same values, which tests and benchmarks compare.
    void setTextCopy(bool text) { m_textCopy = text; }

    /// The rows addRow() writes on its own stay in one write until flush() or finish(), and a
    /// failure takes back every row since the last flush(). On PostgreSQL that is one COPY, so the
    /// server stores them while the caller makes the next ones, and until then no other statement
    /// may run on the connection. On SQLite it is one savepoint inside the caller's transaction: a
    /// savepoint a batch had the database keep a copy of every page each batch touched again, in
    /// memory, until the caller's outermost savepoint ended (gigabytes for a year's run).
    void setStreaming(bool streaming) { m_streaming = streaming; }

    int queuedRows() const;
    qint64 writtenRows() const { return m_written; }

private:
    struct Value
    {
        enum Kind : quint8 { Null, Int, Double, Text, Date, DateTime };
        Kind kind = Null;
        union {
            qint64 number = 0; // Int; Date: Julian day; DateTime: seconds from Julian day 0; Text: index
            double real;
        };
    };
    /// What a column of the table holds, as the dialect reads its type.
    enum class ColumnKind : quint8 { Text, Integer, Other };

    Value *cell(int column);
    void fault(const QString &description);
    bool fail(const QString &description);
    void clearQueue();
    bool write();
    /// Takes the native handle and opens the write's transaction or savepoint.
    bool beginWrite();
    /// Commits or takes back the write opened by beginWrite(); false when it is not stored.
    bool endWrite(bool ok);
    /// Takes back an open write, recording nothing.
    void abandonWrite();
    bool readColumnKinds();
    bool writeSqlite();
    bool writePostgres();
    /// Streaming: the queue into the open COPY, the write opened first where none is.
    bool sendQueue();
    bool startCopy(bool binary);
    /// The queued rows into the open COPY; the last bytes wait for the next call or endCopy().
    bool sendRows();
    bool endCopy();
    void abandonCopy();
    /// Records a failed statement's result (or, with none, the connection's message).
    void recordPostgresError(const QString &what, pg_result *result);
    /// Reads each column's type on the server, for the binary COPY.
    void readPostgresTypes(const QByteArray &sql);
    /// True when every queued value has an exact binary form in its column's type.
    bool binaryFits() const;
    void appendBinaryRow(QByteArray &out, size_t at) const;
    void appendTextRow(QByteArray &out, size_t at) const;
    /// Runs a statement of no rows on the native handle; records its failure when `record`.
    bool nativeCommand(const QByteArray &sql, bool record);
    void recordSqliteError(int code, const QString &what);
    void releaseStatement();
    /// False, with the failure recorded, when a queued text is longer than its column.
    bool textsFit();
    /// A text as a bound parameter stores it in `column`: in a column that holds no text a
    /// day-first date text becomes the stored date text.
    QString boundText(const QString &text, int column) const;

    Connection &m_connection;
    QString m_table;
    QStringList m_columns;
    bool m_postgres = false;
    QString m_fault; // a wrong use, reported by the next write
    std::vector<Value> m_row;
    std::vector<QString> m_rowTexts;
    std::vector<Value> m_queue;
    std::vector<QString> m_texts;
    std::vector<ColumnKind> m_kinds; // read at the first write
    std::vector<int> m_widths;       // the most characters of each text column, 0 for any
    std::vector<quint32> m_pgTypes;  // each column's type on PostgreSQL; empty: COPY in text
    bool m_textCopy = false;
    bool m_streaming = false;
    bool m_writing = false; // between beginWrite() and endWrite()
    bool m_copyOpen = false;
    bool m_copyBinary = false;
    bool m_ownTransaction = false;
    QByteArray m_copyData;           // bytes of the open COPY not yet handed over
    qint64 m_sent = 0;               // rows in the open write
    sqlite3 *m_sqlite = nullptr;     // the native handles while writing
    pg_conn *m_pg = nullptr;
    sqlite3_stmt *m_statement = nullptr;  // the prepared INSERT of one row, kept between writes
    sqlite3_stmt *m_statements = nullptr; // the same for several rows at once
    sqlite3 *m_statementDatabase = nullptr;
    qint64 m_written = 0;
};
