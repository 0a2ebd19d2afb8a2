#include "clsSPXuatKhauForm.h"

#include "frmSPFind.h"
#include "frmSPXuatKhau.h"
#include "platform/forms/Forms.h"

clsSPXuatKhauForm::clsSPXuatKhauForm()
    : GoodsCatalogueController(GoodsCatalogue::productCatalogue())
{}

void clsSPXuatKhauForm::openFindBox()
{
    frmSPFind *box = Forms::instance<frmSPFind>();
    box->Key_RequestType = catalogue().findRequestKey;
    box->showModal();
}

GoodsCatalogueWindow *clsSPXuatKhauForm::window() const
{
    return Forms::instance<frmSPXuatKhau>();
}

void clsSPXuatKhauForm::closeFindBox()
{
    if (frmSPFind *box = Forms::existing<frmSPFind>(); box && box->isLoaded()) {
        box->close();
    }
}
