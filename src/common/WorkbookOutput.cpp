#include "WorkbookOutput.h"

#include "ErrorReport.h"
#include "Global.h"
#include "constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/WorkbookApplication.h"

void RunWorkbookOutput(const QString &location, const std::function<void(WorkbookApplication &)> &fill)
{
    SetMouseWait();
    try {
        WorkbookApplication excel;
        fill(excel);
        SetMouseDefault();
    } catch (const Error &error) {
        SetMouseDefault();
        if (error.number() == WorkbookError::PermissionDenied) {
            Dialogs::messageBox(
                QStringLiteral("H\u00b7y \u00ae\u00e3ng file excel \u00aeang m\u00eb tr\u00ad\u00edc khi in")
                    + QStringLiteral("\r\n") + error.description(),
                MsgStyle::Information, CommonText::notice);
        }
        ReportError(error, location);
    } catch (...) {
        SetMouseDefault();
        ReportCurrentError(location);
    }
}
