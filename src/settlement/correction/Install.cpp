#include "Install.h"

#include "frmSuaThanhLy.h"
#include "frmSuaThanhLyV2.h"
#include "platform/forms/WindowCatalog.h"

void installSettlementCorrection()
{
    PARV_ADD_WINDOW(frmSuaThanhLy);
    PARV_ADD_WINDOW(frmSuaThanhLyV2);
}
