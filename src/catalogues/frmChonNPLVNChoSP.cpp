#include "frmChonNPLVNChoSP.h"

#include "GoodsFindBox.h"

frmChonNPLVNChoSP::frmChonNPLVNChoSP(QWidget *parent)
    : NormMaterialPickerWindow(QStringLiteral("NPLChuaChonVNChoSP"), QStringLiteral("NPLDaChonVNChoSP"), parent)
{
    setObjectName(QStringLiteral("frmChonNPLVNChoSP"));
}

frmChonNPLVNChoSP::~frmChonNPLVNChoSP() = default;

