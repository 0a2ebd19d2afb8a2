#include "Install.h"

#include "ErrorReport.h"
#include "frmShowError.h"
#include "platform/forms/FormController.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/reports/frmViewReport.h"

void installCommon()
{
    FormController::setErrorReporter([](const QString &location) { ReportCurrentError(location); });
    PARV_ADD_WINDOW(frmShowError);
    PARV_ADD_WINDOW(frmViewReport);
}
