#include "frmChonNPLChoTKNhap.h"

#include "catalogues/GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

frmChonNPLChoTKNhap::frmChonNPLChoTKNhap(QWidget *parent)
    : GoodsPickerWindow(true, QStringLiteral("NPLChuaChonChoTKNhap"), QStringLiteral("NPLDaChonChoTKNhap"),
                        parent)
{
    setObjectName(QStringLiteral("frmChonNPLChoTKNhap"));
}

frmChonNPLChoTKNhap::~frmChonNPLChoTKNhap() = default;

namespace {

// The find box reaches both lists through the window's one instance.
const bool findRegistered = [] {
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLChuaChonChoTKNhap"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoTKNhap>()->objForm->FinSNPLChuaChon(code,
                                                                                                       name);
                                  });
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLDaChonChoTKNhap"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoTKNhap>()->objForm->FinSNPLCHon(code,
                                                                                                   name);
                                  });
    return true;
}();

} // namespace

PARV_REGISTER_WINDOW(frmChonNPLChoTKNhap)
