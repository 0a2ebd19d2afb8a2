#include "Install.h"

#include "catalogues/GoodsHooks.h"
#include "circular194/ThanhLyECX_BC.h"
#include "circular59/ThanhLyBCTT59.h"
#include "circular79/EBc1819.h"
#include "circular79/NegativeBalances.h"
#include "circular79/StockAfterSettlement.h"
#include "decision929/Forms03.h"
#include "decision929/Forms04.h"
#include "decision929/Forms05.h"
#include "decision929/ScheduleForms.h"
#include "decision929/ThanhLyBC929.h"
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
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/frmThanhly.h"
#include "shell/MainMenu.h"
#include "statistics/ItemHistory.h"
#include "statistics/StatisticsWindow.h"
#include "windows/PagedReports.h"
#include "windows/frmChonBCTL.h"
#include "windows/frmEInBC_TL_NPL.h"
#include "windows/frmInBCTKPgToPg.h"

namespace {

// A writer of one batch: done when the workbook was written.
template<typename Outcome>
DossierHooks::Hook written(Outcome (*writer)(const DossierKey &))
{
    return [writer](const DossierKey &dossier, const DossierReportOptions &) {
        return writer(dossier) == Outcome::Written;
    };
}

// A writer that answers whether it did its work.
DossierHooks::Hook done(bool (*writer)(const DossierKey &))
{
    return [writer](const DossierKey &dossier, const DossierReportOptions &) { return writer(dossier); };
}

QList<ReportWriter> writers()
{
    using SettlementReport::Outcome;
    QList<ReportWriter> all{
        // The dossier's own prints
        {QStringLiteral("BCTL"),
         [](const DossierKey &dossier, const DossierReportOptions &options) {
             const frmThanhly *w = Forms::existing<frmThanhly>();
             return RunPrints::BCTL(options.reportFile, dossier,
                                    w ? VnText::text(w->txtSO_HS_TL()).trimmed() : QString());
         }},
        {QStringLiteral("InPTN"), done(&RunPrints::InPTN)},
        {QStringLiteral("BC_PhanTich"),
         [](const DossierKey &dossier, const DossierReportOptions &) {
             return RunPrints::BC_PhanTich(dossier.id);
         }},
        {QStringLiteral("InBCTT194_10_ECX"),
         [](const DossierKey &dossier, const DossierReportOptions &) {
             ThanhLyECX_BC::InBCTT194_10_ECX(dossier);
             return true;
         }},
        {QStringLiteral("InBC_CX_01"), done(&ThanhLyBC_CX::InBC_CX_01)},
        {QStringLiteral("InBC_CX_02"), done(&ThanhLyBC_CX::InBC_CX_02)},
        {QStringLiteral("InBCE_CX_01"), written(&ThanhLyBC_CX::InBCE_CX_01)},
        {QStringLiteral("InBCE_CX_02"), written(&ThanhLyBC_CX::InBCE_CX_02)},
        // Decision 929
        {QStringLiteral("InBC929_06"), done(&ThanhLyBC929::InBC929_06)},
        {QStringLiteral("InBC929_07"), done(&ThanhLyBC929::InBC929_07)},
        {QStringLiteral("InBC929_03"), written(&ThanhLyBC929::InBC929_03)},
        {QStringLiteral("InBC929_03B"),
         [](const DossierKey &dossier, const DossierReportOptions &options) {
             return ThanhLyBC929::InBC929_03B(dossier, options.bySoldQuantity) == Outcome::Written;
         }},
        {QStringLiteral("InBC929_03B1"),
         [](const DossierKey &dossier, const DossierReportOptions &options) {
             return ThanhLyBC929::InBC929_03B1(dossier, options.bySoldQuantity) == Outcome::Written;
         }},
        {QStringLiteral("InBC929_04"), written(&ThanhLyBC929::InBC929_04)},
        {QStringLiteral("InBC929_04B"), written(&ThanhLyBC929::InBC929_04B)},
        // Circulars 59 and 79 on the first engine's results
        {QStringLiteral("InBCTT59_04"), written(&ThanhLyBCTT59::InBCTT59_04)},
        {QStringLiteral("InBCTT59_04_PhanTrang"), written(&ThanhLyBCTT59::InBCTT59_04_PhanTrang)},
        {QStringLiteral("InBCTT59_05"), written(&ThanhLyBCTT59::InBCTT59_05)},
        {QStringLiteral("InBCTT59_05A"), written(&ThanhLyBCTT59::InBCTT59_05A)},
        {QStringLiteral("InBCNPLTON_TL2"), written(&ThanhLyBCTT79::InBCNPLTON_TL2)},
        {QStringLiteral("InBCNPLTON_TL2_PhanTrang"), written(&ThanhLyBCTT79::InBCNPLTON_TL2_PhanTrang)},
        {QStringLiteral("InBCTT59_05_PhanTrang"), written(&ThanhLyBCTT59::InBCTT59_05_PhanTrang)},
        {QStringLiteral("InBCTT59_05A_PhanTrang"), written(&ThanhLyBCTT59::InBCTT59_05A_PhanTrang)},
        // Decision 929: the batch's lists and the tax not collected or refunded
        {QStringLiteral("InBC929_01"), done(&ThanhLyBC929::InBC929_01)},
        {QStringLiteral("InBC929_02"), done(&ThanhLyBC929::InBC929_02)},
        {QStringLiteral("InBC929_09"), done(&ThanhLyBC929::InBC929_09)},
        {QStringLiteral("InBC929_05"), written(&ThanhLyBC929::write05)},
        {QStringLiteral("InBC929_05B"), written(&ThanhLyBC929::write05B)},
        {QStringLiteral("InBC929_05B_CT"), written(&ThanhLyBC929::write05B_CT)},
        {QStringLiteral("InBC929_05A"), written(&ThanhLyBC929::write05A)},
    };
    // The paged reports open the paged window for their code; the dossier's notice says done only
    // when the window wrote a workbook.
    for (const PagedReports::Report &r : PagedReports::reports()) {
        all.append({r.opener, [code = r.code](const DossierKey &dossier, const DossierReportOptions &) {
                        return PagedReports::open(code, dossier.number);
                    }});
    }
    all += QList<ReportWriter>{
        // The second engine's results
        {QStringLiteral("InBCNPLAM_B"), written(&ThanhLyE_BC::InBCNPLAM_B)},
        {QStringLiteral("InBCTT79_18_19_E1_2"),
         [](const DossierKey &dossier, const DossierReportOptions &options) {
             return ThanhLyE_BC::InBCTT79_18_19_E1_2(dossier, options.part, options.merge)
                    == Outcome::Written;
         }},
        {QStringLiteral("InBCNPLTON_TL_E_DT"), written(&ThanhLyE_BC_DT::InBCNPLTON_TL_E_DT)},
        {QStringLiteral("InBCNPLTON_TL_E_DT_TONG"), written(&ThanhLyE_BC_DT::InBCNPLTON_TL_E_DT_TONG)},
        {QStringLiteral("InBCTHTKNHAP_TL_E_DT_DAU"), written(&ThanhLyE_BC_DT::InBCTHTKNHAP_TL_E_DT_DAU)},
        {QStringLiteral("InBCTHTKXUAT_TL_E_DT"), written(&ThanhLyE_BC_DT::InBCTHTKXUAT_TL_E_DT)},
        {QStringLiteral("InBCTHDINHMUC_SP_E_DT"), written(&ThanhLyE_BC_DT::InBCTHDINHMUC_SP_E_DT)},
        {QStringLiteral("InBC_THU_HKT"), written(&ThanhLyE_BC_DT::InBC_THU_HKT)},
        {QStringLiteral("InBC_THU_HKT3"), written(&ThanhLyE_BC_DT::InBC_THU_HKT3)},
        {QStringLiteral("InPDXTKN"), written(&ThanhLyE_BC_DT::InPDXTKN)},
        {QStringLiteral("InPDXTKX"), written(&ThanhLyE_BC_DT::InPDXTKX)},
        {QStringLiteral("InBCNPLNHAP_TL_V2"), written(&ThanhLyE_BC_MR::InBCNPLNHAP_TL_V2)},
        {QStringLiteral("InBCSPXUAT_TL_V2"), written(&ThanhLyE_BC_MR::InBCSPXUAT_TL_V2)},
        {QStringLiteral("BCMAY_05"), written(&ThanhLyE_BC_MR::BCMAY_05)},
        {QStringLiteral("InBCMR10_V2"), written(&ThanhLyE_BC_MR::InBCMR10_V2)},
        {QStringLiteral("InBCMR7_V2"), written(&ThanhLyE_BC_MR::InBCMR7_V2)},
        {QStringLiteral("InBC929_04B_V2"), written(&ThanhLyE_BC_MR::InBC929_04B_V2)},
        {QStringLiteral("InBC929_04B_KBT_V2"), written(&ThanhLyE_BC_MR::InBC929_04B_KBT_V2)},
    };
    return all;
}

} // namespace

const QList<ReportWriter> &reportWriters()
{
    static const QList<ReportWriter> all = writers();
    return all;
}

void installReports()
{
    for (const ReportWriter &w : reportWriters()) {
        DossierHooks::set(w.hook, w.write);
    }
    PARV_ADD_WINDOW(frmChonBCTL);
    MenuCommands::set(QString::fromLatin1(MainMenu::ReportChoice), [](const MenuCommands::Call &call) {
        frmChonBCTL::open(call.caption, call.args.value(0));
    });
    // The catalogue windows print the current enterprise's catalogue.
    GoodsHooks::of(true).printApproved = [] { ThanhLyBC929::InBC929_06(DossierCommands::currentDossier(0)); };
    GoodsHooks::of(false).printApproved
        = [] { ThanhLyBC929::InBC929_07(DossierCommands::currentDossier(0)); };
    PARV_ADD_WINDOW(frmBaoCaoTL_929);
    frmInBCTKPgToPg::install();
    frmEInBC_TL_NPL::install();
    frmBaoCaoTLMR::install();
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
