#include "Install.h"

#include "frmBackUp.h"
#include "frmT_SQL.h"
#include "platform/forms/WindowCatalog.h"

void installMaintenanceTools()
{
    PARV_ADD_WINDOW(frmBackUp);
    PARV_ADD_WINDOW(frmT_SQL);
}
