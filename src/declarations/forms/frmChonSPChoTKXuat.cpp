#include "frmChonSPChoTKXuat.h"

#include "catalogues/GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

frmChonSPChoTKXuat::frmChonSPChoTKXuat(QWidget *parent)
    : GoodsPickerWindow(false, QStringLiteral("SPChuaChonChoTKXuat"), QStringLiteral("SPDaChonChoTKXuat"),
                        parent)
{
    setObjectName(QStringLiteral("frmChonSPChoTKXuat"));
}

frmChonSPChoTKXuat::~frmChonSPChoTKXuat() = default;

namespace {

const bool findRegistered = [] {
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::Products, QStringLiteral("SPChuaChonChoTKXuat"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonSPChoTKXuat>()->objForm->FinSSPChuaChon(code,
                                                                                                     name);
                                  });
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::Products, QStringLiteral("SPDaChonChoTKXuat"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonSPChoTKXuat>()->objForm->FinSSPCHon(code, name);
                                  });
    return true;
}();

} // namespace

PARV_REGISTER_WINDOW(frmChonSPChoTKXuat)
