#include "ReferenceCatalogueForms.h"

// Each pair: the controller knows its catalogue and reaches its window as the program-wide
// instance; the window is built from the same catalogue.
#define PARV_REFERENCE_PAIR(Window, Controller, catalogue)                                                   \
    Controller::Controller()                                                                                 \
        : ReferenceCatalogueController(ReferenceCatalogues::catalogue(), [] {                                \
            return static_cast<ReferenceCatalogueWindow *>(Forms::instance<Window>());                       \
        })                                                                                                   \
    {}                                                                                                       \
    Window::Window()                                                                                         \
        : ReferenceCatalogueWindowOf<Controller>(ReferenceCatalogues::catalogue())                           \
    {}

PARV_REFERENCE_PAIR(frmS_Nuoc, clsSNuocForm, countries)
PARV_REFERENCE_PAIR(frmS_DVT, clsSDVTForm, units)
PARV_REFERENCE_PAIR(frmS_DonViHQ, clsSHaiQuanForm, customsOffices)
PARV_REFERENCE_PAIR(frmS_NGTE, clsSNGTEForm, currencies)
PARV_REFERENCE_PAIR(frmS_PTVT, clsSPTVTForm, transportModes)
PARV_REFERENCE_PAIR(frmS_LHINHMD, clsSLHINHMDForm, declarationTypes)
PARV_REFERENCE_PAIR(frmS_DKGH, clsSDKGHForm, deliveryTerms)
PARV_REFERENCE_PAIR(frmS_CUCHQ, clsSCUCHQForm, customsDepartments)
PARV_REFERENCE_PAIR(frmS_CUAKHAU, clsSCUAKHAUForm, borderGates)
PARV_REFERENCE_PAIR(frmS_PTTT, clsSPTTTForm, paymentMethods)
PARV_REFERENCE_PAIR(frmS_DonVi, clsSDONVIForm, enterprises)

#undef PARV_REFERENCE_PAIR
