#pragma once

#include "GridColumn.h"
#include "RecordsetModel.h"
#include "platform/data/Recordset.h"

#include <QTableView>
#include <functional>

class GridDelegate;
class QKeyEvent;

/// The program's data grid: a table over a recordset (RecordsetModel) whose current row is the
/// recordset's current row, both ways. Columns are described by GridColumn; unbound columns and row
/// styles come from callbacks; the user's moves to another row or column can be refused before they
/// happen. Key presses are offered to the owning window first (keyPressed); Enter and a double click
/// activate the row. Rows are numbered by bookmark in the vertical header.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    using FetchCallback = RecordsetModel::FetchCallback;
    using RowStyleCallback = RecordsetModel::RowStyleCallback;
    /// Asked before the user moves to another row; false keeps the current cell.
    using BeforeRowChange = std::function<bool(int fromBookmark, int toBookmark)>;
    /// Asked before the user moves to another column of the same row; false keeps the current cell.
    using BeforeColumnChange = std::function<bool(int fromColumn, int toColumn)>;
    /// A value the user typed was refused (see RecordsetModel::ValueRefused); answer true when the
    /// window told the user itself, false to let the grid show the error's text.
    using DataErrorCallback = std::function<bool(int column, const Error &error)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    /// Columns in grid order; an empty list shows every field of the recordset.
    void setColumns(const QList<GridColumn> &columns);
    QList<GridColumn> columns() const;
    const GridColumn &column(int index) const;
    /// Changes one column while the grid is shown (caption, width, locked, visible, ...).
    void setColumn(int index, const GridColumn &column);
    int columnCount() const;

    /// The grid's data source; nullptr shows nothing. The grid then stands on the recordset's row.
    void setRecordset(RecordsetPtr recordset);
    RecordsetPtr recordset() const;
    RecordsetModel *recordsetModel() const { return m_model; }

    void setFetchCallback(FetchCallback callback);
    void setRowStyleCallback(RowStyleCallback callback);
    void setBeforeRowChange(BeforeRowChange callback);
    void setBeforeColumnChange(BeforeColumnChange callback);
    void setDataErrorCallback(DataErrorCallback callback);

    void setAllowUpdate(bool allow);
    bool allowUpdate() const;
    /// Shows an empty last line; a value typed there adds a row to the recordset.
    void setAllowAddNew(bool allow);
    bool allowAddNew() const;
    /// The Delete key deletes the selected rows from the recordset.
    void setAllowDelete(bool allow);
    bool allowDelete() const { return m_allowDelete; }

    /// Writes the cell being edited into the recordset and closes its editor. False when the value
    /// was refused (the data error has been reported); true when nothing was being edited.
    bool commitPendingEdit();
    bool isEditing() const;

    int currentColumn() const;
    /// Makes the column current (on the current row, or on the row the grid next stands on).
    void setCurrentColumn(int column);
    /// Short names of currentColumn() / setCurrentColumn() and of the current row (0-based, -1 none).
    int col() const { return currentColumn(); }
    void setCol(int column) { setCurrentColumn(column); }
    int row() const;
    /// Bookmark of the current row, 0 when there is none (or on the new-row line).
    int currentBookmark() const;
    /// Value of a column in the current row as the grid holds it: the text being typed when that
    /// cell is being edited (read as the field would store it), else the stored value.
    QVariant columnValue(int column) const;
    /// Text shown in a cell (Unicode), by row and column.
    QString cellText(int row, int column) const;
    /// Bookmarks of the selected rows, in grid order.
    QList<int> selectedBookmarks() const;
    /// Reads every cell again (unbound columns and row styles included).
    void refresh();
    using QTableView::edit;
    /// Does nothing: typing into a cell that cannot be edited does not jump to another row (the
    /// windows have their own find boxes, and a jump would move the recordset unasked).
    void keyboardSearch(const QString &search) override;

    /// Keeps the first count columns in view on the left while the others scroll sideways
    /// (0: no fixed part). Clicks on the fixed part act on the grid itself.
    void setFixedColumns(int count);
    int fixedColumns() const { return m_fixedCount; }
    /// The part that holds the current cell: 0 the fixed left part, 1 the scrolling part.
    int currentPart() const;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    /// Offered every key press first (also while a cell is being edited); a receiver that accepts
    /// the event keeps it from the grid.
    void keyPressed(QKeyEvent *event);
    /// The user changed data: an edited cell, a row added on the new-row line or deleted by the
    /// Delete key.
    void changed();
    /// The user's value went into a cell.
    void cellEdited(int bookmark, int column);
    /// A row was added on the new-row line; the recordset stands on it.
    void rowAdded(int bookmark);
    /// The current cell moved (to another row or within the row), by the user or from code.
    void afterRowColumnChange(int previousBookmark, int previousColumn);
    /// Enter or a double click on a row.
    void rowActivated(int bookmark);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class GuardedSelection;
    friend class GuardedSelection;

    bool offerKey(QKeyEvent *event);
    bool mayMoveTo(const QModelIndex &target);
    void followRecordset();
    void moveCurrentTo(const QModelIndex &target);
    void applyColumnLayout();
    // The given width, or more where the column's caption needs it.
    int fittedWidth(int index, int width) const;
    void deleteSelectedRows();
    void onDataError(int row, int column, const Error &error);
    void layOutFixedPart();
    int fixedWidth() const;

    RecordsetModel *m_model = nullptr;
    GridDelegate *m_delegate = nullptr;
    GuardedSelection *m_selection = nullptr;
    BeforeRowChange m_beforeRowChange;
    BeforeColumnChange m_beforeColumnChange;
    DataErrorCallback m_dataError;
    bool m_allowDelete = false;
    int m_currentColumn = 0;
    int m_syncing = 0;
    QPersistentModelIndex m_scrollTarget;
    bool m_scrollQueued = false;
    QPersistentModelIndex m_approved;
    bool m_pressRefused = false;
    bool m_commitRefused = false;
    int m_lastBookmark = 0;
    int m_lastColumn = -1;
    QList<int> m_savedWidths;
    bool m_relayout = false;
    QTableView *m_fixed = nullptr;
    int m_fixedCount = 0;
};
