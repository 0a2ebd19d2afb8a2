#include "Install.h"

#include "frmUpdateTyGiaUSD.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

void installMaintenanceRates()
{
    // Also opened by name from the dollar variant of report form 05, with its batch.
    PARV_ADD_WINDOW(frmUpdateTyGiaUSD);
    MenuCommands::set(QStringLiteral("mnuCapNhatTyGiaUSDChoTKN"),
                      [](const MenuCommands::Call &) { frmUpdateTyGiaUSD::openFromMenu(); });
}
