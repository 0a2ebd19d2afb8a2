#include "VnText.h"

#include "platform/text/Tcvn3.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

Q_LOGGING_CATEGORY(lcVnText, "parv.vntext")

namespace {

// Text edits break lines at CR as well as LF, so a stored CR LF would show as two lines.
QString toEditor(const QString &tcvn3)
{
    QString text = VnText::toScreen(tcvn3);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QStringList toScreen(const QStringList &tcvn3)
{
    QStringList shown;
    shown.reserve(tcvn3.size());
    for (const QString &text : tcvn3) {
        shown.append(VnText::toScreen(text));
    }
    return shown;
}

} // namespace

namespace VnText {

QString toScreen(const QString &tcvn3)
{
    return Tcvn3::toUnicode(tcvn3);
}

QString fromScreen(const QString &unicode)
{
    return Tcvn3::fromUnicode(unicode.normalized(QString::NormalizationForm_C));
}

QString unheld(const QString &unicode)
{
    return Tcvn3::unheld(unicode.normalized(QString::NormalizationForm_C));
}

void setText(QWidget *widget, const QString &tcvn3)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(toScreen(tcvn3));
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(toScreen(tcvn3));
    } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        line->setText(toScreen(tcvn3));
    } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
        edit->setPlainText(toEditor(tcvn3));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plain->setPlainText(toEditor(tcvn3));
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        group->setTitle(toScreen(tcvn3));
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        combo->setCurrentText(toScreen(tcvn3));
    } else if (widget) {
        qCWarning(lcVnText) << "setText: no text on a" << widget->metaObject()->className()
                            << widget->objectName();
    }
}

QString text(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        return fromScreen(label->text());
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        return fromScreen(button->text());
    }
    if (auto *line = qobject_cast<const QLineEdit *>(widget)) {
        return fromScreen(line->text());
    }
    if (auto *edit = qobject_cast<const QTextEdit *>(widget)) {
        return fromScreen(edit->toPlainText());
    }
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget)) {
        return fromScreen(plain->toPlainText());
    }
    if (auto *group = qobject_cast<const QGroupBox *>(widget)) {
        return fromScreen(group->title());
    }
    if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        return fromScreen(combo->currentText());
    }
    if (widget) {
        qCWarning(lcVnText) << "text: no text on a" << widget->metaObject()->className()
                            << widget->objectName();
    }
    return {};
}

void setWindowTitle(QWidget *widget, const QString &tcvn3)
{
    widget->setWindowTitle(toScreen(tcvn3));
}

QString windowTitle(const QWidget *widget)
{
    return fromScreen(widget->windowTitle());
}

void setToolTip(QWidget *widget, const QString &tcvn3)
{
    widget->setToolTip(toScreen(tcvn3));
}

QString toolTip(const QWidget *widget)
{
    return fromScreen(widget->toolTip());
}

void setPlaceholderText(QWidget *lineEdit, const QString &tcvn3)
{
    if (auto *line = qobject_cast<QLineEdit *>(lineEdit)) {
        line->setPlaceholderText(toScreen(tcvn3));
    } else if (auto *edit = qobject_cast<QTextEdit *>(lineEdit)) {
        edit->setPlaceholderText(toScreen(tcvn3));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(lineEdit)) {
        plain->setPlaceholderText(toScreen(tcvn3));
    } else if (lineEdit) {
        qCWarning(lcVnText) << "setPlaceholderText: not a text input:" << lineEdit->metaObject()->className();
    }
}

void setText(QAction *action, const QString &tcvn3)
{
    action->setText(toScreen(tcvn3));
}

QString text(const QAction *action)
{
    return fromScreen(action->text());
}

void setToolTip(QAction *action, const QString &tcvn3)
{
    action->setToolTip(toScreen(tcvn3));
}

QString toolTip(const QAction *action)
{
    return fromScreen(action->toolTip());
}

void setTitle(QMenu *menu, const QString &tcvn3)
{
    menu->setTitle(toScreen(tcvn3));
}

QString title(const QMenu *menu)
{
    return fromScreen(menu->title());
}

QAction *addAction(QMenu *menu, const QString &tcvn3)
{
    return menu->addAction(toScreen(tcvn3));
}

QMenu *addMenu(QMenu *menu, const QString &tcvn3)
{
    return menu->addMenu(toScreen(tcvn3));
}

QMenu *addMenu(QMenuBar *menuBar, const QString &tcvn3)
{
    return menuBar->addMenu(toScreen(tcvn3));
}

void addItem(QComboBox *combo, const QString &tcvn3, const QVariant &userData)
{
    combo->addItem(toScreen(tcvn3), userData);
}

void addItems(QComboBox *combo, const QStringList &tcvn3)
{
    combo->addItems(::toScreen(tcvn3));
}

void insertItem(QComboBox *combo, int index, const QString &tcvn3, const QVariant &userData)
{
    combo->insertItem(index, toScreen(tcvn3), userData);
}

void setItemText(QComboBox *combo, int index, const QString &tcvn3)
{
    combo->setItemText(index, toScreen(tcvn3));
}

QString itemText(const QComboBox *combo, int index)
{
    return fromScreen(combo->itemText(index));
}

QString currentText(const QComboBox *combo)
{
    return fromScreen(combo->currentText());
}

int findText(const QComboBox *combo, const QString &tcvn3, Qt::MatchFlags flags)
{
    return combo->findText(toScreen(tcvn3), flags);
}

int addTab(QTabWidget *tabs, QWidget *page, const QString &tcvn3)
{
    return tabs->addTab(page, toScreen(tcvn3));
}

void setTabText(QTabWidget *tabs, int index, const QString &tcvn3)
{
    tabs->setTabText(index, toScreen(tcvn3));
}

QString tabText(const QTabWidget *tabs, int index)
{
    return fromScreen(tabs->tabText(index));
}

int addTab(QTabBar *tabBar, const QString &tcvn3)
{
    return tabBar->addTab(toScreen(tcvn3));
}

void setTabText(QTabBar *tabBar, int index, const QString &tcvn3)
{
    tabBar->setTabText(index, toScreen(tcvn3));
}

QString tabText(const QTabBar *tabBar, int index)
{
    return fromScreen(tabBar->tabText(index));
}

void setHeaderText(QAbstractItemModel *model, Qt::Orientation orientation, int section, const QString &tcvn3)
{
    model->setHeaderData(section, orientation, toScreen(tcvn3), Qt::DisplayRole);
}

QString headerText(const QAbstractItemModel *model, Qt::Orientation orientation, int section)
{
    return fromScreen(model->headerData(section, orientation, Qt::DisplayRole).toString());
}

void setHorizontalHeaderLabels(QTableWidget *table, const QStringList &tcvn3)
{
    table->setHorizontalHeaderLabels(::toScreen(tcvn3));
}

void setVerticalHeaderLabels(QTableWidget *table, const QStringList &tcvn3)
{
    table->setVerticalHeaderLabels(::toScreen(tcvn3));
}

void setHorizontalHeaderLabels(QStandardItemModel *model, const QStringList &tcvn3)
{
    model->setHorizontalHeaderLabels(::toScreen(tcvn3));
}

void setHeaderLabels(QTreeWidget *tree, const QStringList &tcvn3)
{
    tree->setHeaderLabels(::toScreen(tcvn3));
}

} // namespace VnText

namespace {

/// Gathers the texts of a widget tree that still hold TCVN3.
class LeftoverFinder
{
public:
    QStringList found;
    bool everyText = false; // every shown text, not only those still in TCVN3

    void add(const QString &text)
    {
        if (!text.isEmpty() && (everyText || Tcvn3::looksLikeTcvn3(text)) && !m_seen.contains(text)) {
            m_seen.insert(text);
            found.append(text);
        }
    }

    void addVariant(const QVariant &value)
    {
        if (value.typeId() == QMetaType::QString) {
            add(value.toString());
        }
    }

    void walkActions(const QList<QAction *> &actions)
    {
        for (QAction *action : actions) {
            if (m_actions.contains(action)) {
                continue;
            }
            m_actions.insert(action);
            add(action->text());
            add(action->iconText());
            add(action->toolTip());
            if (QMenu *menu = action->menu()) {
                walkMenu(menu);
            }
        }
    }

    void walkMenu(QMenu *menu)
    {
        if (m_menus.contains(menu)) {
            return;
        }
        m_menus.insert(menu);
        add(menu->title());
        walkActions(menu->actions());
    }

    void walkHeader(const QHeaderView *header)
    {
        const QAbstractItemModel *model = header->model();
        if (!model) {
            return;
        }
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section)) {
                continue;
            }
            addVariant(model->headerData(section, header->orientation(), Qt::DisplayRole));
            addVariant(model->headerData(section, header->orientation(), Qt::ToolTipRole));
        }
    }

    void walkCells(const QAbstractItemView *view)
    {
        const QAbstractItemModel *model = view->model();
        if (!model) {
            return;
        }
        walkCells(view, model, view->rootIndex());
    }

    void walkWidget(QWidget *widget)
    {
        add(widget->windowTitle());
        add(widget->toolTip());
        walkActions(widget->actions());

        if (auto *label = qobject_cast<QLabel *>(widget)) {
            add(label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            add(button->text());
        } else if (auto *line = qobject_cast<QLineEdit *>(widget)) {
            add(line->text());
            add(line->placeholderText());
        } else if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
            add(edit->toPlainText());
            add(edit->placeholderText());
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
            add(plain->toPlainText());
            add(plain->placeholderText());
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            add(group->title());
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            add(combo->currentText());
            for (int i = 0; i < combo->count(); ++i) {
                add(combo->itemText(i));
            }
        } else if (auto *tabBar = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabBar->count(); ++i) {
                add(tabBar->tabText(i));
                add(tabBar->tabToolTip(i));
            }
        } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
            walkMenu(menu);
        } else if (auto *statusBar = qobject_cast<QStatusBar *>(widget)) {
            add(statusBar->currentMessage());
        } else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            walkHeader(header);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            walkCells(view);
        }
    }

private:
    void walkCells(const QAbstractItemView *view, const QAbstractItemModel *model, const QModelIndex &parent)
    {
        const auto *table = qobject_cast<const QTableView *>(view);
        const auto *tree = qobject_cast<const QTreeView *>(view);
        const auto *list = qobject_cast<const QListView *>(view);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if ((table && table->isRowHidden(row)) || (tree && tree->isRowHidden(row, parent))
                || (list && list->isRowHidden(row))) {
                continue;
            }
            for (int column = 0; column < model->columnCount(parent); ++column) {
                if ((table && table->isColumnHidden(column)) || (tree && tree->isColumnHidden(column))
                    || (list && column != list->modelColumn())) {
                    continue;
                }
                const QModelIndex index = model->index(row, column, parent);
                addVariant(index.data(Qt::DisplayRole));
                addVariant(index.data(Qt::ToolTipRole));
            }
            // Children show only under an expanded row of a tree.
            const QModelIndex first = model->index(row, 0, parent);
            if (tree && model->hasChildren(first) && tree->isExpanded(first)) {
                walkCells(view, model, first);
            }
        }
    }

    QSet<QString> m_seen;
    QSet<QAction *> m_actions;
    QSet<QMenu *> m_menus;
};

/// Shown, or would be once its window shows: nothing between it and root was hidden by the
/// program. Pages of a stack (tabs) are hidden by the stack, not by the program.
bool showsUnder(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget()) {
        if (w->isWindow() && qobject_cast<const QMenu *>(w)) {
            return true; // a menu shows when opened
        }
        const bool hiddenByProgram
            = w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        if (hiddenByProgram && !qobject_cast<const QStackedWidget *>(w->parentWidget())) {
            return false;
        }
    }
    return true;
}

} // namespace

namespace VnText {

namespace {

QStringList textsUnder(QWidget *root, bool everyText)
{
    if (!root) {
        return {};
    }
    LeftoverFinder finder;
    finder.everyText = everyText;
    finder.walkWidget(root);
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (showsUnder(child, root)) {
            finder.walkWidget(child);
        }
    }
    return finder.found;
}

} // namespace

QStringList tcvn3Leftovers(QWidget *root)
{
    return textsUnder(root, false);
}

QStringList shownTexts(QWidget *root)
{
    return textsUnder(root, true);
}

} // namespace VnText
