#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class ComboList;
class DataGrid;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

/// The search boxes the declaration finder and the exchange window share: the criteria frame and
/// its text boxes, the type row, the state options with their "all states" switch, and the result
/// frame with its list. Each window places them where its layout wants them.
namespace DeclarationSearchBoxes {

/// A state option: its control name, caption and the state letter it filters on.
struct StateOption
{
    const char *name;
    QString caption;
    const char *letter;
};
/// Option1 to Option7.
const QList<StateOption> &stateOptions();
/// The list's state column: the text of every state letter.
QList<GridValueItem> stateItems();
/// The list's date column shown as dd/mm/yyyy and its state column as the states' texts.
void showDateAndState(QList<GridColumn> &columns, int date, int state);

/// The criteria frame "fraCommon" and its grid.
QGroupBox *criteriaFrame(QWidget *window, QGridLayout **grid);
/// A text box of the criteria; 0: no length limit.
QLineEdit *addText(QWidget *frame, const QString &name, int maxLength = 0);
/// A caption at (row, column) of the frame's grid and its text box beside it.
QLineEdit *labelled(QGridLayout *grid, int row, int column, const QString &caption, const QString &name,
                    int maxLength);

/// The type row: the code box "txtMA_LH", the list "cmbLHINHMD" and the ticked "chkTatCaLH".
struct TypeRow
{
    QLineEdit *code = nullptr;
    ComboList *types = nullptr;
    QCheckBox *allTypes = nullptr;
};
/// Puts "LH:" at (row, 0) and the type row beside it, over three columns.
TypeRow addTypeRow(QGridLayout *grid, int row);

/// A window's state options, in the order it placed them.
using StateButtons = QList<QRadioButton *>;
/// The state options named, in that order, disabled and each on its own (the window groups
/// them); place gives an option's cell from its position.
QGridLayout *addStates(QWidget *frame, StateButtons &options, std::initializer_list<const char *> names,
                       const std::function<std::pair<int, int>(int position)> &place);
/// The ticked "all states" switch "Check1".
QCheckBox *allStatesBox(QWidget *frame);
/// A click on an option ticks it alone and passes its letter on.
void connectStates(QObject *context, const StateButtons &options,
                   const std::function<void(const QString &letter)> &clicked);
/// The options follow the "all states" switch, disabled while it is ticked; gives the switch.
bool followAllStates(const QCheckBox *allStates, const StateButtons &options);

/// The result frame "fraGrid" and its list "TDBGridListTK" (edited only where editable).
struct ResultFrame
{
    QGroupBox *frame = nullptr;
    QVBoxLayout *layout = nullptr;
    DataGrid *grid = nullptr;
};
ResultFrame resultFrame(QWidget *window, const QList<GridColumn> &columns, bool editable);

/// A button of the window's command row.
QPushButton *addButton(QWidget *window, QHBoxLayout *row, const QString &name, const QString &caption);
/// "Tæng sè tê khai:" and the count "lblTongSoTK" on the command row, the rest pushed right.
QLabel *addCount(QWidget *window, QHBoxLayout *row);
/// The criteria above, the result frame taking the height, the command row below.
void stack(QWidget *window, QWidget *criteria, QWidget *result, QHBoxLayout *commands);

} // namespace DeclarationSearchBoxes
