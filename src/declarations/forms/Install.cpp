#include "Install.h"

#include "DeclarationFormController.h"
#include "DeclarationFormExchange.h"
#include "DeclarationFormWindow.h"
#include "ExportDeclarationLinks.h"
#include "ImportDeclarationDocuments.h"
#include "ImportDeclarationLinks.h"
#include "ReceiptSlip.h"
#include "catalogues/GoodsFindBox.h"
#include "catalogues/PartnerHandOver.h"
#include "catalogues/clsSNhaNhapKhauForm.h"
#include "catalogues/frmS_NhaNhapKhau.h"
#include "clsToKhaiNhapForm.h"
#include "clsToKhaiXuatForm.h"
#include "common/Global.h"
#include "frmChonNPLChoTKNhap.h"
#include "frmChonSPChoTKXuat.h"
#include "frmHANGMDLISTDetail.h"
#include "frmProfile.h"
#include "frmThietLapThongSoNganDinh.h"
#include "frmThietLapThongSoNganDinhX.h"
#include "frmToKhaiNhap.h"
#include "frmToKhaiXuat.h"
#include "platform/forms/WindowCatalog.h"
#include "shell/MainMenu.h"

namespace {

// The find box reaches the pickers' lists through their windows' one instance.
void addFinds()
{
    using Kind = GoodsFindBox::Kind;
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLChuaChonChoTKNhap"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoTKNhap>()->objForm->FinSNPLChuaChon(code, name);
                                  });
    GoodsFindBox::registerRequest(Kind::RawMaterials, QStringLiteral("NPLDaChonChoTKNhap"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonNPLChoTKNhap>()->objForm->FinSNPLCHon(code, name);
                                  });
    GoodsFindBox::registerRequest(Kind::Products, QStringLiteral("SPChuaChonChoTKXuat"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonSPChoTKXuat>()->objForm->FinSSPChuaChon(code, name);
                                  });
    GoodsFindBox::registerRequest(Kind::Products, QStringLiteral("SPDaChonChoTKXuat"),
                                  [](const QString &code, const QString &name) {
                                      Forms::instance<frmChonSPChoTKXuat>()->objForm->FinSSPCHon(code, name);
                                  });
}

// The exchange buttons of both declaration windows run their controller's own members.
void addExchangeLinks()
{
    const QList<std::pair<QString, DeclarationLinks::Link>> links{
        {QStringLiteral("KhaiBao"), [](DeclarationFormController &c) { c.exchange().KhaiBaoCommand(); }},
        {QStringLiteral("HuyKB"), [](DeclarationFormController &c) { c.exchange().HuyKBCommand(); }},
        {QStringLiteral("XNKB"), [](DeclarationFormController &c) { c.exchange().XNKBCommand(); }},
        {QStringLiteral("VAN_KhaiBao_Copy"),
         [](DeclarationFormController &c) { c.exchange().VAN_KhaiBao_Copy(); }},
    };
    for (const auto &[name, link] : links) {
        ImportDeclarationLinks::table().set(name, link);
        ExportDeclarationLinks::table().set(name, link);
    }
}

// "...": the trading-partner catalogue as a picker; the partner chosen there becomes the partner
// box's text (name, address, telephone and fax). The import window asks with "N", the export with "X".
template<class Window>
void choosePartner(const QString &key)
{
    PartnerHandOver::setReceiver(key, [](const PartnerChoice &choice) {
        if (Window *w = Forms::existing<Window>()) {
            w->setText(QStringLiteral("txtDV_DT"), choice.declarationText());
        }
    });
    frmS_NhaNhapKhau *catalogue = Forms::instance<frmS_NhaNhapKhau>();
    catalogue->objForm->Key_SelectDM = key;
    catalogue->showModal();
}

void addPartnerLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("frmS_NhaNhapKhau"),
                                [](clsToKhaiNhapForm &) { choosePartner<frmToKhaiNhap>(QStringLiteral("N")); });
    ExportDeclarationLinks::set(QStringLiteral("frmS_NhaNhapKhau"),
                                [](clsToKhaiXuatForm &) { choosePartner<frmToKhaiXuat>(QStringLiteral("X")); });
}

// The toolbar's new declaration: the window closes as the user would close it (asking about unsaved
// changes) and shows again, so it starts with no declaration; a refused close leaves it as it was.
template<class Window>
void reopenDeclarationWindow()
{
    SetMouseWait();
    Window *w = Forms::instance<Window>();
    if (w->isLoaded() && !w->close()) {
        SetMouseDefault();
        return;
    }
    w->showForm();
    SetMouseDefault();
}

} // namespace

void installDeclarationForms()
{
    PARV_ADD_WINDOW(frmChonNPLChoTKNhap);
    PARV_ADD_WINDOW(frmChonSPChoTKXuat);
    PARV_ADD_WINDOW(frmChungTuKemTheo);
    PARV_ADD_WINDOW(frmHANGMDLISTDetail);
    PARV_ADD_WINDOW(frmProfile);
    PARV_ADD_WINDOW(frmThietLapThongSoNganDinh);
    PARV_ADD_WINDOW(frmThietLapThongSoNganDinhX);
    PARV_ADD_WINDOW(frmToKhaiNhap);
    PARV_ADD_WINDOW(frmToKhaiXuat);

    addFinds();
    addExchangeLinks();
    addPartnerLinks();
    ReceiptSlip::installLinks();
    frmHANGMDLISTDetail::installLinks();
    MenuCommands::set(QStringLiteral("mnuDangKyMoiToKhaiNhapKhai"),
                      [](const MenuCommands::Call &) { openNewDeclaration<frmToKhaiNhap>(); });
    MenuCommands::set(QStringLiteral("mnuDangKyMoiToKhaiKDXuatKhau"),
                      [](const MenuCommands::Call &) { openNewDeclaration<frmToKhaiXuat>(); });
    MenuCommands::set(QStringLiteral("tbrToKhaiNhapMoi"),
                      [](const MenuCommands::Call &) { reopenDeclarationWindow<frmToKhaiNhap>(); });
    MenuCommands::set(QStringLiteral("tbrToKhaiXuatMoi"),
                      [](const MenuCommands::Call &) { reopenDeclarationWindow<frmToKhaiXuat>(); });
}
