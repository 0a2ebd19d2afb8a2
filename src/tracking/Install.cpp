#include "Install.h"

#include "platform/forms/WindowCatalog.h"
#include "tracking/deadlines/frmNPLTonTL.h"
#include "tracking/deadlines/frmTheoDoiTK.h"
#include "tracking/deadlines/frmToKhaiPhaiNopThue.h"
#include "tracking/deadlines/frmToKhaiTonNho.h"
#include "tracking/plans/frmKeHoachNPL.h"
#include "tracking/plans/frmKehoachSanpham.h"
#include "tracking/plans/frmKehoachSanphamDetail.h"
#include "tracking/plans/frmKehoachSanphamDetailExcel.h"

void installTracking()
{
    // Deadline tracking: the menu's windows and the dossier's small-tax window.
    PARV_ADD_WINDOW(frmTheoDoiTKN);
    PARV_ADD_WINDOW(frmTheoDoiTKX);
    PARV_ADD_WINDOW(frmToKhaiPhaiNopThue);
    PARV_ADD_WINDOW(frmToKhaiTonNho);
    PARV_ADD_WINDOW(frmNPLTonTL);

    // The yearly plans: list, editor with its workbook import, raw-material plan.
    PARV_ADD_WINDOW(frmKehoachSanpham);
    PARV_ADD_WINDOW(frmKehoachSanphamDetail);
    PARV_ADD_WINDOW(frmKehoachSanphamDetailExcel);
    PARV_ADD_WINDOW(frmKeHoachNPL);
}
