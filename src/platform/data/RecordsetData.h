#pragma once

#include "RecordsetCriteria.h"

#include <QBitArray>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <limits>
#include <unordered_map>
#include <vector>

class Connection;
class Recordset;

/// The rows a recordset and its clones share: values, row states, pending changes and the
/// query they came from. Rows are addressed by bookmark (1-based, in load order; added rows
/// continue the numbering; a row that is gone leaves its number unused until the next load).
class RecordsetData
{
public:
    RecordsetData(Connection &connection, const QString &sql, const QVariantList &params);
    ~RecordsetData();
    RecordsetData(const RecordsetData &) = delete;
    RecordsetData &operator=(const RecordsetData &) = delete;

    /// Runs the query and replaces every row (bookmarks start again at 1). Raises Error when the
    /// query fails; the rows held before are then kept.
    void load();

    Connection &connection() const { return *m_connection; }
    QString sql() const { return m_sql; }

    // Fields
    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int index) const { return m_names.value(index); }
    QMetaType fieldType(int index) const { return m_fields.types.value(index); }
    /// The most characters a text field takes (its column's declared length); 0 for no limit.
    int fieldSize(int index) const { return m_sizes.value(index); }
    /// False for a field that is no column of the base table (a joined table's column, an
    /// expression): updateBatch could not write it, so setValue refuses it. True for every field
    /// while no base table is known (updateBatch then refuses the whole batch).
    bool isUpdatable(int field);
    /// Case-insensitive; -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    const RecordsetFieldLookup &fields() const { return m_fields; }

    // Rows
    /// Highest bookmark given so far.
    int lastBookmark() const { return int(m_status.size()); }
    /// True when the row exists and is not deleted (pending or written).
    bool isLive(int bookmark) const
    {
        return bookmark >= 1 && bookmark <= lastBookmark() && !(m_status[bookmark - 1] & (Gone | DeletedBit));
    }
    int status(int bookmark) const;
    const QVariant *row(int bookmark) const { return const_cast<RecordsetData *>(this)->rowData(bookmark); }
    const QVariant &value(int bookmark, int field) const { return row(bookmark)[field]; }
    /// Converts the value to the field's type and marks the row changed. Raises Error
    /// (InvalidArgument) when the value does not fit the field.
    void setValue(int bookmark, int field, const QVariant &value);
    void appendChunk(int bookmark, int field, const QByteArray &chunk);
    QVariant originalValue(int bookmark, int field) const;
    /// Appends a New row and gives its bookmark.
    int addRow();
    /// Marks the row Deleted; a New row is dropped at once.
    void deleteRow(int bookmark);
    bool hasPendingChanges() const { return m_pending > 0; }
    /// Drops every pending change: New rows go, Deleted rows come back, values are restored.
    void cancelChanges();

    // Writing back
    QString baseTable();
    void setBaseTable(const QString &table, const QStringList &keyColumns);
    void setWorkingList() { m_workingList = true; }
    bool isWorkingList() const { return m_workingList; }
    QStringList keyColumns();
    struct WriteResult
    {
        // Fields of New rows that the database filled or changed (key, defaults), as read back.
        std::vector<std::pair<int, int>> readBack; // bookmark, field
    };
    /// Writes every pending change in one transaction (or the caller's); raises Error and
    /// leaves every row pending when anything fails.
    WriteResult writeBatch();

    // Recordsets that share these rows
    void attach(Recordset *member) { m_members.push_back(member); }
    void detach(Recordset *member);
    std::vector<Recordset *> members() const { return m_members; }

private:
    enum : quint8 { NewBit = 1, ModifiedBit = 2, DeletedBit = 4, Gone = 0x80 };
    struct Change
    {
        QVariantList original; // empty for New rows
        QBitArray changed;     // fields set since the row was read
    };
    struct Statement;
    struct BatchWrite;

    // Rows are kept in blocks so that loading never moves the values already read.
    static constexpr size_t kBlockRows = 1024;
    using Block = std::vector<QVariant>;
    QVariant *rowData(int bookmark)
    {
        const size_t r = size_t(bookmark - 1);
        return m_blocks[r / kBlockRows].data() + (r % kBlockRows) * size_t(m_names.size());
    }
    void clearRow(int bookmark);
    QVariant fitValue(int field, const QVariant &value) const;
    Change &changeOf(int bookmark);
    void setStatus(int bookmark, quint8 status);
    void resolveTable();
    // What a number field's column takes, by its declared type: a whole-number range, or the
    // precision and scale of a decimal (0: any).
    struct NumberRange
    {
        qint64 low = std::numeric_limits<qint64>::min();
        qint64 high = std::numeric_limits<qint64>::max();
        int precision = 0;
        int scale = 0;
    };
    static NumberRange rangeOf(const QString &declared);
    QVariantList originalRow(int bookmark) const;

    Connection *m_connection;
    QString m_sql;
    QVariantList m_params;

    QStringList m_names;
    QStringList m_tableNames; // table each field comes from, when the driver tells
    QList<int> m_sizes;       // declared text length of each field, 0 for none
    QHash<QString, int> m_index;
    RecordsetFieldLookup m_fields;

    std::vector<Block> m_blocks;  // kBlockRows rows each, fieldCount() values per row
    std::vector<quint8> m_status; // per bookmark
    std::unordered_map<int, Change> m_changes;
    int m_pending = 0; // rows with a pending change

    bool m_tableResolved = false;
    bool m_resolveTried = false; // looked for and not found: a batch looks again
    QString m_baseTable;
    QStringList m_keyColumns;
    bool m_keyGiven = false;
    bool m_workingList = false; // never written back
    std::vector<QString> m_baseColumn; // per field: its column in the base table, or empty
    std::vector<int> m_keyFields;      // field index of each key column (-1 when not selected)
    std::vector<NumberRange> m_ranges; // per field, from its base-table column

    std::vector<Recordset *> m_members;
};
