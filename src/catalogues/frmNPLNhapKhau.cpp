#include "frmNPLNhapKhau.h"

#include "GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

frmNPLNhapKhau::frmNPLNhapKhau(QWidget *parent)
    : GoodsCatalogueWindow(
        GoodsCatalogue::rawMaterialCatalogue(),
        [this]() -> GoodsCatalogueController & { return objForm.get(); }, parent)
{}

frmNPLNhapKhau::~frmNPLNhapKhau() = default;

namespace {

// The find box reaches the item list through the window's one instance.
const bool findRegistered = [] {
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLList"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmNPLNhapKhau>()->objForm->FinSNPL(code, name);
                                  });
    return true;
}();

} // namespace

PARV_REGISTER_WINDOW(frmNPLNhapKhau)
