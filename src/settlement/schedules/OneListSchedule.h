#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "settlement/pickers/ScheduleLinks.h"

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
class OneListScheduleController : public FormController
{
public:
    ~OneListScheduleController() override;

    qint32 Key_LanThanhLyID = 0;
    qint32 Key_LAN_TL = 0;
    /// The batch's state as the dossier loaded it; only 0 is editable.
    qint16 Key_TrangThaiTL = 0;

    const OneListScheduleKind &kind() const { return m_kind; }
    bool isEditable() const { return Key_TrangThaiTL == 0; }

    /// The list (the workbook import may replace it with a list of the same table).
    RecordsetPtr list() const { return m_list; }
    void setList(RecordsetPtr list);

    void InitForm();
    void LoadForm();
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
    void CloseForm();
    /// May the window close? Asks about unsaved changes; a refused or failed save keeps it open.
    bool IsPassDataChanged();
    /// Writes the list after the batch-state check; true when written.
    bool SaveToKhaiList();
    void KhaiBaoByExcel();
    /// _PassBKn and the dossier marker follow the rows stored for the batch.
    void refreshPassFlag();
    /// F9 or the choose button: the picker, when the batch may still be edited.
    void ChooseDeclarations();
    /// F6: the workbook import of declaration rows (refused in a closed batch).
    void ImportDeclarations();
    /// The automatic-filling button.
    void ChooseAutomatically();

protected:
    explicit OneListScheduleController(OneListScheduleKind kind);
    virtual OneListScheduleWindow *window() const = 0;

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
class OneListScheduleWindow : public FormBase
{
    Q_OBJECT

public:
    ~OneListScheduleWindow() override;

    DataGrid *grdToKhaiList() const { return m_grid; }
    QPushButton *cmdChonTK() const { return m_cmdChonTK; }
    QPushButton *cmdChonTKTuDong() const { return m_cmdChonTKTuDong; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QPushButton *cmdExcel() const { return m_cmdExcel; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

    /// The controller's mode: buttons and grid editing.
    void showMode(bool editable);

protected:
    OneListScheduleWindow(const OneListScheduleKind &kind, const QString &caption, const QString &hint,
                          const QString &printCaption, const QString &dateCaption, QWidget *parent);

    virtual OneListScheduleController *controller() = 0;
    /// The row of buttons, for the instance's own print buttons (inserted after "In").
    QBoxLayout *buttonRow() const { return m_buttons; }

    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    DataGrid *m_grid;
    QPushButton *m_cmdChonTK;
    QPushButton *m_cmdChonTKTuDong;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdIn;
    QPushButton *m_cmdExcel;
    QPushButton *m_cmdDong;
    QToolButton *m_cmdExportExcel2;
    QBoxLayout *m_buttons;
};

/// The refusal of F9, F6 and F7 in a batch past the schedule-entry step (two lines).
QString schedulesClosedText();
