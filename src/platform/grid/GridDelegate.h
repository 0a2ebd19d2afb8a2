#pragma once

#include <QStyledItemDelegate>

struct GridColumn;

/// Draws and edits the cells of a grid by their column's editor kind (RecordsetModel columns):
/// in-place text box, centred check box (a click or Space toggles it), drop-down over the column's
/// value list, and a date box that may be left empty. Text is edited as Unicode; the model stores it.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    /// The text an open editor holds, as the user sees it.
    static QString editorText(const QWidget *editor);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    static const GridColumn *columnOf(const QModelIndex &index);
};
