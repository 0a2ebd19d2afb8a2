#include "GridDelegate.h"

#include "DisplayFormat.h"
#include "GridDateEditor.h"
#include "RecordsetModel.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QtDebug>

namespace {

QRect checkRect(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
}

} // namespace

GridDelegate::GridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

const GridColumn *GridDelegate::columnOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const RecordsetModel *>(index.model());
    if (!model || index.column() < 0 || index.column() >= model->columnCount()) {
        return nullptr;
    }
    return &model->column(index.column());
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const GridColumn *column = columnOf(index);
    if (!column) {
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    switch (column->editor) {
    case GridColumn::Editor::CheckBox:
        return nullptr;
    case GridColumn::Editor::ValueList: {
        // Chosen from the list or typed: what is typed is resolved by the model, exactly.
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        for (const GridValueItem &item : column->valueItems) {
            combo->addItem(RecordsetModel::itemText(*column, item), item.value);
        }
        return combo;
    }
    case GridColumn::Editor::Date: {
        auto *editor = new GridDateEditor(parent);
        editor->setFrame(false);
        return editor;
    }
    case GridColumn::Editor::Text:
        break;
    }
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    // What the field cannot hold never gets typed, rather than failing the whole save later.
    if (const int limit = static_cast<const RecordsetModel *>(index.model())->maxLength(index.column())) {
        editor->setMaxLength(limit);
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const QVariant value = index.data(RecordsetModel::RawValueRole);
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i) {
            if (RecordsetModel::sameValue(combo->itemData(i), value)) {
                found = i;
            }
        }
        combo->setCurrentIndex(found);
    } else if (auto *date = qobject_cast<GridDateEditor *>(editor)) {
        const auto dt = DisplayFormat::toDateTime(index.data(RecordsetModel::RawValueRole));
        date->setDate(dt ? dt->date() : QDate());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // A longer text already stored is shown whole, not cut.
        if (text.size() > line->maxLength()) {
            line->setMaxLength(int(text.size()));
        }
        line->setText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        const int chosen = combo->currentIndex();
        if (chosen >= 0 && combo->currentText() == combo->itemText(chosen)) {
            model->setData(index, combo->itemData(chosen), RecordsetModel::RawValueRole);
        } else if (chosen >= 0 || !combo->currentText().trimmed().isEmpty()) {
            model->setData(index, combo->currentText(), Qt::EditRole);
        }
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // the date box hands over its text too: the model reads it as a date and refuses a bad one
        model->setData(index, line->text(), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

QString GridDelegate::editorText(const QWidget *editor)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(editor)) {
        return combo->currentText();
    }
    if (const auto *line = qobject_cast<const QLineEdit *>(editor)) {
        return line->text();
    }
    return {};
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    const GridColumn *column = columnOf(index);
    if (!column || column->editor != GridColumn::Editor::CheckBox) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool hasCheck = opt.features & QStyleOptionViewItem::HasCheckIndicator;
    const Qt::CheckState state = opt.checkState;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    if (hasCheck) {
        QStyleOptionViewItem check(opt);
        check.rect = checkRect(option);
        check.state = check.state & ~QStyle::State_HasFocus;
        check.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
    }
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    const GridColumn *column = columnOf(index);
    if (!column || column->editor != GridColumn::Editor::CheckBox) {
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) {
            return false;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        // a double click is two clicks; the second must not toggle back nor open an editor
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
