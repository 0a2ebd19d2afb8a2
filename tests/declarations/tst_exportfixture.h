#pragma once

#include "declarations/forms/frmToKhaiXuat.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/NumberInput.h"
#include "shell/MainMenu.h"
#include "tst_declarationfixture.h"

#include <QCheckBox>

/// The shared sandbox with the export window's ways of filling a declaration.
class ExportFixture : public DeclarationSandbox
{
public:
    using DeclarationSandbox::DeclarationSandbox;

    /// The window on a new declaration, as the main menu opens it.
    static frmToKhaiXuat *openNew()
    {
        MenuCommands::get(QStringLiteral("mnuDangKyMoiToKhaiKDXuatKhau"))({});
        return Forms::instance<frmToKhaiXuat>();
    }

    /// A header that passes every check.
    static void fillHeader(frmToKhaiXuat *w)
    {
        clsToKhaiXuatForm &c = w->objForm.get();
        w->setText(QStringLiteral("txtDV_DT"), QStringLiteral("Importer Co"));
        w->setText(QStringLiteral("txtDV_DT_L2"), QStringLiteral("IM01"));
        w->setText(QStringLiteral("txtTENCH"), QStringLiteral("Sender"));
        w->setText(QStringLiteral("txtSO_HD"), QStringLiteral("HD1"));
        w->setText(QStringLiteral("txtSO_GP"), QStringLiteral("GP1"));
        w->setText(QStringLiteral("txtMA_DVUT"), QStringLiteral("UT1"));
        w->setText(QStringLiteral("txtTEN_DVUT"), QStringLiteral("  Uy thac  "));
        w->setText(QStringLiteral("txtSO_KIEN"), QStringLiteral("5"));
        w->setText(QStringLiteral("txtSO_CONTAINER20"), QStringLiteral("1"));
        w->setText(QStringLiteral("txtSO_CONTAINER40"), QStringLiteral("2"));
        w->setText(QStringLiteral("txtPhiBH"), QStringLiteral("10"));
        w->setText(QStringLiteral("txtPhiVC"), QStringLiteral("20"));
        w->setText(QStringLiteral("txtSoHSTK"), QStringLiteral("HS'1"));
        w->setText(QStringLiteral("txtTenDKGH"), QStringLiteral("Noi giao "));
        w->setText(QStringLiteral("txtMA_MID"), QStringLiteral("MID1"));
        w->dateBox(QStringLiteral("txtNGAY_GP"))->setDate(QDate(2026, 2, 1));
        w->dateBox(QStringLiteral("txtNGAY_HD"))->setDate(QDate(2026, 1, 2));
        w->numberBox(QStringLiteral("txtTR_LUONG_Gross"))->setValue(120.5);
        w->numberBox(QStringLiteral("txtTR_LUONG_Net"))->setValue(100);
        w->chkIsCoThue()->setChecked(true);
        c.Nuoc_XK_Init(QStringLiteral("JP"));
        c.SCUAKHAU_Init(QStringLiteral("C01"));
        c.SDKGH_Init(QStringLiteral("FOB"));
        c.SNGTE_Init(QStringLiteral("USD"));
        c.SPTTT_Init(QStringLiteral("TTR"));
        w->setText(QStringLiteral("txtTYGIA_VND"), QStringLiteral("23000"));
    }

    /// A goods line taken by code, with its quantity and price.
    static void addLine(frmToKhaiXuat *w, const QString &code, double quantity, double price)
    {
        clsToKhaiXuatForm &c = w->objForm.get();
        c.oRsDHangMDDK->addNew();
        c.DrdSSP_NPL_Close(code);
        c.oRsDHangMDDK->setValue(QStringLiteral("LUONG"), quantity);
        c.TinhGiaTriHang(5);
        c.oRsDHangMDDK->setValue(QStringLiteral("DGIA_KB"), price);
        c.TinhGiaTriHang(7);
    }

    double sum(const QString &column, qint32 key)
    {
        return scalar(QStringLiteral("SELECT SUM(") + column
                          + QStringLiteral(") FROM DHANGMDDK WHERE _DToKhaiMDID = ?"),
                      {key})
            .toDouble();
    }
};

