#include "frmNPLNhapKhau.h"

#include "GoodsFindBox.h"

frmNPLNhapKhau::frmNPLNhapKhau(QWidget *parent)
    : GoodsCatalogueWindow(
        GoodsCatalogue::rawMaterialCatalogue(),
        [this]() -> GoodsCatalogueController & { return objForm.get(); }, parent)
{}

frmNPLNhapKhau::~frmNPLNhapKhau() = default;

