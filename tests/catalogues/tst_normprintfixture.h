#pragma once

#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "catalogues/NormPrint.h"
#include "catalogues/frmSPXuatKhauIN.h"
#include "common/core/GlobalState.h"
#include "platform/forms/WindowCatalog.h"

#include <QDate>

/// Codes given as one text with blanks between them.
inline QStringList codeList(const char *codes)
{
    return QString::fromLatin1(codes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// The norm prints' world: enterprise "DN1" (a name with blanks around it) at customs office
/// "HQ1" of the department "Tỉnh Bắc Ninh", two units, a fixed day for the footers, and helpers
/// that store products, norm headers and norm lines.
class NormPrintFixture : public Sandbox
{
public:
    explicit NormPrintFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("  C\u00abng ty May  ");
        state.DiaChiDNGCCurr = QStringLiteral("S\u00e8 1 ph\u00e8 Hu\u00d5");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'KG')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', ?), ('KG', ?)"),
             {QStringLiteral("C\u00b8i"), QStringLiteral("Kil\u00abgam")});
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        NormPrint::setClock([] { return QDate(2024, 3, 5); });
    }
    ~NormPrintFixture() { NormPrint::setClock({}); }

    bool product(const QString &code, const QVariant &name = QStringLiteral("\u00b8o s\u00ac mi"),
                 const QString &enterprise = QStringLiteral("DN1"), const QVariant &kbdm = {})
    {
        return exec(
            QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_DVT, Ma_HS, IS_HIENTHI, KBDMID) "
                           "VALUES (?, 'HQ1', ?, ?, 'CAI', '6205', 0, ?)"),
            {enterprise, code, name, kbdm});
    }
    bool header(const QString &code, const QVariant &contract = QStringLiteral("HD-01"))
    {
        return exec(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP, SO_DM, _SO_HD_BAN, _CO, "
                                   "_NGAY_HD_BAN, _SOLUONG) VALUES ('DN1', 'HQ1', ?, 12, ?, 'XL', ?, 1500)"),
                    {code, contract, QDate(2024, 1, 15)});
    }
    /// `count` lines with codes NPL01, NPL02, ... stored from the last code to the first, so the
    /// order by code and the order of storing differ. Norms 1.5, loss 2, with loss 1.53.
    bool lines(const QString &code, int count, bool domestic = false,
               const QString &prefix = QStringLiteral("NPL"))
    {
        for (int k = count; k >= 1; --k) {
            const QString material = prefix + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
            if (!line(code, material, domestic,
                      k % 2 ? QVariant(QStringLiteral("Ghi ch\u00f3")) : QVariant())) {
                return false;
            }
        }
        return true;
    }
    bool line(const QString &code, const QString &material, bool domestic, const QVariant &note = {},
              const QString &unit = QStringLiteral("KG"))
    {
        return exec(
            QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, TL_HH, "
                           "DM_CHUNG, GHI_CHU) VALUES ('DN1', 'HQ1', ?, ?, ?, ?, 1.5, 2, 1.53, ?)")
                .arg(domestic ? QStringLiteral("DDinhMuc_VN") : QStringLiteral("DDINHMUC")),
            {code, material, QString(QStringLiteral("V\u00b6i ") + material), unit, note});
    }

    /// The print window as the menu opens it.
    static frmSPXuatKhauIN *openWindow()
    {
        auto *w = qobject_cast<frmSPXuatKhauIN *>(WindowCatalog::create(QStringLiteral("frmSPXuatKhauIN")));
        if (w) {
            w->showForm();
        }
        return w;
    }
};
