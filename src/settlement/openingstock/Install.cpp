#include "Install.h"

#include "frmNPLTon.h"
#include "platform/forms/WindowCatalog.h"

void installSettlementOpeningStock()
{
    PARV_ADD_WINDOW(frmNPLTon);
}
