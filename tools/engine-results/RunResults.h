#pragma once

#include "platform/data/SqlDialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class Connection;

/// What a settlement run left in the database for a dossier, as canonical text: the same text on
/// SQLite and on PostgreSQL, and from two runs that leave the same results, whatever row keys they
/// were given and whatever order the database hands the rows back in. Two dumps are compared with
/// plain `diff`.
///
/// The dump holds, per table the engine fills, every row of the dossier's enterprise (and of its
/// dossier number where the table has LAN_TL), all columns in schema order except the table's own
/// generated key (the identity column); foreign keys and STT row numbers stay. The declarations
/// are dumped with their customs key, kind and settlement letter THANH_LY only, the dossier row
/// with its run states only, the first engine's norm marks whole.
///
/// Canonical rules, by each column's type in the schema:
/// - Null is NULL.
/// - Whole numbers are written plainly.
/// - Floating-point numbers below 1e-9 in size are 0 (the noise of a difference that should be
///   none). Others are first rounded to 12 significant digits, which takes the noise of float
///   arithmetic off (a sum of quantities with 4 decimals comes out as its decimal value, whatever
///   order the database added them in), then that decimal is rounded half away from zero to 10
///   significant digits and written as printf's %.10g writes it (1234.5, 1e-05,
///   1.23456789e+10).
/// - Dates are yyyy-MM-dd, followed by " HH:mm:ss" (and ".zzz") only when the time is not
///   midnight.
/// - Texts are as stored (TCVN3 characters unchanged), with \ | and the line breaks and tabs
///   escaped as \\ \| \n \r \t, and a text that reads NULL written \NULL.
/// - A stored value that does not fit its column's type (SQLite keeps what it is given) is
///   written as ? and its text.
///
/// A table's rows are sorted by their text; a table with an STT column is sorted by STT first,
/// so its rows read in the order the run numbered them.
class RunResults
{
public:
    struct Table
    {
        QString name;
        QStringList columns;
        QStringList rows; ///< canonical, in canonical order

        /// "NAME: N rows: COL|COL|...", the line that opens the table in the dump.
        QString header() const;
    };

    /// Reads what the run of engine 1 or 2 left for dossier `dossierKey` (a _DLanThanhLyID).
    /// nullopt with the reason in `error` when a table cannot be read or there is no such dossier.
    static std::optional<RunResults> read(Connection &connection, int engine, qint32 dossierKey,
                                          QString *error);

    /// The names of the tables engine 1 or 2 is dumped by, in dump order.
    static QStringList tableNames(int engine);

    const QList<Table> &tables() const { return m_tables; }
    /// The table of that name; nullptr when the dump has none.
    const Table *table(const QString &name) const;
    qsizetype rowCount() const;

    /// The whole dump: each table's header line, then its rows, one a line.
    QString text() const;
    /// Writes text() to the file at `path` in UTF-8; false with the reason in `error`.
    bool save(const QString &path, QString *error) const;

    /// Where two dumps first differ, "table T, row N: ... / ..." (or the tables they hold); empty
    /// when they are the same.
    static QString firstDifference(const RunResults &a, const RunResults &b);

    /// The canonical text of a value read from a column of type `type`.
    static QString valueText(const QVariant &value, SqlType type);

private:
    QList<Table> m_tables;
};
