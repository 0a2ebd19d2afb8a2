#pragma once

#include "platform/forms/FormBase.h"

class ReportViewer;

/// The program's report window: a child window of the main window holding one report viewer,
/// `crViewer`, that fills it. Callers give the viewer a report as its report source and show
/// the window without waiting; each time the window becomes active it shows its report at 100
/// per cent from the first page, maximised; a report handed over while the window is open is
/// shown at once the same way. The window lets go of its report when it is closed; the report
/// stays the caller's.
class frmViewReport : public FormBase
{
    Q_OBJECT

public:
    explicit frmViewReport(QWidget *parent = nullptr);
    ~frmViewReport() override;

    ReportViewer *const crViewer;

protected:
    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;
};
