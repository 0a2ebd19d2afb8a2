#include "Install.h"

#include "MDIFrmPLOV.h"
#include "ShellForms.h"
#include "common/core/CommonHooks.h"
#include "frmAdminPassword.h"
#include "frmChonDNKB.h"
#include "frmChonDVHQ.h"
#include "frmChonKHUser.h"
#include "frmConfigYard.h"
#include "frmDoiMatKhau.h"
#include "frmKhachHangDetail.h"
#include "frmKhachHangList.h"
#include "frmLock.h"
#include "frmLogon.h"
#include "frmOPBkGround.h"
#include "frmSetMatKhau.h"
#include "frmStart.h"
#include "frmThietLapThongSoKB.h"
#include "frmThongSoInTK.h"
#include "frmThongtinSanpham.h"
#include "frmUpdateDBPro.h"
#include "frmUserDetail.h"
#include "frmUserInfo.h"
#include "frmUserList.h"
#include "mdFont.h"
#include "mdShell.h"
#include "platform/forms/WindowCatalog.h"

void installShell()
{
    PARV_ADD_WINDOW(MDIFrmPLOV);
    PARV_ADD_WINDOW(frmAdminPassword);
    PARV_ADD_WINDOW(frmChonDNKB);
    PARV_ADD_WINDOW(frmChonDVHQ);
    PARV_ADD_WINDOW(frmChonKHUser);
    PARV_ADD_WINDOW(frmConfigYard);
    PARV_ADD_WINDOW(frmDoiMatKhau);
    PARV_ADD_WINDOW(frmKhachHangDetail);
    PARV_ADD_WINDOW(frmKhachHangList);
    PARV_ADD_WINDOW(frmLock);
    PARV_ADD_WINDOW(frmLogon);
    PARV_ADD_WINDOW(frmOPBkGround);
    PARV_ADD_WINDOW(frmSetMatKhau);
    PARV_ADD_WINDOW(frmStart);
    PARV_ADD_WINDOW(frmThietLapThongSoKB);
    PARV_ADD_WINDOW(frmThongSoInTK);
    PARV_ADD_WINDOW(frmThongtinSanpham);
    PARV_ADD_WINDOW(frmUpdateDBPro);
    PARV_ADD_WINDOW(frmUserDetail);
    PARV_ADD_WINDOW(frmUserInfo);
    PARV_ADD_WINDOW(frmUserList);

    CommonHooks::restoreEnvironment() = [] {
        RestoreBackupFont();
        SetORIMEnviroiment();
    };
    // The shell's windows that end the program (no customs office chosen) stop the start-up too.
    ShellForms::endProgramHandler() = mdShell::endProgram;
}
