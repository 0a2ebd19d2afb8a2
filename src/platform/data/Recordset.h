#pragma once

#include "platform/core/Error.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class Connection;
class Recordset;
class RecordsetData;

using RecordsetPtr = std::shared_ptr<Recordset>;

/// Client-side rows of a query, edited in place and written back in one batch.
///
/// Every row carries a bookmark: rows as loaded get 1, 2, 3 ... in load order, added rows
/// continue above the highest number given, and deletions leave gaps. Adds, edits and deletes
/// stay pending until updateBatch(), which writes them to the base table by its key in one
/// transaction and fails with ErrorNumber::UpdateConflict when a row was changed by someone
/// else since it was read. Added rows are read back whole once written (key, defaults). Clones share rows and
/// pending changes but keep their own cursor, filter and sort. Field names are matched without regard to
/// case. Operations that cannot be done (no current row, unknown field, closed recordset, database refusal)
/// raise Error.
class Recordset : public QObject
{
    Q_OBJECT

public:
    enum class State { Closed, Open };
    enum RowStatus { Unmodified = 0, New = 1, Modified = 2, Deleted = 4 };
    enum class SearchDirection { Forward, Backward };
    /// absolutePosition() when there is no current row.
    static constexpr int PosUnknown = -1;
    static constexpr int PosBOF = -2;
    static constexpr int PosEOF = -3;

    Recordset();
    ~Recordset() override;

    /// Opens a recordset on the connection; raises Error when the query fails.
    static RecordsetPtr open(Connection &connection, const QString &sql, const QVariantList &params = {});
    void openQuery(Connection &connection, const QString &sql, const QVariantList &params = {});
    void close();
    State state() const;
    bool isOpen() const { return state() == State::Open; }
    /// Runs the query again: pending changes are dropped, the cursor goes to the first row.
    void requery();
    /// Shares rows and pending changes; own cursor (on the first row), no filter, no sort.
    RecordsetPtr clone() const;
    QString source() const;
    Connection *connection() const;

    /// The table written by updateBatch(): by default the first table after FROM; its key is
    /// its primary key (or the given columns).
    QString baseTable() const;
    void setBaseTable(const QString &table, const QStringList &keyColumns = {});
    /// Makes the rows a working list that is never written back (a view grouped or joined for
    /// a window to navigate by): every field may be set, and updateBatch() refuses.
    void setWorkingList();
    bool isWorkingList() const;
    QStringList keyColumns() const;

    // Fields
    int fieldCount() const;
    QString fieldName(int index) const;
    /// -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    QMetaType fieldType(int index) const;
    /// The most characters a text field takes (its column's declared length); 0 for no limit.
    int fieldSize(int index) const;
    /// False for a field that is no column of the base table (a joined table's column, an
    /// expression): setValue refuses it, as updateBatch could not write it.
    bool isUpdatable(int index) const;

    // Navigation over this recordset's view (filter and sort applied, deleted rows left out)
    bool eof() const;
    bool bof() const;
    int recordCount() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows);
    /// 1-based position in the view, or PosBOF / PosEOF / PosUnknown.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    int bookmark() const;
    void setBookmark(int bookmark);
    /// True when the row of that bookmark is in this recordset's view (setBookmark would take it).
    bool hasBookmark(int bookmark) const;
    /// Bookmark of the row at a 1-based view position, 0 when out of range.
    int bookmarkAt(int position) const;
    /// 1-based view position of a bookmark, 0 when it is not in the view.
    int positionOf(int bookmark) const;

    // Values of the current row
    QVariant value(const QString &field) const;
    QVariant value(int index) const;
    bool isNull(const QString &field) const;
    void setValue(const QString &field, const QVariant &value);
    void setValue(int index, const QVariant &value);
    void appendChunk(const QString &field, const QByteArray &chunk);
    /// Values of any row by bookmark, without moving the cursor (for grids).
    QVariant valueAt(int bookmark, int index) const;
    void setValueAt(int bookmark, int index, const QVariant &value);
    /// The value a field had when the row was read (Null for added rows).
    QVariant originalValue(const QString &field) const;

    // Editing
    void addNew();
    void addNew(const QStringList &fields, const QVariantList &values);
    /// Deletes the current row (pending until updateBatch); the cursor stays on the gap,
    /// so callers move next or previous afterwards.
    void deleteCurrent();
    int rowStatus() const;
    int rowStatusAt(int bookmark) const;
    bool hasPendingChanges() const;
    void updateBatch();
    void cancelBatch();

    // Find, filter, sort
    /// Criteria "col='x'", "col=n", "col LIKE 'x%'", "col LIKE '%x%'" (also <>, <, >, <=, >=,
    /// #dd/mm/yyyy# dates and Null); strings compare without regard to case. Searches from the
    /// current row, or from the start bookmark, after skipping `skip` rows. On no match the
    /// cursor is at EOF (forward) or BOF (backward) and the answer is false.
    bool find(const QString &criteria, int skip = 0, SearchDirection direction = SearchDirection::Forward,
              int startBookmark = 0);
    /// The same criteria joined by AND / OR with parentheses; empty removes the filter.
    void setFilter(const QString &criteria);
    QString filter() const;
    /// "col [ASC|DESC], ..."; empty restores load order.
    void setSort(const QString &sort);
    QString sort() const;

signals:
    // Each signal comes after the change: the view already shows it when a slot runs.
    /// The cursor moved to another row (0 at EOF/BOF, and on the gap a deleted row left).
    void currentChanged(int bookmark);
    /// The view was rebuilt (open, requery, filter, sort, cancelBatch, close): positions are new.
    /// Requery and cancelBatch rebuild the views of every recordset sharing the rows.
    void viewReset();
    /// A row entered the view at a 1-based position.
    void rowInserted(int position);
    /// A row left the view from a 1-based position.
    void rowRemoved(int position);
    /// A value of a row changed (through this recordset or a clone).
    void valueChanged(int bookmark, int index);

private:
    friend class RecordsetData;
    explicit Recordset(std::shared_ptr<RecordsetData> data);
    struct View;
    enum class At { Row, Gap, Bof, Eof };

    void requireOpen() const;
    int currentBookmark() const;
    int fieldOf(const QString &name) const;
    void checkField(int index) const;
    void checkLive(int bookmark) const;
    int indexOf(int bookmark) const;
    int bookmarkOrZero() const;
    void setCursor(At at, int index);
    void rebuildView();
    void resetView(int keepBookmark);
    void rowAdded(int bookmark, bool here);
    void rowDeleted(int bookmark);
    void notifyValue(int bookmark, int index);

    std::shared_ptr<RecordsetData> d;
    std::unique_ptr<View> v;
};
