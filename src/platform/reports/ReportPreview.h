#pragma once

#include "Report.h"
#include "platform/forms/FormBase.h"

#include <QRect>

class ReportViewer;

/// A preview window of one report, opened in the main window at a given place and size with a
/// caption of the caller's. Each preview is a window of its own and goes away when closed.
class ReportPreview : public FormBase
{
    Q_OBJECT

public:
    /// Opens a preview of the report (laid out now) and returns it; it deletes itself when
    /// closed. The caption is TCVN3.
    static ReportPreview *open(ReportPtr report, const QString &caption, const QRect &geometry);

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    ReportViewer *viewer() const { return m_viewer; }

protected:
    void loadForm() override;

private:
    ReportViewer *m_viewer;
};
