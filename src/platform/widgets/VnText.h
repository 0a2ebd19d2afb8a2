#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QStandardItemModel;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;

/// The one place where widgets meet TCVN3: every text given here is TCVN3 and is shown as
/// Unicode; every text read back is what the user sees or typed, turned back into TCVN3.
/// Forms, inputs and grids go through these helpers instead of converting window by window.
namespace VnText {

/// A TCVN3 text as the screen shows it (Unicode).
QString toScreen(const QString &tcvn3);
/// A text from the screen (Unicode, as typed or pasted) as TCVN3. Decomposed input is
/// composed first so every Vietnamese letter finds its TCVN3 code.
QString fromScreen(const QString &unicode);
/// The characters of a screen text, once composed, that TCVN3 cannot hold (see Tcvn3::unheld);
/// empty when fromScreen() keeps every character.
QString unheld(const QString &unicode);

/// Text of a QLabel, QAbstractButton, QLineEdit, QTextEdit, QPlainTextEdit, QGroupBox (title)
/// or QComboBox (current text; a non-editable combo selects the matching item). Other widgets
/// are left alone and a warning is logged.
void setText(QWidget *widget, const QString &tcvn3);
/// The text of one of the widgets setText handles, as TCVN3; empty for any other widget.
QString text(const QWidget *widget);

void setWindowTitle(QWidget *widget, const QString &tcvn3);
QString windowTitle(const QWidget *widget);
void setToolTip(QWidget *widget, const QString &tcvn3);
QString toolTip(const QWidget *widget);
/// Placeholder shown in an empty line edit.
void setPlaceholderText(QWidget *lineEdit, const QString &tcvn3);

// Actions and menus
void setText(QAction *action, const QString &tcvn3);
QString text(const QAction *action);
void setToolTip(QAction *action, const QString &tcvn3);
QString toolTip(const QAction *action);
void setTitle(QMenu *menu, const QString &tcvn3);
QString title(const QMenu *menu);
QAction *addAction(QMenu *menu, const QString &tcvn3);
QMenu *addMenu(QMenu *menu, const QString &tcvn3);
QMenu *addMenu(QMenuBar *menuBar, const QString &tcvn3);

// Combo box items
void addItem(QComboBox *combo, const QString &tcvn3, const QVariant &userData = {});
void addItems(QComboBox *combo, const QStringList &tcvn3);
void insertItem(QComboBox *combo, int index, const QString &tcvn3, const QVariant &userData = {});
void setItemText(QComboBox *combo, int index, const QString &tcvn3);
QString itemText(const QComboBox *combo, int index);
QString currentText(const QComboBox *combo);
/// Index of the item whose text is the given TCVN3 text, or -1.
int findText(const QComboBox *combo, const QString &tcvn3,
             Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive);

// Tabs
int addTab(QTabWidget *tabs, QWidget *page, const QString &tcvn3);
void setTabText(QTabWidget *tabs, int index, const QString &tcvn3);
QString tabText(const QTabWidget *tabs, int index);
int addTab(QTabBar *tabBar, const QString &tcvn3);
void setTabText(QTabBar *tabBar, int index, const QString &tcvn3);
QString tabText(const QTabBar *tabBar, int index);

// Header labels
/// Header text of one section of any item model (DisplayRole).
void setHeaderText(QAbstractItemModel *model, Qt::Orientation orientation, int section, const QString &tcvn3);
QString headerText(const QAbstractItemModel *model, Qt::Orientation orientation, int section);
void setHorizontalHeaderLabels(QTableWidget *table, const QStringList &tcvn3);
void setVerticalHeaderLabels(QTableWidget *table, const QStringList &tcvn3);
void setHorizontalHeaderLabels(QStandardItemModel *model, const QStringList &tcvn3);
void setHeaderLabels(QTreeWidget *tree, const QStringList &tcvn3);

/// Every text shown in the widget tree under root (root included) that still holds TCVN3:
/// window titles, tool tips, labels, buttons, line and text edits, group boxes, combo items,
/// tab texts, status-bar messages, actions and menus (submenus too), item-view headers and
/// cells (display and tool-tip texts). Widgets the program hid are skipped; stacked pages
/// (tabs) count as shown. Each text appears once, in the order found.
QStringList tcvn3Leftovers(QWidget *root);
/// Every text shown in the widget tree under root, found as tcvn3Leftovers finds them, as shown.
QStringList shownTexts(QWidget *root);

} // namespace VnText
