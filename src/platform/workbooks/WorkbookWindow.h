#pragma once

class WorkbookApplication;

/// The application's window over its active workbook: how it shows the active sheet. Each
/// sheet keeps its own view, so the view set here is the active sheet's and is saved with it.
class WorkbookWindow
{
public:
    explicit WorkbookWindow(const WorkbookApplication *application)
        : m_application(application)
    {}

    /// xl::NormalView, xl::PageBreakPreview or xl::PageLayoutView; raises Error 91 when no
    /// workbook is open.
    int View() const;
    /// Raises Error 1004 for another number, Error 91 when no workbook is open.
    void setView(int view);

private:
    const WorkbookApplication *m_application;
};
