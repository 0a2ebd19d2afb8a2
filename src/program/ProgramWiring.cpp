#include "ProgramWiring.h"

#include "cataloguelists/Install.h"
#include "catalogues/Install.h"
#include "common/Install.h"
#include "declarations/finder/Install.h"
#include "declarations/formprints/Install.h"
#include "declarations/forms/Install.h"
#include "declarations/letters/Install.h"
#include "declarations/management/Install.h"
#include "declarations/officialforms/Install.h"
#include "declarations/prints/Install.h"
#include "declarations/stages/Install.h"
#include "exchange/Install.h"
#include "maintenance/rates/Install.h"
#include "maintenance/support/Install.h"
#include "maintenance/tools/Install.h"
#include "maintenance/update/Install.h"
#include "reports/Install.h"
#include "settlement/correction/Install.h"
#include "settlement/dossier/Install.h"
#include "settlement/engine/Install.h"
#include "settlement/exchange/Install.h"
#include "settlement/openingstock/Install.h"
#include "settlement/pickers/Install.h"
#include "settlement/schedules/Install.h"
#include "shell/Install.h"
#include "tracking/Install.h"
#include "transfer/catalogueupdate/Install.h"
#include "transfer/corrections/Install.h"
#include "transfer/othersystem/Install.h"
#include "transfer/windows/Install.h"
#include "transfer/workbookimports/Install.h"
#include "transfer/xmlfiles/Install.h"

void ProgramWiring::install()
{
    installCommon();
    installShell();
    installCatalogues();
    installExchange();
    installDeclarationForms();
    installDeclarationStages();
    installDeclarationManagement();
    installDeclarationFinder();
    installDeclarationPrints();
    installDeclarationLetters();
    installDeclarationFormPrints();
    installOfficialForms();
    installSettlementEngine();
    installSettlementPickers();
    installSettlementSchedules();
    installSettlementDossier();
    installSettlementExchange();
    installSettlementCorrection();
    installSettlementOpeningStock();
    installReports();
    installTracking();
    installCatalogueLists();
    installTransferXmlFiles();
    installTransferWindows();
    installTransferOtherSystem();
    installTransferCatalogueUpdate();
    installTransferWorkbookImports();
    installTransferCorrections();
    installMaintenanceUpdate();
    installMaintenanceSupport();
    installMaintenanceTools();
    installMaintenanceRates();
}
