#include "InCV32.h"

void LoadThongTinCV32(const QString &) {}

bool AddThongTinCV32(const QString &)
{
    return false;
}
