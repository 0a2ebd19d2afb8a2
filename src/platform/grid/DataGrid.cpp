#include "DataGrid.h"

#include "GridDelegate.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QtDebug>
#include <algorithm>
#include <memory>

// Asks the grid before the current cell changes, so a user's move can be refused before anything
// has moved; moves made from code (while the grid follows its recordset) pass unasked.
class DataGrid::GuardedSelection : public QItemSelectionModel
{
public:
    GuardedSelection(QAbstractItemModel *model, DataGrid *grid)
        : QItemSelectionModel(model, grid)
        , m_grid(grid)
    {}

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index != currentIndex() && !m_grid->mayMoveTo(index)) {
            return;
        }
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    DataGrid *m_grid;
};

namespace {

// Counts nested moves that the grid makes itself, so they are neither asked about nor mirrored back.
struct SyncGuard
{
    explicit SyncGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~SyncGuard() { --m_depth; }
    SyncGuard(const SyncGuard &) = delete;
    SyncGuard &operator=(const SyncGuard &) = delete;
    int &m_depth;
};

// The row numbers. Qt measures the numbers of the first and last hundred rows again, laying out
// each text, whenever a row comes or goes and the view is then asked where a cell is: adding rows
// one by one to a large grid (a workbook import) spent most of its time there. Each number's size
// is measured once, as Qt measures it; anything but a plain text is measured by Qt each time.
class RowNumberHeader : public QHeaderView
{
public:
    explicit RowNumberHeader(QWidget *parent)
        : QHeaderView(Qt::Vertical, parent)
    {
        // as the table view makes its own
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QAbstractItemModel *m = model();
        if (!m) {
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        }
        for (const int role : {int(Qt::SizeHintRole), int(Qt::FontRole), int(Qt::DecorationRole)}) {
            if (m->headerData(logicalIndex, Qt::Vertical, role).isValid()) {
                return QHeaderView::sectionSizeFromContents(logicalIndex);
            }
        }
        QHash<QString, QSize> &sizes = isSortIndicatorShown() ? m_sortedSizes : m_sizes;
        const QString text = m->headerData(logicalIndex, Qt::Vertical, Qt::DisplayRole).toString();
        const auto found = sizes.constFind(text);
        if (found != sizes.constEnd()) {
            return *found;
        }
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        sizes.insert(text, size);
        return size;
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_sizes.clear();
            m_sortedSizes.clear();
        }
        QHeaderView::changeEvent(event);
    }

private:
    mutable QHash<QString, QSize> m_sizes;
    mutable QHash<QString, QSize> m_sortedSizes;
};

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new RecordsetModel(this))
    , m_delegate(new GridDelegate(this))
{
    setVerticalHeader(new RowNumberHeader(this));
    // Our bookkeeping must see row changes before the selection model moves the current index,
    // so the "about to" connections come before the model is set; the "done" ones after, so the
    // view has finished its own work (a reset clears the current cell and the column widths).
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        ++m_syncing;
        m_savedWidths.clear();
        for (int i = 0; i < m_model->columnCount(); ++i) {
            m_savedWidths.append(isColumnHidden(i) ? -1 : columnWidth(i));
        }
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { ++m_syncing; });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { ++m_syncing; });
    connect(m_model, &RecordsetModel::edited, this, [this](int bookmark, int column) {
        emit cellEdited(bookmark, column);
        emit changed();
    });
    connect(m_model, &RecordsetModel::rowAdded, this, &DataGrid::rowAdded);
    connect(m_model, &RecordsetModel::dataError, this, &DataGrid::onDataError);

    setModel(m_model);
    QItemSelectionModel *plain = selectionModel();
    m_selection = new GuardedSelection(m_model, this);
    setSelectionModel(m_selection);
    delete plain;
    setItemDelegate(m_delegate);

    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        --m_syncing;
        if (!m_relayout && m_savedWidths.size() == m_model->columnCount()) {
            for (int i = 0; i < m_savedWidths.size(); ++i) {
                setColumnHidden(i, m_savedWidths.at(i) < 0);
                if (m_savedWidths.at(i) >= 0) {
                    setColumnWidth(i, m_savedWidths.at(i));
                }
            }
        } else {
            applyColumnLayout();
        }
        m_relayout = false;
        followRecordset();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        --m_syncing;
        followRecordset();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        --m_syncing;
        followRecordset();
    });

    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    // one fixed height for every row: the view never measures rows, so large recordsets show at once
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
}

DataGrid::~DataGrid()
{
    // the recordset may outlive the grid: stop listening before the model goes
    if (const RecordsetPtr rs = m_model->recordset()) {
        disconnect(rs.get(), nullptr, this, nullptr);
    }
}

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    m_relayout = true;
    m_model->setColumns(columns);
}

QList<GridColumn> DataGrid::columns() const
{
    return m_model->columns();
}

const GridColumn &DataGrid::column(int index) const
{
    return m_model->column(index);
}

void DataGrid::setColumn(int index, const GridColumn &column)
{
    if (index < 0 || index >= m_model->columnCount()) {
        return;
    }
    const GridColumn before = m_model->column(index);
    m_model->setColumn(index, column);
    setColumnHidden(index, !column.visible);
    if (column.width > 0 && column.width != before.width) {
        setColumnWidth(index, fittedWidth(index, column.width));
    }
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

void DataGrid::setRecordset(RecordsetPtr recordset)
{
    if (state() == QAbstractItemView::EditingState) {
        // a new data source replaces what was being typed
        if (QWidget *editor = indexWidget(currentIndex())) {
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
    }
    if (const RecordsetPtr old = m_model->recordset()) {
        disconnect(old.get(), nullptr, this, nullptr);
    }
    m_lastBookmark = 0;
    m_lastColumn = -1;
    m_model->setRecordset(recordset);
    if (recordset) {
        connect(recordset.get(), &Recordset::currentChanged, this, [this] {
            if (m_syncing == 0) {
                followRecordset();
            }
        });
    }
}

RecordsetPtr DataGrid::recordset() const
{
    return m_model->recordset();
}

void DataGrid::setFetchCallback(FetchCallback callback)
{
    m_model->setFetchCallback(std::move(callback));
}

void DataGrid::setRowStyleCallback(RowStyleCallback callback)
{
    m_model->setRowStyleCallback(std::move(callback));
}

void DataGrid::setBeforeRowChange(BeforeRowChange callback)
{
    m_beforeRowChange = std::move(callback);
}

void DataGrid::setBeforeColumnChange(BeforeColumnChange callback)
{
    m_beforeColumnChange = std::move(callback);
}

void DataGrid::setDataErrorCallback(DataErrorCallback callback)
{
    m_dataError = std::move(callback);
}

void DataGrid::setAllowUpdate(bool allow)
{
    m_model->setAllowUpdate(allow);
}

bool DataGrid::allowUpdate() const
{
    return m_model->allowUpdate();
}

void DataGrid::setAllowAddNew(bool allow)
{
    m_model->setAllowAddNew(allow);
}

bool DataGrid::allowAddNew() const
{
    return m_model->allowAddNew();
}

void DataGrid::setAllowDelete(bool allow)
{
    m_allowDelete = allow;
}

bool DataGrid::isEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

bool DataGrid::commitPendingEdit()
{
    if (!isEditing()) {
        return true;
    }
    QWidget *editor = indexWidget(currentIndex());
    if (!editor) {
        return true;
    }
    const QPersistentModelIndex at = currentIndex();
    const QPointer<QWidget> open = editor;
    m_commitRefused = false;
    commitData(editor);
    // a value typed on the new-row line adds a row and moves the grid there, which closes the editor
    if (open && isEditing() && indexWidget(at) == open) {
        closeEditor(open, QAbstractItemDelegate::NoHint);
    }
    return !m_commitRefused;
}

int DataGrid::currentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : m_currentColumn;
}

void DataGrid::setCurrentColumn(int column)
{
    if (column < 0 || column >= m_model->columnCount()) {
        return;
    }
    m_currentColumn = column;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != column) {
        SyncGuard guard(m_syncing);
        moveCurrentTo(m_model->index(current.row(), column));
    }
}

int DataGrid::row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

int DataGrid::currentBookmark() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->bookmarkAt(current.row()) : 0;
}

QVariant DataGrid::columnValue(int column) const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        return {};
    }
    if (isEditing() && current.column() == column) {
        if (const QWidget *editor = indexWidget(current)) {
            if (const auto *combo = qobject_cast<const QComboBox *>(editor)) {
                return combo->currentIndex() >= 0 ? combo->currentData() : QVariant();
            }
            const QString text = GridDelegate::editorText(editor);
            const auto value = m_model->valueFromText(column, text);
            return value ? *value : QVariant(text);
        }
    }
    return m_model->rawValue(current.row(), column);
}

QString DataGrid::cellText(int row, int column) const
{
    return m_model->displayText(row, column);
}

QList<int> DataGrid::selectedBookmarks() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    QList<int> bookmarks;
    for (int r : std::as_const(rows)) {
        if (const int bookmark = m_model->bookmarkAt(r)) {
            bookmarks.append(bookmark);
        }
    }
    return bookmarks;
}

void DataGrid::refresh()
{
    m_model->refresh();
}

void DataGrid::keyboardSearch(const QString &search)
{
    Q_UNUSED(search)
}

bool DataGrid::offerKey(QKeyEvent *event)
{
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted()) {
        return true;
    }
    event->accept();
    return false;
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    m_approved = QPersistentModelIndex();
    if (offerKey(event)) {
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!isEditing()) {
            if (const int bookmark = currentBookmark()) {
                emit rowActivated(bookmark);
            }
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (m_allowDelete && !isEditing() && !selectedBookmarks().isEmpty()) {
            deleteSelectedRows();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    m_approved = QPersistentModelIndex();
    m_pressRefused = false;
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid() && target != currentIndex() && !mayMoveTo(target)) {
        m_pressRefused = true;
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DataGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressRefused) {
        // the press was refused: its release must not tick a check box in the row left alone
        m_pressRefused = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPersistentModelIndex target = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && target.isValid() && target == currentIndex()) {
        if (const int bookmark = m_model->bookmarkAt(target.row())) {
            emit rowActivated(bookmark);
        }
    }
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = QTableView::moveCursor(cursorAction, modifiers);
    if (target.isValid() && target != currentIndex() && !mayMoveTo(target)) {
        return currentIndex();
    }
    return target;
}

bool DataGrid::mayMoveTo(const QModelIndex &target)
{
    if (m_syncing > 0 || !target.isValid()) {
        return true;
    }
    if (m_approved.isValid() && m_approved == target) {
        m_approved = QPersistentModelIndex();
        return true;
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid() || (current.row() == target.row() && current.column() == target.column())) {
        return true;
    }
    bool allowed = true;
    if (current.row() != target.row()) {
        if (m_beforeRowChange) {
            allowed
                = m_beforeRowChange(m_model->bookmarkAt(current.row()), m_model->bookmarkAt(target.row()));
        }
    } else if (m_beforeColumnChange) {
        allowed = m_beforeColumnChange(current.column(), target.column());
    }
    if (allowed) {
        m_approved = target;
    }
    return allowed;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    m_approved = QPersistentModelIndex();
    if (!current.isValid()) {
        return;
    }
    m_currentColumn = current.column();
    const int bookmark = m_model->bookmarkAt(current.row());
    const RecordsetPtr rs = recordset();
    if (m_syncing == 0 && bookmark > 0 && rs && rs->isOpen()) {
        try {
            if (rs->eof() || rs->bof() || rs->bookmark() != bookmark) {
                SyncGuard guard(m_syncing);
                rs->setBookmark(bookmark);
            }
        } catch (const Error &e) {
            qWarning() << "grid: cannot move the recordset to bookmark" << bookmark << e.description();
        }
    }
    if (bookmark != m_lastBookmark || current.column() != m_lastColumn) {
        const int previousBookmark = m_lastBookmark;
        const int previousColumn = m_lastColumn;
        m_lastBookmark = bookmark;
        m_lastColumn = current.column();
        emit afterRowColumnChange(previousBookmark, previousColumn);
    }
}

bool DataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool started = QTableView::edit(index, trigger, event);
    if (started && isEditing()) {
        // keys typed into the editor are offered to the window first, as the grid's own are
        if (QWidget *editor = indexWidget(index)) {
            editor->installEventFilter(this);
        }
    }
    return started;
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (m_fixed && watched == m_fixed->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: {
            // The fixed part covers the grid's own first columns once they are back in place.
            if (event->type() != QEvent::Wheel) {
                horizontalScrollBar()->setValue(0);
            }
            std::unique_ptr<QEvent> copy(event->clone());
            QCoreApplication::sendEvent(viewport(), copy.get());
            return true;
        }
        default:
            break;
        }
    }
    if (event->type() == QEvent::KeyPress && isEditing() && watched == indexWidget(currentIndex())) {
        if (offerKey(static_cast<QKeyEvent *>(event))) {
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::followRecordset()
{
    const RecordsetPtr rs = recordset();
    if (m_syncing > 0 || !rs || !rs->isOpen()) {
        return;
    }
    int bookmark = 0;
    try {
        if (!rs->eof() && !rs->bof()) {
            bookmark = rs->bookmark();
        }
    } catch (const Error &) {
        bookmark = 0; // standing on a deleted row: no current row until the program moves on
    }
    SyncGuard guard(m_syncing);
    const int row = m_model->rowOf(bookmark);
    if (row < 0) {
        if (currentIndex().isValid()) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        return;
    }
    const int column = std::clamp(m_currentColumn, 0, std::max(0, m_model->columnCount() - 1));
    const QModelIndex target = m_model->index(row, column);
    if (target != currentIndex()) {
        moveCurrentTo(target);
    }
    // Appending many rows at once moves the current row each time: scroll once, when the
    // program comes back to the event loop.
    m_scrollTarget = target;
    if (!m_scrollQueued) {
        m_scrollQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_scrollQueued = false;
            if (m_scrollTarget.isValid()) {
                scrollTo(m_scrollTarget);
            }
        });
    }
}

void DataGrid::moveCurrentTo(const QModelIndex &target)
{
    // a selection of several rows survives moves made from code (the program walks it)
    const bool keepSelection = selectionModel()->selectedRows().size() > 1;
    selectionModel()->setCurrentIndex(target, keepSelection ? QItemSelectionModel::NoUpdate
                                                            : QItemSelectionModel::ClearAndSelect);
}

void DataGrid::setFixedColumns(int count)
{
    m_fixedCount = std::max(0, count);
    if (m_fixedCount == 0) {
        delete m_fixed;
        m_fixed = nullptr;
        return;
    }
    if (!m_fixed) {
        // A second view over the same model and selection, laid over the left edge. It never
        // takes the focus or edits: a click on it goes to the grid underneath once the grid has
        // scrolled back, so every guard of the grid applies.
        m_fixed = new QTableView(this);
        m_fixed->setObjectName(QStringLiteral("fixedPart"));
        m_fixed->setModel(m_model);
        m_fixed->setSelectionModel(m_selection);
        // A delegate of its own: the grid's would send each editor's commit and close to both
        // views, and this one has no editor of its own.
        m_fixed->setItemDelegate(new GridDelegate(m_fixed));
        m_fixed->setFocusPolicy(Qt::NoFocus);
        m_fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_fixed->setWordWrap(false);
        m_fixed->verticalHeader()->hide();
        m_fixed->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_fixed->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        m_fixed->horizontalHeader()->setSectionsMovable(false);
        m_fixed->horizontalHeader()->setHighlightSections(false);
        m_fixed->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
        m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixed->setVerticalScrollMode(verticalScrollMode());
        m_fixed->setFrameShape(QFrame::NoFrame);
        m_fixed->viewport()->installEventFilter(this);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_fixed->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int index, int, int size) {
            if (m_fixed && index < m_fixedCount) {
                m_fixed->setColumnWidth(index, size);
                layOutFixedPart();
            }
        });
        connect(horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { layOutFixedPart(); });
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { layOutFixedPart(); });
    }
    // sideways scrolling by pixels, so the scrolling part is never hidden under the fixed part
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layOutFixedPart();
}

int DataGrid::currentPart() const
{
    return m_fixedCount > 0 && currentColumn() < m_fixedCount ? 0 : 1;
}

int DataGrid::fixedWidth() const
{
    int width = 0;
    for (int i = 0; i < std::min(m_fixedCount, m_model->columnCount()); ++i) {
        if (!isColumnHidden(i)) {
            width += columnWidth(i);
        }
    }
    return width;
}

void DataGrid::layOutFixedPart()
{
    if (!m_fixed) {
        return;
    }
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const bool shown = i < m_fixedCount && !isColumnHidden(i);
        m_fixed->setColumnHidden(i, !shown);
        if (shown) {
            m_fixed->setColumnWidth(i, columnWidth(i));
        }
    }
    m_fixed->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const int frame = frameWidth();
    m_fixed->setGeometry(frame + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0), frame,
                         fixedWidth(), viewport()->height() + horizontalHeader()->height());
    m_fixed->verticalScrollBar()->setValue(verticalScrollBar()->value());
    // Without sideways scrolling the fixed columns stand in their own place, where the grid edits them.
    m_fixed->setVisible(horizontalScrollBar()->value() > 0 && fixedWidth() > 0);
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    layOutFixedPart();
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (m_fixed && dx != 0) {
        layOutFixedPart();
    }
}

void DataGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!m_fixed || !index.isValid()) {
        return;
    }
    QScrollBar *bar = horizontalScrollBar();
    if (index.column() < m_fixedCount) {
        bar->setValue(0);
    } else if (const int hidden = fixedWidth() - columnViewportPosition(index.column()); hidden > 0) {
        bar->setValue(bar->value() - hidden);
    }
}

void DataGrid::applyColumnLayout()
{
    for (int i = 0; i < m_model->columnCount(); ++i) {
        const GridColumn &c = m_model->column(i);
        setColumnHidden(i, !c.visible);
        if (c.width > 0) {
            setColumnWidth(i, fittedWidth(i, c.width));
        }
    }
}

int DataGrid::fittedWidth(int index, int width) const
{
    // The layouts give widths for their own font; a caption is never cut, whatever font shows it.
    return std::max(width, horizontalHeader()->sectionSizeHint(index));
}

void DataGrid::deleteSelectedRows()
{
    const RecordsetPtr rs = recordset();
    const QList<int> bookmarks = selectedBookmarks();
    if (!rs || !rs->isOpen() || bookmarks.isEmpty()) {
        return;
    }
    try {
        for (int bookmark : bookmarks) {
            rs->setBookmark(bookmark);
            rs->deleteCurrent();
        }
        // the cursor stands on the gap: go on to the next row, or the last one at the end
        rs->moveNext();
        if (rs->eof() && rs->recordCount() > 0) {
            rs->moveLast();
        }
    } catch (const Error &e) {
        Dialogs::messageBox(e.description(), MsgStyle::Critical, QStringLiteral("Th«ng b¸o"));
    }
    clearSelection();
    emit changed();
}

void DataGrid::onDataError(int row, int column, const Error &error)
{
    Q_UNUSED(row)
    m_commitRefused = true;
    if (m_dataError && m_dataError(column, error)) {
        return;
    }
    Dialogs::messageBox(error.description(), MsgStyle::Exclamation, QStringLiteral("Th«ng b¸o"));
}
