#include "Install.h"

#include "DossierCommands.h"
#include "clsQTThanhLyForm.h"
#include "frmDongHSTL.h"
#include "frmKiemTraDMTL.h"
#include "frmKiemTraNPLTL.h"
#include "frmKiemTraNgayTL.h"
#include "frmNPLXuatNoNhap.h"
#include "frmQTThanhLy.h"
#include "frmThanhLyListToKhai.h"
#include "frmThanhly.h"
#include "frmThanhlyMoi.h"
#include "frmThongSoThanhLy.h"
#include "frmUpdateNgayThucXN.h"
#include "frmXulyTrangThaiThanhLy.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

void installSettlementDossier()
{
    PARV_ADD_WINDOW(frmKiemTraDMTL);
    PARV_ADD_WINDOW(frmKiemTraNPLTL);
    PARV_ADD_WINDOW(frmKiemTraNgayTL);
    PARV_ADD_WINDOW(frmNPLXuatNoNhap);
    PARV_ADD_WINDOW(frmQTThanhLy);
    PARV_ADD_WINDOW(frmThanhLyListToKhai);
    PARV_ADD_WINDOW(frmThanhly);
    PARV_ADD_WINDOW(frmThanhlyMoi);
    PARV_ADD_WINDOW(frmThongSoThanhLy);

    clsQTThanhLyForm::setDossierOpener(OpenThanhLyDossier);
    MenuCommands::set(QStringLiteral("mnuTaoHoSoThanhLyMoi"), [](const MenuCommands::Call &) { OpenNewThanhLyDossier(); });
    frmThanhLyListToKhai::installLinks();

    // Closing from the menu, state reset and actual dates
    PARV_ADD_WINDOW(frmDongHSTL);
    PARV_ADD_WINDOW(frmUpdateNgayThucXN);
    PARV_ADD_WINDOW(frmXulyTrangThaiThanhLy);
    MenuCommands::set(QStringLiteral("mnuCapNhatNgayThucXN"),
                      [](const MenuCommands::Call &) { frmUpdateNgayThucXN::openForExports(); });
}
