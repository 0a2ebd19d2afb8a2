#include "Install.h"

#include "plans/MonthlyPlanWindows.h"
#include "plans/frmKeHoachNPL.h"
#include "plans/frmKehoachSanpham.h"
#include "plans/frmKehoachSanphamDetail.h"
#include "plans/frmKehoachSanphamDetailExcel.h"
#include "platform/forms/WindowCatalog.h"

void installTracking()
{
    // The yearly plans: list, editor with its workbook import, raw-material plan.
    PARV_ADD_WINDOW(frmKehoachSanpham);
    PARV_ADD_WINDOW(frmKehoachSanphamDetail);
    PARV_ADD_WINDOW(frmKehoachSanphamDetailExcel);
    PARV_ADD_WINDOW(frmKeHoachNPL);
    // The monthly plans: list, editor with its workbook import, raw-material plan.
    PARV_ADD_WINDOW(frmKehoachSPThang);
    PARV_ADD_WINDOW(frmKehoachSPDetailThang);
    PARV_ADD_WINDOW(frmKehoachSPDetailExcelThang);
    PARV_ADD_WINDOW(frmKeHoachNPLThang);
}
