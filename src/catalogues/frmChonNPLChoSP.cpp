#include "frmChonNPLChoSP.h"

#include "GoodsFindBox.h"
#include "platform/forms/WindowCatalog.h"

frmChonNPLChoSP::frmChonNPLChoSP(QWidget *parent)
    : NormMaterialPickerWindow(QStringLiteral("NPLChuaChonChoSP"), QStringLiteral("NPLDaChonChoSP"), parent)
{
    setObjectName(QStringLiteral("frmChonNPLChoSP"));
}

frmChonNPLChoSP::~frmChonNPLChoSP() = default;

namespace {

// The find box reaches both lists through the window's one instance.
const bool findRegistered = [] {
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLChuaChonChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoSP>()->objForm->FinSNPLChuaChon(code, name);
                                  });
    GoodsFindBox::registerRequest(GoodsFindBox::Kind::RawMaterials, QStringLiteral("NPLDaChonChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoSP>()->objForm->FinSNPLCHon(code, name);
                                  });
    return true;
}();

} // namespace

PARV_REGISTER_WINDOW(frmChonNPLChoSP)
