#include "Install.h"

#include "ChanePWSQLClient.h"
#include "frmBackUp.h"
#include "frmChangePWD.h"
#include "frmT_SQL.h"
#include "platform/forms/WindowCatalog.h"

void installMaintenanceTools()
{
    PARV_ADD_WINDOW(frmBackUp);
    PARV_ADD_WINDOW(frmChangePWD);
    PARV_ADD_WINDOW(ChanePWSQLClient);
    PARV_ADD_WINDOW(frmT_SQL);
}
