#include "frmSPXuatKhau.h"

#include "GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

frmSPXuatKhau::frmSPXuatKhau(QWidget *parent)
    : GoodsCatalogueWindow(
        GoodsCatalogue::productCatalogue(), [this]() -> GoodsCatalogueController & { return objForm.get(); },
        parent)
{}

frmSPXuatKhau::~frmSPXuatKhau() = default;

namespace {

// The find box reaches the item list through the window's one instance.
const bool findRegistered = [] {
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::Products, QStringLiteral("SPList"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmSPXuatKhau>()->objForm->FinSSP(code, name);
                                  });
    return true;
}();

} // namespace

PARV_REGISTER_WINDOW(frmSPXuatKhau)
