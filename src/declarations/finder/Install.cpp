#include "Install.h"

#include "DeclarationWorkbookWindows.h"
#include "frmFindTK2002.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

void installDeclarationFinder()
{
    PARV_ADD_WINDOW(frmFindTK2002);

    frmFindTK2002::installLinks();
    DeclarationWorkbookWindows::installLinks();
    MenuCommands::set(QString::fromLatin1(MainMenu::DeclarationFinder), [](const MenuCommands::Call &call) {
        frmFindTK2002::open(call.args.value(0, QStringLiteral("N")), QStringLiteral("Menu"));
    });
}
