#include "Install.h"

#include "catalogues/GoodsHooks.h"
#include "circular194/ThanhLyECX_BC.h"
#include "circular59/ThanhLyBCTT59.h"
#include "circular79/EBc1819.h"
#include "circular79/Form19.h"
#include "circular79/NegativeBalances.h"
#include "circular79/StockAfterSettlement.h"
#include "decision929/Forms05.h"
#include "decision929/ScheduleForms.h"
#include "decision929/ThanhLyBC929.h"
#include "decision929/UseForms.h"
#include "decision929/frmBaoCaoTL_929.h"
#include "enterpriselayout/EDtNormsTax.h"
#include "enterpriselayout/EDtSheets.h"
#include "enterpriselayout/EDtStock.h"
#include "exportprocessing/ThanhLyBC_CX.h"
#include "extended/MrExtended.h"
#include "extended/MrForm04B.h"
#include "extended/MrTotals.h"
#include "extended/frmBaoCaoTLMR.h"
#include "extended/frmThanhLyBCMoRong.h"
#include "fixed/RunPrints.h"
#include "platform/forms/WindowCatalog.h"
#include "settlement/dossier/DossierCommands.h"
#include "shell/MainMenu.h"
#include "statistics/ItemHistory.h"
#include "statistics/StatisticsWindow.h"
#include "windows/frmChonBCTL.h"
#include "windows/frmEInBC_TL_NPL.h"
#include "windows/frmInBCTKPgToPg.h"

void installReports()
{
    // The dossier's own prints, the report chooser and its menu command
    RunPrints::installHooks();
    DossierHooks::set(QStringLiteral("InBCTT194_10_ECX"),
                      [](const DossierKey &dossier, const DossierReportOptions &) {
                          ThanhLyECX_BC::InBCTT194_10_ECX(dossier);
                          return true;
                      });
    ThanhLyBC_CX::installHooks();
    PARV_ADD_WINDOW(frmChonBCTL);
    MenuCommands::set(QString::fromLatin1(MainMenu::ReportChoice), [](const MenuCommands::Call &call) {
        frmChonBCTL::open(call.caption, call.args.value(0));
    });

    ThanhLyBC929::installHooks();
    ThanhLyBC929::installUseForms();
    ThanhLyBCTT59::installHooks();
    ThanhLyBCTT79::installStockReports();
    ThanhLyBCTT59::installPagedTaxHooks();
    ThanhLyBC929::installScheduleForms();
    PARV_ADD_WINDOW(frmBaoCaoTL_929);
    ThanhLyBC929::installTaxForms();
    frmInBCTKPgToPg::install();
    frmEInBC_TL_NPL::install();
    ThanhLyE_BC::installNegativeBalances();
    ThanhLyE_BC::installCombined1819();

    ThanhLyE_BC_DT::installStockSummaries();

    ThanhLyE_BC_DT::installNormsTax();

    ThanhLyE_BC_DT::installDeclarationSheets();
    ThanhLyE_BC_MR::installTotals();

    ThanhLyE_BC_MR::installExtended();

    ThanhLyE_BC_MR::installForm04B();
    frmBaoCaoTLMR::install();
    Form19::install();
    frmThanhLyBCMoRong::install();

    // Declaration and goods statistics
    PARV_ADD_WINDOW(frmBaoCaoNhap);
    PARV_ADD_WINDOW(frmBaoCaoNhapHangChiTiet);
    PARV_ADD_WINDOW(frmBaoCaoNhapHang);
    PARV_ADD_WINDOW(frmBaoCaoNhapHangChiTiet_MH);
    PARV_ADD_WINDOW(frmTheoDoiNPLNhap);
    PARV_ADD_WINDOW(frmTheoDoiSPXuat);
    for (const bool imports : {true, false}) {
        GoodsHooks::of(imports).openHistory = [imports](const QString &code, const QString &name) {
            ItemHistoryWindow::open(imports, code, name);
        };
    }
}
