#include "Install.h"

#include "OfficeVersionCheck.h"
#include "StartupNotices.h"
#include "frmChangeRasPW.h"
#include "frmChangeVanPW.h"
#include "frmChangeVanPW_Qe.h"
#include "frmHoiDeTiepTuc1.h"
#include "frmImageCT.h"
#include "frmRasStatus.h"
#include "frmThongBao1.h"
#include "frmThongBao196.h"
#include "frmThongBao4.h"
#include "frmThongBao5.h"
#include "frmThongBao6.h"
#include "frmThongBaoTT.h"
#include "frmThongTinPhienBanMoi.h"
#include "frmVAN_KB.h"
#include "frmVAN_KB_NEW.h"
#include "frmVAN_KB_WAIT.h"
#include "frmVAN_ShowKQ.h"
#include "frmVanAcount.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"
#include "shell/ShellHooks.h"

void installExchange()
{
    PARV_ADD_WINDOW(frmChangeRasPW);
    PARV_ADD_WINDOW(frmChangeVanPW);
    PARV_ADD_WINDOW(frmChangeVanPW_Qe);
    PARV_ADD_WINDOW(frmHoiDeTiepTuc1);
    PARV_ADD_WINDOW(frmImageCT);
    PARV_ADD_WINDOW(frmRasStatus);
    PARV_ADD_WINDOW(frmThongBao1);
    PARV_ADD_WINDOW(frmThongBao196);
    PARV_ADD_WINDOW(frmThongBao4);
    PARV_ADD_WINDOW(frmThongBao5);
    PARV_ADD_WINDOW(frmThongBao6);
    PARV_ADD_WINDOW(frmThongBaoTT);
    PARV_ADD_WINDOW(frmThongTinPhienBanMoi);
    PARV_ADD_WINDOW(frmVAN_KB);
    PARV_ADD_WINDOW(frmVAN_KB_NEW);
    PARV_ADD_WINDOW(frmVAN_KB_WAIT);
    PARV_ADD_WINDOW(frmVAN_ShowKQ);
    PARV_ADD_WINDOW(frmVanAcount);

    // The main window's load runs the start-up notices and then the version-4 check; they live
    // here because this folder builds on the shell.
    ShellHooks::checkHQV4OnStart() = [] {
        OfficeVersionCheck::loadSettings();
        OfficeVersionCheck::CheckHQV4OnStart();
    };
    ShellHooks::startupNotices() = [](const std::function<void()> &backupReminder) {
        StartupNotices::runAtStart(StartupNotices::showNotice, backupReminder, [] {
            OfficeVersionCheck::loadSettings();
            OfficeVersionCheck::CheckHQV4OnStart();
        });
    };
    MenuCommands::set(QStringLiteral("mnuHuongDanHS8"),
                      [](const MenuCommands::Call &) { StartupNotices::showHsCodeNotice(); });
}
