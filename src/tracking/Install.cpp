#include "Install.h"

#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "stock/StockChoiceWindow.h"
#include "stock/frmKiemTraDMSP.h"
#include "stock/frmTheoDoiTLNPLSD.h"
#include "stock/frmTheoDoiTonNPL.h"
#include "stock/frmTheoDoiTonNPLKhongCanTL.h"
#include "tracking/deadlines/frmNPLTonTL.h"
#include "tracking/deadlines/frmTheoDoiTK.h"
#include "tracking/deadlines/frmToKhaiPhaiNopThue.h"
#include "tracking/deadlines/frmToKhaiTonNho.h"
#include "tracking/plans/MonthlyPlanWindows.h"
#include "tracking/plans/frmKeHoachNPL.h"
#include "tracking/plans/frmKehoachSanpham.h"
#include "tracking/plans/frmKehoachSanphamDetail.h"
#include "tracking/plans/frmKehoachSanphamDetailExcel.h"

namespace {

// Raw-material stock tracking: the norm check, the two stock views with their choice windows,
// and a batch's raw-material use.
void installStock()
{
    PARV_ADD_WINDOW(frmKiemTraDMSP);
    PARV_ADD_WINDOW(frmTheoDoiTLNPLSD);
    PARV_ADD_WINDOW(frmDanhSachNPLNew);
    PARV_ADD_WINDOW(frmDanhSachNPL);
    PARV_ADD_WINDOW(frmTheoDoiTonNPLKhongCanTL);
    PARV_ADD_WINDOW(frmTheoDoiTonNPL);
    ExportDeclarationLinks::set(QStringLiteral("frmTheoDoiTonNPLKhongCanTL"), [](clsToKhaiXuatForm &form) {
        Forms::instance<frmTheoDoiTonNPLKhongCanTL>()->startForDeclaration(form.key_ToKhaiID);
    });
}

} // namespace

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

    // The monthly plans: list, editor with its workbook import, raw-material plan.
    PARV_ADD_WINDOW(frmKehoachSPThang);
    PARV_ADD_WINDOW(frmKehoachSPDetailThang);
    PARV_ADD_WINDOW(frmKehoachSPDetailExcelThang);
    PARV_ADD_WINDOW(frmKeHoachNPLThang);

    installStock();
}
