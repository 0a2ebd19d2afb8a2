#include "Install.h"

#include "frmSuaDoiTrangThaiBK.h"
#include "platform/forms/WindowCatalog.h"

void installCatalogueLists()
{
    PARV_ADD_WINDOW(frmSuaDoiTrangThaiBK);
}
