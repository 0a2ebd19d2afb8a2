#pragma once

#include "platform/core/Error.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;
class Recordset;

/// A save refused because another workstation changed or deleted the row since this one read it;
/// nothing was written. Its number is UpdateConflict, as the recordsets' own refusal of a row
/// changed since it was read; its description names the table and key in English for the log.
class StaleRow : public Error
{
public:
    enum class Kind { Changed, Deleted };

    StaleRow(Kind kind, const QString &table, const QString &key);

    Kind kind() const { return m_kind; }

    /// What the clerk is told (TCVN3) of a save refused so, this refusal's or a recordset's
    /// UpdateConflict: that another workstation changed (or deleted) the data, that nothing was
    /// written and that what was typed is still there to be typed again after reopening. Empty
    /// for any other error.
    static QString refusalText(const Error &error);

private:
    Kind m_kind;
};

/// Stored rows as a window read them (a declaration's header, a norm's lines), kept so that its
/// save can tell, inside its own transaction, whether another workstation changed, added or
/// deleted any of them since: the save then refuses (StaleRow) instead of writing the window's old
/// values over the other's.
class RowsAsRead
{
public:
    /// Which rows and columns: the rows of `table` whose `where` columns hold `values`, in the
    /// order of `order` (columns that tell them apart; empty for a single row).
    struct Selection
    {
        QString table;
        QStringList where;
        QVariantList values;
        QStringList columns;
        QString order;
    };

    RowsAsRead() = default;

    /// The rows of `rows` as loaded, a query of the selection's rows in its order that holds its
    /// columns (its own cursor is left alone).
    static RowsAsRead of(const Recordset &rows, const Selection &selection);
    /// The selection's rows as stored now; raises Error when the read fails.
    static RowsAsRead read(Connection &connection, const Selection &selection);

    bool isTaken() const { return !m_selection.table.isEmpty(); }
    /// Whether these are the rows of that selection's values (the declaration's key, say).
    bool isOf(const QVariantList &values) const;

    /// Inside the save's transaction: reads the rows again and holds them to the end of the
    /// transaction (FOR UPDATE on PostgreSQL; SQLite's transaction holds the write lock from its
    /// start), and raises StaleRow when they differ from what was read: Deleted when rows were
    /// read and none is left, Changed otherwise. A failed read (the lock time-out among them)
    /// raises the connection's Error. Nothing when nothing was taken.
    void check(Connection &connection) const;
    /// After the program itself stored `columns` of these rows (a number the reply carried): takes
    /// their stored values as read, the others staying as the window read them, so the window's
    /// next save is not refused over its own write. Raises Error when the read fails.
    void takeStored(Connection &connection, const QStringList &columns);

private:
    Selection m_selection;
    QList<QVariantList> m_rows;
};
