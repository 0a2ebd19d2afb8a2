#include "Install.h"

#include "frmAllDanhMucOnline.h"

#include "platform/forms/WindowCatalog.h"

void installTransferCatalogueUpdate()
{
    // The main menu's mnuCapNhatDMInternet opens it by name, modally.
    PARV_ADD_WINDOW(frmAllDanhMucOnline);
}
