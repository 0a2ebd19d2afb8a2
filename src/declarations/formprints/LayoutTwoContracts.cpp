#include "clsInTKNHapvaXuat.h"

void clsInTKNHapvaXuat::InTKNKasExcel_MN() {}

void clsInTKNHapvaXuat::InTKXKasExcel_MN() {}

QString clsInTKNHapvaXuat::GetTenCuHQ(qint32)
{
    return {};
}
