#pragma once

#include "declarations/forms/frmToKhaiNhap.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/NumberInput.h"
#include "shell/MainMenu.h"
#include "tst_declarationfixture.h"

/// The shared sandbox with the import window's ways of filling a declaration.
class DeclarationFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    /// The window on a new declaration, as the main menu opens it.
    static frmToKhaiNhap *openNew()
    {
        MenuCommands::get(QStringLiteral("mnuDangKyMoiToKhaiNhapKhai"))({});
        return Forms::instance<frmToKhaiNhap>();
    }

    /// A header that passes every check.
    static void fillHeader(frmToKhaiNhap *w)
    {
        clsToKhaiNhapForm &c = w->objForm.get();
        w->setText(QStringLiteral("txtDV_DT"), QStringLiteral("Exporter Co"));
        w->setText(QStringLiteral("txtDV_DT_L2"), QStringLiteral("EX01"));
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Receiver"));
        w->setText(QStringLiteral("txtTen_PTVT"), QStringLiteral("Vessel 1"));
        w->setText(QStringLiteral("txtVAN_DON"), QStringLiteral("BL1"));
        w->setText(QStringLiteral("txtCANGNN"), QStringLiteral("Osaka"));
        w->setText(QStringLiteral("txtSO_HD"), QStringLiteral("HD1"));
        w->setText(QStringLiteral("txtMA_DVUT"), QStringLiteral("UT1"));
        w->setText(QStringLiteral("txtTEN_DVUT"), QStringLiteral("  Uy thac  "));
        w->setText(QStringLiteral("txtSO_KIEN"), QStringLiteral("5"));
        w->setText(QStringLiteral("txtSO_CONTAINER20"), QStringLiteral("1"));
        w->setText(QStringLiteral("txtSO_CONTAINER40"), QStringLiteral("2"));
        w->setText(QStringLiteral("txtPhiBH"), QStringLiteral("10"));
        w->setText(QStringLiteral("txtPhiVC"), QStringLiteral("20"));
        w->setText(QStringLiteral("txtSoHSTK"), QStringLiteral("HS-1"));
        w->setText(QStringLiteral("txtTenDKGH"), QStringLiteral("Noi giao"));
        w->setText(QStringLiteral("txtPHI_KHAC"), QStringLiteral("5"));
        w->setText(QStringLiteral("txtTEN_PHI_KHAC"), QStringLiteral("Phi khac"));
        w->setText(QStringLiteral("txtGIAYTO"), QStringLiteral("HD, VD"));
        w->dateBox(QStringLiteral("txtNGAYDEN"))->setDate(QDate(2026, 3, 5));
        w->dateBox(QStringLiteral("txtNGAY_HD"))->setDate(QDate(2026, 1, 2));
        w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->setValue(120.5);
        w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->setValue(100);
        c.SPTVT_Init(QStringLiteral("1"));
        c.Nuoc_XK_Init(QStringLiteral("JP"));
        c.SCUAKHAU_Init(QStringLiteral("C01"));
        c.SDKGH_Init(QStringLiteral("CIF"));
        c.SNGTE_Init(QStringLiteral("USD"));
        c.SPTTT_Init(QStringLiteral("TTR"));
        w->setText(QStringLiteral("txtTYGIA_VND"), QStringLiteral("23000"));
    }

    /// A goods line typed by code, with its origin, quantity and price.
    static void addLine(frmToKhaiNhap *w, const QString &code, double quantity, double price)
    {
        clsToKhaiNhapForm &c = w->objForm.get();
        c.oRsDHangMDDK->addNew();
        c.DrdNPL_Close(code);
        c.oRsDHangMDDK->setValue(QStringLiteral("NUOC_XX"), QStringLiteral("JP"));
        c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), quantity);
        c.TinhGiaTriHang(5);
        c.oRsDHangMDDK->setValue(QStringLiteral("DGIA_KB"), price);
        c.TinhGiaTriHang(7);
    }
};

