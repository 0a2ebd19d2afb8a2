#include "clsNplNhapKhauForm.h"

#include "common/ErrorReport.h"
#include "frmNPLFind.h"
#include "frmNPLNhapKhau.h"
#include "platform/forms/Forms.h"

clsNplNhapKhauForm::clsNplNhapKhauForm()
    : GoodsCatalogueController(GoodsCatalogue::rawMaterialCatalogue())
{}

void clsNplNhapKhauForm::RefreshForm()
{
    guarded(location("Sub", "RefreshForm()"), [&] {
        RefrestNPL();
        RefrestKhaiBaoNPL();
    });
}

void clsNplNhapKhauForm::openFindBox()
{
    frmNPLFind *box = Forms::instance<frmNPLFind>();
    box->Key_RequestType = catalogue().findRequestKey;
    box->showModal();
}

GoodsCatalogueWindow *clsNplNhapKhauForm::window() const
{
    return Forms::instance<frmNPLNhapKhau>();
}

void clsNplNhapKhauForm::closeFindBox()
{
    if (frmNPLFind *box = Forms::existing<frmNPLFind>(); box && box->isLoaded()) {
        box->close();
    }
}
