#include "WorkbookBatchMode.h"

#include "WorkbookApplication.h"
#include "WorkbookConstants.h"
#include "WorkbookSheet.h"

namespace {

void setSwitches(WorkbookApplication &application, bool on, int calculation)
{
    application.setEnableEvents(on);
    application.setScreenUpdating(on);
    application.setCalculation(calculation);
    application.setDisplayAlerts(on);
    application.setDisplayStatusBar(on);
}

} // namespace

WorkbookBatchMode::WorkbookBatchMode(WorkbookApplication &application, const QList<WorkbookSheet *> &sheets)
    : m_application(application)
    , m_found{application.EnableEvents(), application.ScreenUpdating(), application.DisplayAlerts(),
              application.DisplayStatusBar(), application.Calculation()}
{
    for (WorkbookSheet *sheet : sheets) {
        m_sheets.append({QPointer<WorkbookSheet>(sheet), sheet->DisplayPageBreaks()});
    }
    setSwitches(m_application, false, xl::CalculationManual);
    for (WorkbookSheet *sheet : sheets) {
        sheet->setDisplayPageBreaks(false);
    }
}

WorkbookBatchMode::~WorkbookBatchMode()
{
    if (m_released) {
        return;
    }
    m_application.setEnableEvents(m_found.events);
    m_application.setScreenUpdating(m_found.screenUpdating);
    m_application.setDisplayAlerts(m_found.alerts);
    m_application.setDisplayStatusBar(m_found.statusBar);
    try {
        m_application.setCalculation(m_found.calculation);
    } catch (...) {
        // The mode was read from the application: it is always one it takes.
    }
    // A sheet deleted or a workbook closed during the fill has nothing left to set back.
    for (const auto &[sheet, display] : std::as_const(m_sheets)) {
        if (sheet) {
            sheet->setDisplayPageBreaks(display);
        }
    }
}

void WorkbookBatchMode::switchOn()
{
    setSwitches(m_application, true, xl::CalculationAutomatic);
}
