#include "Install.h"

#include "platform/forms/WindowCatalog.h"
#include "tracking/deadlines/frmNPLTonTL.h"
#include "tracking/deadlines/frmTheoDoiTK.h"
#include "tracking/deadlines/frmToKhaiPhaiNopThue.h"
#include "tracking/deadlines/frmToKhaiTonNho.h"

void installTracking()
{
    // Deadline tracking: the menu's windows and the dossier's small-tax window.
    PARV_ADD_WINDOW(frmTheoDoiTKN);
    PARV_ADD_WINDOW(frmTheoDoiTKX);
    PARV_ADD_WINDOW(frmToKhaiPhaiNopThue);
    PARV_ADD_WINDOW(frmToKhaiTonNho);
    PARV_ADD_WINDOW(frmNPLTonTL);
}
