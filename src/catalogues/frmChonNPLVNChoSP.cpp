#include "frmChonNPLVNChoSP.h"

#include "GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

frmChonNPLVNChoSP::frmChonNPLVNChoSP(QWidget *parent)
    : NormMaterialPickerWindow(QStringLiteral("NPLChuaChonVNChoSP"), QStringLiteral("NPLDaChonVNChoSP"), parent)
{
    setObjectName(QStringLiteral("frmChonNPLVNChoSP"));
}

frmChonNPLVNChoSP::~frmChonNPLVNChoSP() = default;

namespace {

// The find box reaches both lists through the window's one instance.
const bool findRegistered = [] {
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLChuaChonVNChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLVNChoSP>()->objForm->FinSNPLChuaChon(code, name);
                                  });
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLDaChonVNChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLVNChoSP>()->objForm->FinSNPLCHon(code, name);
                                  });
    return true;
}();

} // namespace

PARV_REGISTER_WINDOW(frmChonNPLVNChoSP)
