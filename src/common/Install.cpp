#include "Install.h"

#include "DocumentOpener.h"
#include "ErrorReport.h"
#include "common/core/constants.h"
#include "frmShowError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormController.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/ErrorLog.h"
#include "platform/workbooks/WorkbookApplication.h"

void installCommon()
{
    FormController::setErrorReporter([](const QString &location) { ReportCurrentError(location); });
    // The layers below the windows show nothing themselves: a workbook handed to the user opens
    // with the desktop's program, the error log's own box is a message box.
    WorkbookApplication::setDocumentOpener(&Dialogs::openDocument);
    // A desktop opener that fails is told, not only one that cannot be started.
    DocumentOpener::install();
    ErrorLog::setProgramDefaults(QStringLiteral("PARV_SX"), CommonText::programMajorMinor);
    ErrorLog::setMessageBox(
        [](const QString &text) { Dialogs::messageBox(text, MsgStyle::OkOnly, QString()); });
    PARV_ADD_WINDOW(frmShowError);
    PARV_ADD_WINDOW(frmViewReport);
}
