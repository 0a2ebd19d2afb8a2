#include "frmChonSPChoTKXuat.h"

#include "catalogues/GoodsFindBox.h"

frmChonSPChoTKXuat::frmChonSPChoTKXuat(QWidget *parent)
    : GoodsPickerWindow(false, QStringLiteral("SPChuaChonChoTKXuat"), QStringLiteral("SPDaChonChoTKXuat"),
                        parent)
{
    setObjectName(QStringLiteral("frmChonSPChoTKXuat"));
}

frmChonSPChoTKXuat::~frmChonSPChoTKXuat() = default;

