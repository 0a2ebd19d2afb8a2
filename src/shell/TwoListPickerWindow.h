#pragma once

#include "TwoListPicker.h"
#include "platform/forms/FormBase.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>

class DataGrid;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;

/// How one two-list picker window looks, as a table entry (texts in TCVN3).
struct TwoListPickerLayout
{
    QString caption;
    /// Frame titles over the not-chosen (left) and the chosen (right) grid.
    QString notChosenFrame;
    QString chosenFrame;
    /// Object names of the two grids (grdTKChuaChon / grdTKDaChon, ...).
    QString notChosenGrid;
    QString chosenGrid;
    /// Columns of both grids.
    QList<GridColumn> columns;
    /// Lower-case c in the left grid chooses the current row, lower-case x in the right grid
    /// takes it back.
    bool keyMoves = true;
    /// F5 in a grid asks findRequested().
    bool findKey = true;
    /// Hint under the grids; empty for none.
    QString hint;
};

/// Window side of the two-list picker: two framed grids side by side with an export button over
/// each, the move buttons ">", ">>", "<", "<<" between them, and "§å&ng ý" (disabled until the
/// first move) and "&Bá qua" below. It forwards every event to its controller (controller()):
/// load to LoadData, activation to InitForm, the moves (then enables OK), OK to SaveChon and then
/// unloads, and the grids' unbound values to fetch(). Cancel, and closing it any other way,
/// unload without calling the controller.
class TwoListPickerWindow : public FormBase
{
    Q_OBJECT

public:
    DataGrid *notChosenGrid() const { return m_notChosenGrid; }
    DataGrid *chosenGrid() const { return m_chosenGrid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    /// cmdAddone, cmdAddAll, cmdRemoveOne, cmdRemoveAll.
    QPushButton *addOneButton() const { return m_addOne; }
    QPushButton *addAllButton() const { return m_addAll; }
    QPushButton *removeOneButton() const { return m_removeOne; }
    QPushButton *removeAllButton() const { return m_removeAll; }
    /// cmdExportExcel2 (not-chosen grid) and cmdExportExcel1 (chosen grid).
    QToolButton *exportNotChosenButton() const { return m_exportNotChosen; }
    QToolButton *exportChosenButton() const { return m_exportChosen; }

protected:
    explicit TwoListPickerWindow(const TwoListPickerLayout &layout, QWidget *parent = nullptr);

    /// The window's controller (its objForm), created at first use.
    virtual TwoListPicker *controller() = 0;
    /// F5 in a grid (when the layout allows it); the instance opens its find box.
    virtual void findRequested(TwoListPicker::Side side);
    /// The export buttons hand their grid here; it goes to a new workbook.
    virtual void exportGrid(DataGrid *grid);

    void loadForm() override;
    void activateForm() override;

private:
    void addOne();
    void addAll();
    void removeOne();
    void removeAll();
    void agree();
    void onGridKey(TwoListPicker::Side side, QKeyEvent *event);

    TwoListPickerLayout m_layout;
    DataGrid *m_notChosenGrid;
    DataGrid *m_chosenGrid;
    QPushButton *m_addOne;
    QPushButton *m_addAll;
    QPushButton *m_removeOne;
    QPushButton *m_removeAll;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QToolButton *m_exportNotChosen;
    QToolButton *m_exportChosen;
};
