#include "FormController.h"

#include "FormBase.h"
#include "MdiHost.h"
#include "StandardMessages.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/grid/DataGrid.h"

#include <QScopeGuard>

namespace {

FormController::ErrorReporter &errorReporter()
{
    static FormController::ErrorReporter reporter;
    return reporter;
}

// A member's handler: the program's reporter, or the log while none is set.
void ReportCurrentError(const QString &location)
{
    if (const auto &reporter = errorReporter()) {
        reporter(location);
        return;
    }
    try {
        throw;
    } catch (const std::exception &error) {
        qWarning("%s%s", qPrintable(location), error.what());
    } catch (...) {
        qWarning("%sUnknown error", qPrintable(location));
    }
}

void SetMouseWait()
{
    WaitCursor::set();
}

void SetMouseDefault()
{
    WaitCursor::restore();
}

} // namespace

void FormController::setErrorReporter(ErrorReporter reporter)
{
    errorReporter() = std::move(reporter);
}

FormController::FormController(QString className)
    : m_className(std::move(className))
{}

FormController::~FormController() = default;

void FormController::initOnce(const std::function<void()> &init)
{
    // The error window of a failed read activates the window again while the read is still
    // running: that activation reads nothing.
    if (m_initialised || m_initialising) {
        return;
    }
    m_initialising = true;
    const auto reading = qScopeGuard([this] { m_initialising = false; });
    try {
        init();
        m_initialised = true;
        SetMouseDefault();
    } catch (...) {
        // Counted as done: closing the error window activates this window again, and a retry
        // there would show the same error over and over. The next loading of the window retries.
        m_initialised = true;
        ReportCurrentError(location("Sub", "InitForm()"));
    }
}

void FormController::prepareWindow(QWidget *window)
{
    try {
        MdiHost::centre(window);
        // A window of its own is centred over the main window's client area too.
        MdiHost::centreOverArea(window);
        m_initialised = false;
        m_changed = false;
    } catch (...) {
        ReportCurrentError(location("Sub", "LoadForm()"));
    }
}

void FormController::openModal(FormBase *window)
{
    SetMouseWait();
    window->showModal();
}

bool FormController::hasCurrentRow(const RecordsetPtr &rs)
{
    return rs && rs->recordCount() > 0 && !rs->eof() && !rs->bof();
}

void FormController::numberRow(const RecordsetPtr &rs, const QVariant &bookmark, int column, QVariant &value)
{
    if (!rs || column != 0 || rs->recordCount() == 0 || bookmark.isNull()) {
        return;
    }
    value = bookmark;
}

bool FormController::saveBatch(DataGrid *grid, const RecordsetPtr &rows,
                               const std::function<bool()> &validate, const QString &savedText,
                               const char *member)
{
    SetMouseWait();
    try {
        if (!grid->commitPendingEdit() || !validate()) {
            SetMouseDefault();
            return false;
        }
        const bool pending = rows && rows->hasPendingChanges();
        if (pending) {
            rows->updateBatch();
        }
        m_changed = false;
        SetMouseDefault();
        if (pending) {
            StandardMessages::notice(savedText);
        }
        return true;
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location("Function", member));
        return false;
    }
}

bool FormController::confirmCloseEditing(DataGrid *grid, const std::function<bool()> &save)
{
    try {
        if (!grid->commitPendingEdit()) {
            return false;
        }
        const bool mayClose = StandardMessages::confirmClose(m_changed, save);
        if (mayClose) {
            m_changed = false;
        }
        return mayClose;
    } catch (...) {
        ReportCurrentError(location("Function", "CloseForm()"));
        return false;
    }
}

QString FormController::location(const char *kind, const char *member) const
{
    return QStringLiteral("Class:") + m_className + QLatin1Char('\\') + QString::fromLatin1(kind)
           + QLatin1Char(':') + QString::fromLatin1(member) + QLatin1Char('\\');
}
