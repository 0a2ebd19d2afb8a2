#include "Install.h"

#include "frmNPLSuaFromExcell.h"
#include "frmNhapMoiMaHS.h"

#include "catalogues/GoodsHooks.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

namespace {

// The menu's "ChuyÓn m· HS thµnh 8 sè": the window opens modally, given nothing.
void mnuHS8So()
{
    Forms::instance<frmNhapMoiMaHS>()->showModal();
}

} // namespace

void installTransferCorrections()
{
    PARV_ADD_WINDOW(frmNPLSuaFromExcell);
    PARV_ADD_WINDOW(frmNhapMoiMaHS);
    // The raw-material window's cmdSuaNPL; its grid is not reloaded afterwards.
    GoodsHooks::of(true).openRewriteFromWorkbook
        = [] { Forms::instance<frmNPLSuaFromExcell>()->showModal(); };
    MenuCommands::set(QStringLiteral("mnuHS8So"), [](const MenuCommands::Call &) { mnuHS8So(); });
}
