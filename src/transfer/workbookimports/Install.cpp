#include "Install.h"

#include "CatalogueImports.h"
#include "DeclarationGoodsImports.h"
#include "frmThongSoImportInv.h"

#include "catalogues/GoodsHooks.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationValues.h"
#include "declarations/forms/frmToKhaiNhap.h"
#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"

namespace {

int lineCount(const RecordsetPtr &lines)
{
    return lines ? lines->recordCount() : 0;
}

// The declaration takes a line or tells why not; a line is taken when its goods grid grew.
template<class Form>
bool addMaterial(Form &form, const WorkbookMaterialLine &l)
{
    const int before = lineCount(form.oRsDHangMDDK);
    form.AddOneNPLByExcel(l.code, l.country, l.quantity, l.unitPrice, l.value, l.dutyRate, l.exciseRate,
                          l.vatRate, l.otherRate);
    return lineCount(form.oRsDHangMDDK) > before;
}

void installDeclarationReceivers()
{
    DeclarationGoodsReceivers &receivers = DeclarationGoodsReceivers::instance();
    receivers.importMaterial = [](const WorkbookMaterialLine &line) {
        return addMaterial(Forms::instance<frmToKhaiNhap>()->objForm.get(), line);
    };
    receivers.exportMaterial = [](const WorkbookMaterialLine &line) {
        return addMaterial(Forms::instance<frmToKhaiXuat>()->objForm.get(), line);
    };
    receivers.exportProduct = [](const WorkbookProductLine &l) {
        clsToKhaiXuatForm &form = Forms::instance<frmToKhaiXuat>()->objForm.get();
        const int before = lineCount(form.oRsDHangMDDK);
        form.AddOneSPByExcel(l.code, l.quantity, l.unitPrice, l.value, l.note);
        return lineCount(form.oRsDHangMDDK) > before;
    };
    receivers.importTotal = [] {
        frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
        return ImportDeclarationValues::number(w->text(w->txtTongTGKB)).value_or(0.0);
    };
    receivers.setImportTotal = [](double total) {
        frmToKhaiNhap *w = Forms::instance<frmToKhaiNhap>();
        w->setText(w->txtTongTGKB, DeclarationFormController::numberText(total));
        w->objForm.get().TinhThue();
    };
}

} // namespace

void installTransferWorkbookImports()
{
    // Reached only by the main window's layout-settings procedure, by name.
    PARV_ADD_WINDOW(frmThongSoImportInv);
    PARV_ADD_WINDOW(frmNPLFromEXcel);
    PARV_ADD_WINDOW(frmSPFromEXcel);
    PARV_ADD_WINDOW(frmNPLTKFromEXcel);
    PARV_ADD_WINDOW(frmSPTKFromEXcel);
    GoodsHooks::of(true).openWorkbookImport = [] { Forms::instance<frmNPLFromEXcel>()->showModal(); };
    GoodsHooks::of(false).openWorkbookImport = [] { Forms::instance<frmSPFromEXcel>()->showModal(); };
    installDeclarationReceivers();
    // F6 in the declarations' goods grids.
    ImportDeclarationLinks::set(QStringLiteral("frmNPLTKFromEXcel"), [](clsToKhaiNhapForm &) {
        frmNPLTKFromEXcel *w = Forms::instance<frmNPLTKFromEXcel>();
        w->Key_From = QStringLiteral("TKN");
        w->showModal();
    });
    ExportDeclarationLinks::set(QStringLiteral("frmNPLTKFromEXcel"), [](clsToKhaiXuatForm &) {
        frmNPLTKFromEXcel *w = Forms::instance<frmNPLTKFromEXcel>();
        w->Key_From = QStringLiteral("TKX");
        w->showModal();
    });
    ExportDeclarationLinks::set(QStringLiteral("frmSPTKFromEXcel"), [](clsToKhaiXuatForm &) {
        Forms::instance<frmSPTKFromEXcel>()->showModal();
    });
}
