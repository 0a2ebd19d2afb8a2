#include "clsPrintTK.h"

RecordsetPtr clsPrintTK::GetRsPhuLucHHXuat(qint32, const QString &)
{
    return {};
}

RecordsetPtr clsPrintTK::GetRsPhuLucHHNhap(qint32, const QString &)
{
    return {};
}

void clsPrintTK::InPhuLucHHNhap() {}

void clsPrintTK::InPhuLucHHXuat() {}
