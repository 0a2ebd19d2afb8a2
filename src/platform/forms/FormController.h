#pragma once

#include "platform/data/Recordset.h"

#include <QString>
#include <QVariant>
#include <functional>

class DataGrid;
class FormBase;
class QWidget;

/// What every controller of a controller-and-form pair shares: the text of its last query, the
/// initialised flag (the window's data was read for this load) and the changed flag, the
/// location text of its error handlers, and the small steps every pair repeats.
///
/// A controller derives from it, names itself, and builds its members from these steps:
///
///     clsUserListForm::clsUserListForm() : FormController(QStringLiteral("clsUserListForm")) {}
///     void clsUserListForm::LoadForm() { prepareWindow(Forms::instance<frmUserList>()); }
///     void clsUserListForm::InitForm() { initOnce([this] { LoadData(); }); }
///     ...  catch (...) { ReportCurrentError(location("Sub", "LoadData()")); }
class FormController
{
public:
    explicit FormController(QString className);
    virtual ~FormController();

    /// Reports the error being handled, with the location text of the member that caught it.
    using ErrorReporter = std::function<void(const QString &location)>;
    /// The program's error reporter, set once at start; until then errors go to the log.
    static void setErrorReporter(ErrorReporter reporter);

    /// The user changed the data.
    void DataChange() { m_changed = true; }
    bool isChanged() const { return m_changed; }
    /// Closing was agreed.
    void clearChanged() { m_changed = false; }
    bool isInitialised() const { return m_initialised; }
    /// The SQL text of the last query the controller built.
    QString lastSql() const { return m_sql; }

protected:
    /// InitForm's once-per-load work: runs init when the data has not been read since the window
    /// loaded, then sets the initialised flag and restores the default pointer. Errors are
    /// reported as InitForm's, once: a failed load is not tried again until the window reloads.
    void initOnce(const std::function<void()> &init);
    /// LoadForm's work: centres the window, gives it the program's icon, clears both flags.
    void prepareWindow(QWidget *window);
    /// Opens a window modally under the hourglass (its initialisation restores the pointer).
    static void openModal(FormBase *window);
    /// True when the recordset has rows and stands on one.
    static bool hasCurrentRow(const RecordsetPtr &rs);
    /// The row-number column ("STT", column 0) of a grid gets the row's bookmark; nothing while
    /// the recordset is empty.
    static void numberRow(const RecordsetPtr &rs, const QVariant &bookmark, int column, QVariant &value);
    /// The batch save of an editing window: the grid's cell being typed is written, `validate`
    /// passes, the pending changes of `rows` go to the database in one batch and `savedText` is
    /// shown; a save that has nothing to write shows nothing. Clears the changed flag on success.
    /// Errors are reported as `member`'s; false when anything stopped the save.
    bool saveBatch(DataGrid *grid, const RecordsetPtr &rows, const std::function<bool()> &validate,
                   const QString &savedText, const char *member = "Save()");
    /// The closing question of an editing window: a value still being typed counts as a change
    /// (a refused value keeps the window), then the standard question, Yes running `save`.
    /// True when the window may close; the changed flag is then cleared.
    bool confirmCloseEditing(DataGrid *grid, const std::function<bool()> &save);
    /// "Class:<name>\<kind>:<member>\", the location in front of an error's description.
    QString location(const char *kind, const char *member) const;

    QString m_sql;
    bool m_initialised = false;
    bool m_changed = false;

private:
    QString m_className;
    bool m_initialising = false;
};
