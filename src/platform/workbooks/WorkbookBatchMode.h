#pragma once

#include <QList>
#include <QPointer>

class WorkbookApplication;
class WorkbookSheet;

/// A long fill without redrawing or recalculating after each write: the application's events,
/// screen updating, automatic calculation, alerts and status bar, and the page-break display of
/// the sheets given, are off while it lives. However the fill is left, what was found is set
/// back, unless the fill ended itself with release() after setting the switches as it wants
/// them kept (switchOn() gives the printers' finished state).
class WorkbookBatchMode
{
public:
    WorkbookBatchMode(WorkbookApplication &application, const QList<WorkbookSheet *> &sheets);
    ~WorkbookBatchMode();
    WorkbookBatchMode(const WorkbookBatchMode &) = delete;
    WorkbookBatchMode &operator=(const WorkbookBatchMode &) = delete;

    /// The five application switches back on, calculation automatic.
    void switchOn();
    /// The switches stay as they are now when the guard ends.
    void release() { m_released = true; }

private:
    struct Found
    {
        bool events, screenUpdating, alerts, statusBar;
        int calculation;
    };
    WorkbookApplication &m_application;
    Found m_found;
    QList<std::pair<QPointer<WorkbookSheet>, bool>> m_sheets;
    bool m_released = false;
};
