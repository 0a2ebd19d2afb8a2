#include "Install.h"

#include "CatalogueListPickers.h"
#include "DraftCatalogueWindow.h"
#include "GoodsFindBox.h"
#include "NormImport.h"
#include "NormPrint.h"
#include "ReferenceCatalogueController.h"
#include "ReferenceCatalogueForms.h"
#include "frmChonNPLChoSP.h"
#include "frmChonNPLVNChoSP.h"
#include "frmChonSPChepDM.h"
#include "frmCopyDM.h"
#include "frmDinhMuc.h"
#include "frmHS.h"
#include "frmImportDMFromExcel.h"
#include "frmImportDMFromExcel1.h"
#include "frmImportDMFromExcellAll.h"
#include "frmKiemTraNPLKiemHoaTL.h"
#include "frmNPLFind.h"
#include "frmNPLNhapKhau.h"
#include "frmSPFind.h"
#include "frmSPXuatKhau.h"
#include "frmSPXuatKhauIN.h"
#include "frmS_NhaNhapKhau.h"
#include "platform/forms/ComboList.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "shell/ShellHooks.h"
#include "shell/frmChonDVHQ.h"
#include "shell/frmKhachHangDetail.h"

#include <QLineEdit>

namespace {

// The find box reaches each list through its window's one instance.
void addFinds()
{
    using Kind = GoodsFindBox::Kind;
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLList"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmNPLNhapKhau>()->objForm->FinSNPL(code, name);
                                  });
    GoodsFindBox::registerRequest(Kind::Products, QStringLiteral("SPList"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmSPXuatKhau>()->objForm->FinSSP(code, name);
                                  });
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLDM"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmDinhMuc>()->objForm->FinSNPL(code, name);
                                  });
    GoodsFindBox::registerRequest(
        Kind::RawMaterials, QStringLiteral("NPLChuaChonChoSP"), [](const QString &code, const QString &name) {
            Forms::instance<frmChonNPLChoSP>()->objForm->FinSNPLChuaChon(code, name);
        });
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLDaChonChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoSP>()->objForm->FinSNPLCHon(code, name);
                                  });
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLChuaChonVNChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLVNChoSP>()->objForm->FinSNPLChuaChon(code,
                                                                                                     name);
                                  });
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLDaChonVNChoSP"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLVNChoSP>()->objForm->FinSNPLCHon(code, name);
                                  });
}

// The catalogues' choices that windows below them wait for: the customs-office choice and the
// served-enterprise detail. The declaration and declaration-defaults windows set theirs.
void addChoiceReceivers()
{
    ReferenceCatalogueController::setChoiceReceiver(QStringLiteral("frmS_DonViHQ"), QStringLiteral("CHQ"),
                                                    [](const QString &code, const QString &name) {
                                                        frmChonDVHQ *choice = Forms::instance<frmChonDVHQ>();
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

} // namespace

void installCatalogues()
{
    PARV_ADD_WINDOW(frmChonNPLChoSP);
    PARV_ADD_WINDOW(frmChonNPLKB);
    PARV_ADD_WINDOW(frmChonNPLVNChoSP);
    PARV_ADD_WINDOW(frmChonSP);
    PARV_ADD_WINDOW(frmChonSPChepDM);
    PARV_ADD_WINDOW(frmChonSPKB);
    PARV_ADD_WINDOW(frmCopyDM);
    PARV_ADD_WINDOW(frmDinhMuc);
    PARV_ADD_WINDOW(frmHS);
    PARV_ADD_WINDOW(frmImportDMFromExcel);
    PARV_ADD_WINDOW(frmImportDMFromExcel1);
    PARV_ADD_WINDOW(frmImportDMFromExcellAll);
    PARV_ADD_WINDOW(frmKiemTraNPLKiemHoaTL);
    PARV_ADD_WINDOW(frmNPLFind);
    PARV_ADD_WINDOW(frmNPLNhapKhau);
    PARV_ADD_WINDOW(frmSPFind);
    PARV_ADD_WINDOW(frmSPXuatKhau);
    PARV_ADD_WINDOW(frmSPXuatKhauIN);
    PARV_ADD_WINDOW(frmS_CUAKHAU);
    PARV_ADD_WINDOW(frmS_CUCHQ);
    PARV_ADD_WINDOW(frmS_DKGH);
    PARV_ADD_WINDOW(frmS_DVT);
    PARV_ADD_WINDOW(frmS_DiadiemDH);
    PARV_ADD_WINDOW(frmS_DieukienGH);
    PARV_ADD_WINDOW(frmS_DonVi);
    PARV_ADD_WINDOW(frmS_DonViHQ);
    PARV_ADD_WINDOW(frmS_HQCK);
    PARV_ADD_WINDOW(frmS_LHINHMD);
    PARV_ADD_WINDOW(frmS_LoaiHinhNK);
    PARV_ADD_WINDOW(frmS_NGTE);
    PARV_ADD_WINDOW(frmS_NhaNhapKhau);
    PARV_ADD_WINDOW(frmS_Nuoc);
    PARV_ADD_WINDOW(frmS_PTTT);
    PARV_ADD_WINDOW(frmS_PTVT);

    addFinds();
    addChoiceReceivers();
    CatalogueListPickers::install();
    // The norms window finds its prints and imports in place.
    NormPrint::installHooks();
    NormImport::installHooks();
}
