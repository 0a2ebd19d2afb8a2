#include "frmChonNPLChoSP.h"

#include "GoodsFindBox.h"

frmChonNPLChoSP::frmChonNPLChoSP(QWidget *parent)
    : NormMaterialPickerWindow(QStringLiteral("NPLChuaChonChoSP"), QStringLiteral("NPLDaChonChoSP"), parent)
{
    setObjectName(QStringLiteral("frmChonNPLChoSP"));
}

frmChonNPLChoSP::~frmChonNPLChoSP() = default;

