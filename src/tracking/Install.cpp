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
    installStock();
}
