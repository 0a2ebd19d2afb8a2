#include "frmSPXuatKhau.h"

#include "GoodsFindBox.h"

frmSPXuatKhau::frmSPXuatKhau(QWidget *parent)
    : GoodsCatalogueWindow(
        GoodsCatalogue::productCatalogue(), [this]() -> GoodsCatalogueController & { return objForm.get(); },
        parent)
{}

frmSPXuatKhau::~frmSPXuatKhau() = default;

