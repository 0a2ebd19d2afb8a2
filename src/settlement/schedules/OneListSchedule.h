#pragma once

#include "ScheduleBase.h"

#include <QString>

class DataGrid;
class QBoxLayout;
class QKeyEvent;
class QPushButton;
class QToolButton;
class OneListScheduleWindow;

/// What sets one single-list schedule apart: its table, the names of its number and type
/// columns, its pass flag (the schedule's number) and the picker that fills it.
struct OneListScheduleKind
{
    int number = 1;
    /// Location texts' class name ("clsBK01Form").
    QString className{};
    QString table{};
    /// SOTK / SOTKX, MA_LH / MA_LHX.
    QString numberField{};
    QString typeField{};
    ScheduleList list = ScheduleList::BK01Declarations;
    /// Export declarations: a new row takes the current customs office and the export date, and
    /// the date column shows the settlement date when there is one.
    bool exports = false;
};

/// Controller of a schedule that lists the declarations of a batch (BK01, BK02): the list is
/// read once per showing, changed by the picker, the automatic filling and the grid, and written
/// in one batch by the save, which is refused when the batch's state is no longer the one the
/// window was opened with. A batch that has been run or closed is read-only.
class OneListScheduleController : public ScheduleController
{
public:
    ~OneListScheduleController() override;

    const OneListScheduleKind &kind() const { return m_kind; }

    /// The list (the workbook import may replace it with a list of the same table).
    RecordsetPtr list() const { return m_list; }
    void setList(RecordsetPtr list);

    void InitForm() override;
    /// A second cursor on the list (nullptr after a reported failure).
    RecordsetPtr listClone();
    /// The picker's OK: the schedule takes the picker's chosen list.
    void TKSelectedPro();
    /// The automatic filling's proposal; rows missing from it are removed only when `remove`.
    void TKSelectedProTuChon(const RecordsetPtr &source, bool remove);
    void DataChange();
    /// Unbound cells: 0 the row number, 2 the type's short name, 3 the registration date, 4 the
    /// actual date (BK02: the settlement date when there is one).
    QVariant UbcFetch(int bookmark, int column);
    /// Writes the list after the batch-state check; true when written.
    bool SaveToKhaiList();
    bool saveAll() override { return SaveToKhaiList(); }
    void KhaiBaoByExcel();
    /// F9 or the choose button: the picker, when the batch may still be edited.
    void ChooseDeclarations();
    /// F6: the workbook import of declaration rows (refused in a closed batch).
    void ImportDeclarations();
    /// The automatic-filling button.
    void ChooseAutomatically();

protected:
    explicit OneListScheduleController(OneListScheduleKind kind);
    using WindowType = OneListScheduleWindow;
    virtual OneListScheduleWindow *window() const = 0;
    FormBase *form() const override;
    DataGrid *storedGrid() const override;

private:
    void LoadData();
    void setMode();
    /// Makes the list agree with `given` (see TKSelectedPro); false when an error stopped it.
    void take(const RecordsetPtr &given, bool remove, const char *member);

    OneListScheduleKind m_kind;
    RecordsetPtr m_list;
};

/// Window of a single-list schedule: the list in a grid, the choose, save, print and workbook
/// buttons. Every event goes to the controller.
class OneListScheduleWindow : public ScheduleWindowBase
{
    Q_OBJECT

public:
    ~OneListScheduleWindow() override;

    DataGrid *grdToKhaiList() const { return m_grid; }
    QPushButton *cmdChonTK() const { return m_cmdChonTK; }
    QPushButton *cmdChonTKTuDong() const { return m_cmdChonTKTuDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

    /// The controller's mode: buttons and grid editing.
    void showMode(bool editable);

protected:
    OneListScheduleWindow(const OneListScheduleKind &kind, const QString &caption, const QString &hint,
                          const QString &printCaption, const QString &dateCaption, QWidget *parent);

    using ControllerType = OneListScheduleController;
    virtual OneListScheduleController *controller() = 0;
    ScheduleController *schedule() override;

private:
    DataGrid *m_grid;
    QPushButton *m_cmdChonTK;
    QPushButton *m_cmdChonTKTuDong;
    QToolButton *m_cmdExportExcel2;
};

/// The refusal of F9, F6 and F7 in a batch past the schedule-entry step (two lines).
QString schedulesClosedText();
