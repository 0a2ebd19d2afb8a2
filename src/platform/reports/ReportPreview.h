#pragma once

#include "Report.h"
#include "platform/forms/FormBase.h"

#include <QRect>

class ReportViewer;

/// A preview window of one report, opened in the main window at a given place and size with a
/// caption of the caller's, or in front of a caller that is a window of its own. Each preview is
/// a window of its own and goes away when closed.
class ReportPreview : public FormBase
{
    Q_OBJECT

public:
    /// Opens a preview of the report (laid out now) and returns it; it deletes itself when
    /// closed. The caption is TCVN3. Opened from the main window or one of its child windows it
    /// takes `geometry` in the main window; opened from a window of its own (a dialog, the dossier
    /// window) it comes in front of that window, centred over it (FormPlacement::showOver).
    /// Without a caller the active window is the caller.
    static ReportPreview *open(ReportPtr report, const QString &caption, const QRect &geometry,
                               QWidget *caller = nullptr);

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    ReportViewer *viewer() const { return m_viewer; }

protected:
    void loadForm() override;

private:
    ReportViewer *m_viewer;
};
