#include "ReferenceCatalogueForms.h"

#include "platform/forms/ComboList.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellForms.h"
#include "shell/ShellHooks.h"
#include "shell/frmChonDVHQ.h"
#include "shell/frmKhachHangDetail.h"

#include <QLineEdit>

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
    {}                                                                                                       \
    PARV_REGISTER_WINDOW(Window)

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

namespace {

// The receivers that exist already: the customs-office choice and the served-enterprise detail.
// The declaration and declaration-defaults windows register theirs.
struct ShellReceivers
{
    ShellReceivers()
    {
        ReferenceCatalogueController::setChoiceReceiver(QStringLiteral("frmS_DonViHQ"), QStringLiteral("CHQ"),
                                                        [](const QString &code, const QString &name) {
                                                            frmChonDVHQ *choice
                                                                = Forms::instance<frmChonDVHQ>();
                                                            VnText::setText(choice->txtMa_HQ(), code);
                                                            choice->cmbChiCucHQ()->setText(name);
                                                        });
        ReferenceCatalogueController::setChoiceReceiver(
            QStringLiteral("frmS_DonVi"), QStringLiteral("KH"), [](const QString &code, const QString &) {
                VnText::setText(Forms::instance<frmKhachHangDetail>()->txtMaDN(), code);
            });
        // The customs-office choice asks for the catalogue while it has no office to offer.
        ShellHooks::chooseOfficeInCatalogue() = [] {
            frmS_DonViHQ *catalogue = Forms::instance<frmS_DonViHQ>();
            catalogue->openForChoice(QStringLiteral("CHQ"));
            if (!catalogue->isLoaded()) {
                catalogue->objForm->Key_SelectDM.clear(); // closed without a choice: the menu edits
            }
        };
    }
};
const ShellReceivers shellReceivers;

} // namespace
