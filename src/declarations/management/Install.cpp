#include "Install.h"

#include "ClsQuanLyToKhaiForm.h"
#include "ManualDialogLinks.h"
#include "frmHoiDeTiepTuc.h"
#include "frmQuanLyToKhai.h"
#include "frmThietLapTuDong.h"
#include "frmToKhaiKDAction.h"
#include "frmXuLyDangKy.h"
#include "frmXulyKhaiDienTu.h"
#include "platform/forms/WindowCatalog.h"

void installDeclarationManagement()
{
    PARV_ADD_WINDOW(frmHoiDeTiepTuc);
    PARV_ADD_WINDOW(frmQuanLyToKhai);
    PARV_ADD_WINDOW(frmThietLapTuDong);
    PARV_ADD_WINDOW(frmToKhaiKDAction);
    PARV_ADD_WINDOW(frmXuLyDangKy);
    PARV_ADD_WINDOW(frmXulyKhaiDienTu);

    ClsQuanLyToKhaiForm::installPasses();
    frmQuanLyToKhai::installLinks();
    ManualDialogLinks::registerImportLinks();
}
