#include "WorkbookWindow.h"

#include "WorkbookApplication.h"
#include "WorkbookConstants.h"
#include "WorkbookSheet.h"
#include "WorkbookSheetData.h"
#include "platform/core/Error.h"

int WorkbookWindow::View() const
{
    return m_application->ActiveSheet().data().view;
}

void WorkbookWindow::setView(int view)
{
    WorkbookSheet &sheet = m_application->ActiveSheet();
    if (view != xl::NormalView && view != xl::PageBreakPreview && view != xl::PageLayoutView) {
        throw Error(WorkbookError::ApplicationDefined, QStringLiteral("Class:Window"),
                    QStringLiteral("There is no window view %1.").arg(view));
    }
    if (sheet.data().view != view) {
        sheet.edit().view = view;
    }
}
