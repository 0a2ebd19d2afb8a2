#include "frmChonNPLChoTKNhap.h"

#include "catalogues/GoodsFindBox.h"

frmChonNPLChoTKNhap::frmChonNPLChoTKNhap(QWidget *parent)
    : GoodsPickerWindow(true, QStringLiteral("NPLChuaChonChoTKNhap"), QStringLiteral("NPLDaChonChoTKNhap"),
                        parent)
{
    setObjectName(QStringLiteral("frmChonNPLChoTKNhap"));
}

frmChonNPLChoTKNhap::~frmChonNPLChoTKNhap() = default;

