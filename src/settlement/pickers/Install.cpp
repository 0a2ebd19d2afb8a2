#include "Install.h"

#include "DeclarationPickers.h"
#include "SchedulePickers.h"
#include "frmTinTheoSTK.h"
#include "platform/forms/WindowCatalog.h"

void installSettlementPickers()
{
    PARV_ADD_WINDOW(frmTinTheoSTK);
    DeclarationPickers::install();
    SchedulePickers::install();
}
