#pragma once

#include <QByteArrayView>

#include <vector>

#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>

enum class DatabaseKind;
struct SqlDialectBehaviour;

/// Column types the schema uses; the dialect turns them into each database's type names.
enum class SqlType { Text, Int16, Int32, Int64, Double, Decimal, Date, DateTime, Bit, Binary };

/// One column of a table definition.
struct SqlColumn
{
    QString name;
    SqlType type = SqlType::Text;
    int size = 0;  // text length (0: unbounded) or decimal precision
    int scale = 0; // decimal scale
    bool notNull = false;
    bool identity = false; // the table's generated integer key
    QString defaultValue;  // SQL literal, empty for none
};

/// Everything that differs between SQLite and PostgreSQL, in one place: how values are bound and
/// read back, catalogue look-ups, and the pieces of DDL. Feature code never asks which database
/// it runs on; it asks the dialect.
class SqlDialect
{
public:
    explicit SqlDialect(DatabaseKind kind);
    ~SqlDialect();

    /// The Qt driver name ("QSQLITE", "QPSQL").
    QString driverName() const;
    /// The provider name given as the source of provider errors ("SQLite", "PostgreSQL").
    QString sourceName() const;

    /// What a parameter value becomes when bound: on SQLite dates become the one stored text
    /// form "yyyy-MM-dd HH:mm:ss"; booleans become 0/1 everywhere; invalid dates become Null.
    QVariant bindValue(const QVariant &value) const;
    /// What a statement's parameter becomes when bound: as bindValue(), and a day-first date text
    /// that is a real date ("05/01/2024", "5/1/2024 7:05") becomes the stored date text, so a
    /// date column gets a date on either database rather than a text on SQLite.
    QVariant bindParameter(const QVariant &value) const;
    /// The type callers get for a result column: QDateTime for date columns, qlonglong for
    /// integers, double for real and decimal numbers, QByteArray for binary, QString otherwise.
    /// An SQLite expression column takes the type of the current row's value (when positioned).
    QMetaType columnType(const QSqlQuery &query, int column) const;
    /// Whether columnType() could only go by a value: an SQLite expression column has no declared
    /// type, and a later row may hold a real where the first held a whole number
    /// (`COALESCE(SUM(q), 0)`). A reader of such a column widens its type by widerType().
    bool columnTypedByValue(const QSqlQuery &query, int column) const;
    /// The type a value-typed column has once `value` is read into it: its own type when the
    /// column had none yet, double when a real meets a column of whole numbers, else `type`.
    static QMetaType widerType(QMetaType type, const QVariant &value);
    /// The most characters a text result column takes, by its declared length (VARCHAR(n),
    /// CHAR(n)); 0 when it sets none or the column holds no text.
    int columnSize(const QSqlQuery &query, int column) const;
    /// Which table each result column comes from ("" for expressions), as tableIdentity() names
    /// tables, so a recordset never writes a joined table's column into its base table. Runs no
    /// statement, so it may be called while the rows are still being read.
    QStringList columnTables(const QSqlQuery &query) const;
    /// A table as columnTables() names it.
    QString tableIdentity(const QSqlDatabase &db, const QString &table) const;
    /// A stored value as callers get it: dates as QDateTime, Null as a null QVariant of `type`.
    QVariant readValue(const QVariant &raw, QMetaType type) const;
    /// The value of a column of the query's current row, read by its column type.
    QVariant readColumn(const QSqlQuery &query, int column) const;
    /// The text PostgreSQL sent for a column of the query's current row; nullptr on SQLite, for
    /// a Null or when the row cannot be reached. A reader of many rows converts each distinct
    /// date text once by it instead of having the driver work out the local time of every value.
    const char *serverText(const QSqlQuery &query, int column) const;
    /// serverText() of every column of the current row at once, a null view for a Null; false
    /// (and `cells` empty) where serverText() gives nothing.
    bool serverTexts(const QSqlQuery &query, std::vector<QByteArrayView> &cells) const;
    /// Whether the driver reads the server's texts as UTF-8 (PostgreSQL's client encoding), as it
    /// does once it has set that encoding; false on SQLite.
    bool serverTextsAreUtf8(const QSqlQuery &query) const;

    /// The statement as this database runs it. SQLite reads LEFT, RIGHT and ISNULL as keywords,
    /// so calls of the functions of those names are written with quoted names there. On
    /// PostgreSQL "LIKE ?" ignores the case of ASCII letters, as SQLite's LIKE does.
    QString nativeSql(const QString &sql) const;
    /// Runs `code` over each stretch of the text outside string literals, quoted names and
    /// comments, and puts back what it returns; the rest is left as it is.
    static QString mapCode(const QString &sql, const std::function<QString(const QString &)> &code);

    /// "col IS ?" / "col IS NOT DISTINCT FROM ?": equality that also matches Null with Null.
    QString nullSafeEqual(const QString &column) const;

    /// Primary key columns of a table (name matched without regard to case), in key order.
    QStringList primaryKey(const QSqlDatabase &db, const QString &table) const;
    /// Column names of a table in their order; empty when there is no such table.
    QStringList tableColumns(const QSqlDatabase &db, const QString &table) const;
    /// Each column of a table with its declared type as the catalogue gives it ("SMALLINT",
    /// "numeric(18,4)", "character varying(50)"), in column order; empty when there is no such table.
    QList<std::pair<QString, QString>> columnDeclarations(const QSqlDatabase &db, const QString &table) const;
    /// Names of the permanent tables of the database (the program's schema), sorted.
    QStringList tables(const QSqlDatabase &db) const;
    /// " FOR UPDATE" where a SELECT can lock the rows it reads; empty on SQLite, whose write
    /// transactions lock the whole file from their start.
    QString forUpdate() const;
    /// The statement that refreshes the planner's statistics of a table just filled, so later
    /// statements that read it are planned for the rows it has now; empty on SQLite, which plans
    /// these look-ups from its indexes alone.
    QString refreshStatistics(const QString &table) const;
    /// True when a table (or a temporary table of this session) of that name exists.
    bool tableExists(const QSqlDatabase &db, const QString &table) const;

    /// `count` keys that the identity column of a table would hand out next, taken from it so no
    /// other insert gets them, to be written with rows added many to a statement; empty where the
    /// database hands out no keys ahead (SQLite, whose inserts cost no round trip) or the column
    /// is no identity.
    QList<qint64> takeIdentityKeys(const QSqlDatabase &db, const QString &table, const QString &column,
                                   int count) const;
    /// Both databases take INSERT ... RETURNING.
    bool supportsReturning() const { return true; }
    /// " RETURNING " and the columns (one, or a list joined by commas).
    QString returningClause(const QString &columns) const;

    // DDL
    QString typeName(SqlType type, int size = 0, int scale = 0) const;
    /// A column definition as it goes into CREATE TABLE / ALTER TABLE ADD COLUMN.
    QString columnDefinition(const SqlColumn &column) const;
    /// CREATE TABLE text. The primary key is the identity column when there is one, else
    /// `primaryKey` (may be empty). Temporary tables are private to the session. A fill factor
    /// above 0 fills new pages to that percent, leaving the rest for updated rows, where the
    /// database has the option (PostgreSQL); SQLite ignores it.
    QString createTable(const QString &table, const QList<SqlColumn> &columns,
                        const QStringList &primaryKey = {}, bool temporary = false, int fillFactor = 0) const;
    /// Whether an update writes each row it changes anew, with new entries in every index
    /// (PostgreSQL), rather than rewriting it in place (SQLite): rows that would be written and
    /// then updated are better written finished.
    bool updateWritesNewRow() const;
    /// Whether GROUP BY sorts every row it groups (SQLite) rather than hashing them into their
    /// groups (PostgreSQL): many rows into a few groups then add up faster in the caller, as
    /// they come.
    bool groupsBySorting() const;
    /// The statement that gives an existing table that fill factor; empty where the database
    /// has no such option. Pages already written keep their fill.
    QString setFillFactor(const QString &table, int fillFactor) const;
    QString addColumn(const QString &table, const SqlColumn &column) const;
    QString createIndex(const QString &index, const QString &table, const QStringList &columns,
                        bool unique = false) const;
    QString dropTableIfExists(const QString &table) const;

    /// Canonical stored text of a date/time on SQLite.
    static QString canonicalDateText(const QDateTime &dateTime);
    /// Parses the stored text forms of a date ("yyyy-MM-dd HH:mm:ss", ISO, "yyyy-MM-dd") and the
    /// day-first form users type ("dd/mm/yyyy [HH:mm[:ss]]"). Invalid when it is none of them.
    static QDateTime parseDateText(const QString &text);

private:
    const SqlDialectBehaviour &m_b;
};
