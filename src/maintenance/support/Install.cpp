#include "Install.h"

#include "common/core/CommonHooks.h"
#include "frmSendComment.h"
#include "frmSendError.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"

void installMaintenanceSupport()
{
    // The menu opens the report window by name, without an error text of its own.
    PARV_ADD_WINDOW(frmSendError);
    PARV_ADD_WINDOW(frmSendComment);
    // The error window's Yes.
    CommonHooks::sendErrorReport() = [](const QString &errorDescription) {
        frmSendError *window = Forms::instance<frmSendError>();
        window->key_ErrorDescription = errorDescription;
        window->showModal();
    };
    // The link on the main window's background.
    CommonHooks::sendComment() = [] { Forms::instance<frmSendComment>()->showModal(); };
}
