#include "Install.h"

#include "frmExportToKhai.h"
#include "platform/forms/WindowCatalog.h"

void installTransferWindows()
{
    PARV_ADD_WINDOW(frmExportToKhai);
}
