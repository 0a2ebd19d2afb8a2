#include "Install.h"

#include "StageEditorWindow.h"
#include "frmChonToKhai.h"
#include "frmDieuChinhThue.h"
#include "frmQuaTrinhDC.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

void installDeclarationStages()
{
    PARV_ADD_WINDOW(frmChonToKhai);
    PARV_ADD_WINDOW(frmDieuChinhThue);
    PARV_ADD_WINDOW(frmKiemHoa);
    PARV_ADD_WINDOW(frmQuaTrinhDC);
    PARV_ADD_WINDOW(frmTinhThue);
    PARV_ADD_WINDOW(frmXemTon);

    StageEditorWindow::installLinks();
    frmQuaTrinhDC::installLinks();
    // The main menu's inspection, tax, adjustment and cancel commands name their declaration here.
    MenuCommands::set(QString::fromLatin1(MainMenu::DeclarationChooser), [](const MenuCommands::Call &call) {
        frmChonToKhai::open(call.args.value(0, QStringLiteral("N")), call.args.value(1, QStringLiteral("K")));
    });
}
