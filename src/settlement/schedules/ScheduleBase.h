#pragma once

#include "ScheduleImports.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/FormController.h"
#include "platform/grid/GridColumn.h"
#include "settlement/engine/DossierKey.h"
#include "settlement/pickers/ScheduleLinks.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class DataGrid;
class QBoxLayout;
class QGroupBox;
class QPushButton;
class QToolButton;

/// What the controllers of the one-list, two-list and linked-list schedules share: the batch's
/// keys and state, the pickers and imports named after the schedule, the stored rows' save and
/// pass flag, and the declaration working lists that follow a picker.
class ScheduleController : public FormController
{
public:
    ~ScheduleController() override;

    qint32 Key_LanThanhLyID = 0;
    qint32 Key_LAN_TL = 0;
    /// The batch's state as the dossier loaded it; only 0 is editable.
    qint16 Key_TrangThaiTL = 0;

    bool isEditable() const { return Key_TrangThaiTL == 0; }
    /// The batch's dossier as the prints take it: of the log-on's enterprise and office, which
    /// the window works on while it is open (it is modal over the dossier window).
    DossierKey dossier() const;

    void LoadForm();
    virtual void InitForm() = 0;
    void CloseForm();
    /// The save of the save button.
    virtual bool saveAll() = 0;
    /// May the window close? Asks about unsaved changes; a refused or failed save keeps it open.
    bool IsPassDataChanged();
    /// _PassBKn and the dossier marker follow the rows stored for the batch.
    void refreshPassFlag();

protected:
    /// A declaration as the lists hold it: number, type, year and office.
    struct Declaration
    {
        qint32 number = 0;
        QString type{};
        qint32 year = 0;
        QString office{};
    };

    ScheduleController(int number, const QString &className, const QString &table);

    virtual FormBase *form() const = 0;
    /// The grid of the rows the save writes.
    virtual DataGrid *storedGrid() const = 0;

    static QString enterprise();
    static QString office();
    /// The first value of a lookup; no value when it finds nothing.
    static QVariant lookup(const QString &sql, const QVariantList &params);
    /// "BK0n", the schedule's name in the workbook imports.
    QString code() const;
    ImportKeys importKeys() const;

    /// A second cursor on a list; nullptr after a reported failure of `member`.
    RecordsetPtr cloneOf(const RecordsetPtr &list, const char *member);
    /// The picker of `list`, refused (with the notice) in a batch past the schedule-entry step.
    void choose(ScheduleList list, const PickerKeys &keys);
    /// True, after the notice, when the batch may no longer be edited.
    bool refusedClosed() const;

    /// An unbound cell of `rows`: nothing off the list, the row number in column 0, else `cell`;
    /// a failure is reported as `member`'s and shows nothing.
    QVariant unboundCell(const RecordsetPtr &rows, int bookmark, int column, const char *member,
                         const std::function<QVariant()> &cell);
    /// The inspected quantity of the raw material on the declaration with the key (0 for none).
    double quantityOnDeclaration(const QString &code, qint32 declarationKey);

    /// The current row's declaration (columns SOTK, MA_LH, NAMDK, MA_HQ with `suffix`) into
    /// `into`, and its key; without a current row both are cleared.
    static qint32 readDeclaration(const RecordsetPtr &list, const QString &suffix, Declaration &into);
    /// One row per declaration (columns with `suffix`) that has rows of the batch and meets
    /// `filter`; the key is the declaration's key copy. Parameters: batch, enterprise, then the
    /// filter's.
    QString declarationListSql(const QString &suffix, const QString &filter) const;
    /// `member` takes `list`, and its grid shows it while the window is there; the grid of a
    /// `working` list does not follow the change of rows.
    void showList(RecordsetPtr &member, RecordsetPtr list, bool working,
                  const std::function<DataGrid *()> &grid);
    /// The query of the stored rows of the batch and enterprise that meet `filter`. Parameters:
    /// batch, enterprise, then the filter's.
    QString storedRowsSql(const QString &filter) const;
    /// Opens the query in m_sql. A failed read raises Error with `failure`; with no `failure`
    /// text it gives no list instead.
    RecordsetPtr openSql(const QVariantList &params, const QString &failure);
    /// Reads the working list of the query in m_sql (never written), hands it to `show` and puts
    /// it on its first row. A failed read raises Error with `failure`; with no `failure` text it
    /// shows no list instead.
    void openWorkingList(const QVariantList &params, const QString &failure,
                         const std::function<void(const RecordsetPtr &)> &show);
    /// Does the list still stand on the current declaration (key and number, columns with `suffix`)?
    static bool onDeclaration(const RecordsetPtr &list, const QString &suffix, qint32 key, qint32 number);
    /// An upper list back on its first row, after `leave` saved what was pending; false when the
    /// list is empty or the save was refused (the current row and its rows stay).
    bool backToFirst(const RecordsetPtr &list, const std::function<bool()> &leave);
    /// A picker's OK: `steps` get a cursor on the picker's chosen list and say whether the grid
    /// is to be redrawn; a failure redraws it too and is reported as `member`'s. Refused while
    /// the picker has no list or `target` is not open.
    void takeChosen(const char *member, ScheduleList picker, const RecordsetPtr &target,
                    const std::function<DataGrid *()> &grid,
                    const std::function<bool(const RecordsetPtr &)> &steps);
    /// A working declaration list follows a picker's chosen list; true when its first row is to
    /// become current (it was empty, or the declaration with `currentKey` left it).
    static bool followChosen(const RecordsetPtr &chosen, const RecordsetPtr &list, qint32 currentKey,
                             const QString &suffix);

    /// Makes `list` hold the rows of `chosen`, matched by key: a row whose key was not chosen is
    /// shown to `dropped` and deleted, a chosen key the list lacks is added once by `add`.
    template<typename Key>
    static void followList(const RecordsetPtr &chosen, const RecordsetPtr &list,
                           const std::function<Key(const RecordsetPtr &)> &chosenKey,
                           const std::function<Key(const RecordsetPtr &)> &listKey,
                           const std::function<void(const Key &)> &dropped,
                           const std::function<void(const Key &)> &add)
    {
        QSet<Key> chosenKeys;
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            chosenKeys.insert(chosenKey(chosen));
        }
        QSet<Key> present;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            const Key key = listKey(list);
            if (!chosenKeys.contains(key)) {
                dropped(key);
                list->deleteCurrent();
            } else {
                present.insert(key);
            }
        }
        for (chosen->moveFirst(); !chosen->eof(); chosen->moveNext()) {
            const Key key = chosenKey(chosen);
            if (!present.contains(key)) {
                add(key);
                present.insert(key);
            }
        }
    }

    /// A save's shell: the pointer restored and the error reported as `member`'s on failure.
    bool saving(const char *member, const std::function<bool()> &steps);
    /// The pending rows of `stored` in one batch; the pass flag follows the table when something
    /// was written or the user asked (`fromButton`).
    void storeChanges(DataGrid *grid, const RecordsetPtr &stored, bool fromButton);

    int m_number;
    QString m_name;
    QString m_table;
    /// Set while the code moves a working list, so that its grid does not follow.
    bool m_following = false;
};

/// What the windows of the schedules share: the grids in captioned frames with their workbook
/// buttons, the function keys, the row of buttons and the closing question.
class ScheduleWindowBase : public FormBase
{
    Q_OBJECT

public:
    ~ScheduleWindowBase() override;

    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QPushButton *cmdExcel() const { return m_cmdExcel; }
    QPushButton *cmdDong() const { return m_cmdDong; }

    /// The "STT" column every list starts with.
    static GridColumn numberColumn();

protected:
    struct Key
    {
        int key = 0;
        std::function<void()> run{};
        /// When set, the key is taken only while it says so.
        std::function<bool()> when{};
    };

    explicit ScheduleWindowBase(QWidget *parent);

    virtual ScheduleController *schedule() = 0;
    /// The row of buttons, for the instance's own buttons.
    QBoxLayout *buttonRow() const { return m_buttons; }

    /// A captioned frame holding a grid named `gridName` (set up by `configure`) under its
    /// workbook button `exportName`.
    QGroupBox *framedGrid(const QString &caption, DataGrid *&grid, const char *gridName,
                          const char *exportName, const std::function<void(DataGrid *)> &configure,
                          QToolButton **exportButton = nullptr);
    /// The grid's function keys.
    void onKeys(DataGrid *grid, const QList<Key> &keys);
    /// A grid whose row the controller follows: leaving a row asks `leave`, a new row calls `follow`.
    void followRows(DataGrid *grid, const std::function<bool()> &leave, const std::function<void()> &follow);
    /// The save, print, workbook and close buttons after `leading`, in a row with the close at
    /// the far end; the save and close go to the controller.
    void buildButtons(const QString &printCaption, const QList<QPushButton *> &leading = {});

    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QPushButton *m_cmdGhi = nullptr;
    QPushButton *m_cmdIn = nullptr;
    QPushButton *m_cmdExcel = nullptr;
    QPushButton *m_cmdDong = nullptr;
    QBoxLayout *m_buttons = nullptr;
};
