#include "ComboList.h"

#include "platform/widgets/VnText.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Each cell keeps its TCVN3 text beside the Unicode it shows, so reading it back is exact.
constexpr int Tcvn3Role = Qt::UserRole + 1;
constexpr int DatumRole = Qt::UserRole + 2;

} // namespace

ComboList::ComboList(QWidget *parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(0, 1, this))
{
    setModel(m_model);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            emit clicked();
        }
    });
    connect(this, &QComboBox::currentTextChanged, this, &ComboList::changed);
}

void ComboList::clearRows()
{
    m_model->removeRows(0, m_model->rowCount());
}

int ComboList::addRow(const QStringList &columns, const QVariant &datum)
{
    useColumns(int(columns.size()));
    QList<QStandardItem *> items;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QString text = column < columns.size() ? columns.at(column) : QString();
        auto *item = new QStandardItem(VnText::toScreen(text));
        item->setData(text, Tcvn3Role);
        item->setEditable(false);
        items.append(item);
    }
    items.first()->setData(datum, DatumRole);

    // The combo box chooses the first row added to an empty list by itself; the program's lists
    // start with no row chosen, and filling them is no change.
    const int before = currentIndex();
    const QString typed = currentText();
    const QSignalBlocker blocker(this);
    m_model->appendRow(items);
    if (currentIndex() != before) {
        setCurrentIndex(before);
        if (isEditable()) {
            setEditText(typed);
        }
    }
    return m_model->rowCount() - 1;
}

int ComboList::addRow(const QString &text, const QVariant &datum)
{
    return addRow(QStringList{text}, datum);
}

int ComboList::columnCount() const
{
    return m_model->columnCount();
}

void ComboList::setShownColumn(int column)
{
    useColumns(column + 1);
    setModelColumn(column);
}

QVariant ComboList::boundValue() const
{
    return boundValueAt(currentIndex());
}

bool ComboList::setBoundValue(const QVariant &value)
{
    const int row = findBoundValue(value);
    setCurrentIndex(row);
    return row >= 0;
}

int ComboList::findBoundValue(const QVariant &value) const
{
    if (value.isNull()) {
        return -1;
    }
    for (int row = 0; row < count(); ++row) {
        if (boundValueAt(row) == value) {
            return row;
        }
    }
    return -1;
}

QString ComboList::text() const
{
    const int row = currentIndex();
    if (row >= 0) {
        const QString shown = rowText(row, shownColumn());
        // An editable box may hold typed text while a row is still current.
        if (!isEditable() || currentText() == VnText::toScreen(shown)) {
            return shown;
        }
    }
    return isEditable() ? VnText::fromScreen(currentText()) : QString();
}

bool ComboList::setText(const QString &tcvn3)
{
    if (isEditable() && m_maxLength > 0) {
        lineEdit()->setMaxLength(qMax(m_maxLength, int(tcvn3.size())));
    }
    for (int row = 0; row < count(); ++row) {
        if (rowText(row, shownColumn()) == tcvn3) {
            setCurrentIndex(row);
            if (isEditable() && currentText() != VnText::toScreen(tcvn3)) {
                setEditText(VnText::toScreen(tcvn3));
            }
            return true;
        }
    }
    setCurrentIndex(-1);
    if (isEditable()) {
        setEditText(VnText::toScreen(tcvn3));
    }
    return false;
}

void ComboList::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    if (QLineEdit *edit = lineEdit()) {
        edit->setMaxLength(m_maxLength > 0 ? qMax(m_maxLength, int(edit->text().size())) : 32767);
    }
}

QString ComboList::columnText(int column) const
{
    return rowText(currentIndex(), column);
}

QString ComboList::rowText(int row, int column) const
{
    const QStandardItem *item = m_model->item(row, column);
    return item ? item->data(Tcvn3Role).toString() : QString();
}

QVariant ComboList::itemDatum(int row) const
{
    const QStandardItem *item = m_model->item(row, 0);
    return item ? item->data(DatumRole) : QVariant();
}

void ComboList::showPopup()
{
    if (auto *tree = qobject_cast<QTreeView *>(view())) {
        int width = 2 * tree->frameWidth();
        for (int column = 0; column < m_model->columnCount(); ++column) {
            tree->resizeColumnToContents(column);
            width += tree->columnWidth(column);
        }
        if (tree->verticalScrollBar()) {
            width += tree->verticalScrollBar()->sizeHint().width();
        }
        tree->setMinimumWidth(width);
    }
    QComboBox::showPopup();
}

void ComboList::hidePopup()
{
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen) {
        emit closed();
    }
}

QVariant ComboList::boundValueAt(int row) const
{
    if (row < 0 || row >= count()) {
        return {};
    }
    return m_boundColumn < 0 ? itemDatum(row) : QVariant(rowText(row, m_boundColumn));
}

void ComboList::useColumns(int columns)
{
    if (columns <= m_model->columnCount()) {
        return;
    }
    m_model->setColumnCount(columns);
    if (!qobject_cast<QTreeView *>(view())) {
        // Several columns show side by side in the open list.
        auto *tree = new QTreeView(this);
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(false);
        tree->setAllColumnsShowFocus(true);
        tree->setUniformRowHeights(true);
        setView(tree); // the combo box owns the view
    }
}
