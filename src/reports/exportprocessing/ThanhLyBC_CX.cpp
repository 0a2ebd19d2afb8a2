#include "ThanhLyBC_CX.h"

#include "common/PrintKit.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"

#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookSheet.h"

namespace ThanhLyBC_CX {

namespace {

using namespace PrintKit;

constexpr int kFirstRow = 9;
constexpr int kLeastBlockEnd = 47;

/// What tells the two forms apart.
struct ListForm
{
    QString templateName;
    QString sql; ///< bound to the enterprise, the dossier number and the office
    QChar lastColumn;
    QString location;
};

// A schedule row whose declaration or type is missing is not listed. The declaration is the
// enterprise's own: another enterprise's declaration of the same number never joins in. A
// declaration not completed yet comes first among those of its day, on either database.
const ListForm &importForm()
{
    static const ListForm form{
        QStringLiteral("BCTT6690_01.xls"),
        QStringLiteral(
            "SELECT A.SOTK AS SO, C.Ten_VT, B.NGAY_DK, B.NGAY_THN_THX AS NGAY_D FROM DDSTKNFIFO A "
            "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.NAMDK = B.NAMDK AND A.MA_LH = B.MA_LH "
            "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
            "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
            "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? "
            "ORDER BY B.NGAY_DK, CASE WHEN B.NGAY_THN_THX IS NULL THEN 0 ELSE 1 END, B.NGAY_THN_THX, "
            "A.DDSTKNFIFOID"),
        QLatin1Char('F'),
        QStringLiteral("Module:ThanhLyBC_CX\\Sub:InBC_CX_01()\\"),
    };
    return form;
}

// The rows come in the order the schedule holds them.
const ListForm &exportFormV1()
{
    static const ListForm form{
        QStringLiteral("BCTT6690_02.xls"),
        QStringLiteral(
            "SELECT A.SOTKX AS SO, C.Ten_VT, B.NGAY_DK, A.NGAY_THX AS NGAY_D FROM DDSTKXFIFO A "
            "INNER JOIN DTOKHAIMD B ON A.SOTKX = B.SOTK AND A.NAMDKX = B.NAMDK AND A.MA_LHX = B.MA_LH "
            "AND A.MA_HQX = B.MA_HQ AND A.MA_DV = B.MA_DV "
            "INNER JOIN SLHINHMD C ON A.MA_LHX = C.MA_LH "
            "INNER JOIN SHAIQUAN D ON A.MA_HQ = D.MA_HQ "
            "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? ORDER BY A.DDSTKXFIFOID"),
        QLatin1Char('G'),
        QStringLiteral("Module:ThanhLyBC_CX\\Sub:InBC_CX_02()\\"),
    };
    return form;
}

// On the second engine's schedules: form 01 as the first engine's; form 02 by registration
// date, number and type, and without the office catalogue, which no cell reads and whose
// missing row would drop the whole list.
const ListForm &importFormV2()
{
    static const ListForm form{
        importForm().templateName,
        importForm().sql,
        importForm().lastColumn,
        QStringLiteral("Module:ThanhLyE_BC_CX\\Sub:InBCE_CX_01()\\"),
    };
    return form;
}

const ListForm &exportFormV2()
{
    static const ListForm form{
        exportFormV1().templateName,
        QStringLiteral(
            "SELECT A.SOTKX AS SO, C.Ten_VT, B.NGAY_DK, A.NGAY_THX AS NGAY_D FROM DDSTKXFIFO A "
            "INNER JOIN DTOKHAIMD B ON A.SOTKX = B.SOTK AND A.NAMDKX = B.NAMDK AND A.MA_LHX = B.MA_LH "
            "AND A.MA_HQX = B.MA_HQ AND A.MA_DV = B.MA_DV "
            "INNER JOIN SLHINHMD C ON A.MA_LHX = C.MA_LH "
            "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? "
            "ORDER BY B.NGAY_DK, A.SOTKX, A.MA_LHX, A.DDSTKXFIFOID"),
        exportFormV1().lastColumn,
        QStringLiteral("Module:ThanhLyE_BC_CX\\Sub:InBCE_CX_02()\\"),
    };
    return form;
}

void fill(WorkbookApplication &excel, const ListForm &form, Recordset &rows, const DossierKey &dossier)
{
    WorkbookSheet &sheet = openTemplate(excel, form.templateName);
    fillPlaceholders(sheet.Range(QStringLiteral("B3")),
                     {{QStringLiteral("(TenDN)"), shown(dossier.enterpriseName)}});
    fillPlaceholders(sheet.Range(QStringLiteral("B4")), {{QStringLiteral("(MaDN)"), dossier.enterprise}});
    int row = kFirstRow;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row) {
        put(sheet.Cells(row, 1), row - kFirstRow + 1);
        put(sheet.Cells(row, 2),
            declarationText(rows.value(QStringLiteral("SO")), rows.value(QStringLiteral("Ten_VT"))));
        put(sheet.Cells(row, 3), dateText(rows.value(QStringLiteral("NGAY_DK"))));
        put(sheet.Cells(row, 4), dateText(rows.value(QStringLiteral("NGAY_D"))));
    }
    const Layout layout = layoutFor(row - kFirstRow);
    frame(sheet.Range(QStringLiteral("A%1:%2%3").arg(kFirstRow).arg(form.lastColumn).arg(layout.blockEnd)),
          xl::Continuous, xl::Thin);
    writeSignatureFooter(sheet, layout.blockEnd, dossier.office,
                         QStringLiteral("E%1:") + form.lastColumn + QStringLiteral("%1"));
    finish(excel, sheet, true);
}

Outcome print(const ListForm &form, const DossierKey &dossier)
{
    SetMouseWait();
    const RecordsetPtr rows = OpenRs(form.sql, {dossier.enterprise, dossier.number, dossier.office});
    if (!rows) {
        // OpenRs has reported the failure.
        SetMouseDefault();
        return Outcome::Failed;
    }
    if (rows->eof()) {
        SetMouseDefault();
        return Outcome::Empty;
    }
    const bool shown = RunWorkbookOutput(
        form.location, [&](WorkbookApplication &excel) { fill(excel, form, *rows, dossier); });
    SetMouseDefault();
    return shown ? Outcome::Written : Outcome::Failed;
}

bool printV1(const ListForm &form, const DossierKey &dossier)
{
    return print(form, dossier) != Outcome::Failed;
}

} // namespace

Layout layoutFor(int rows)
{
    const int blockEnd = std::max(kFirstRow + rows, kLeastBlockEnd);
    return {blockEnd, blockEnd + 2};
}

bool InBC_CX_01(const DossierKey &dossier)
{
    return printV1(importForm(), dossier);
}

bool InBC_CX_02(const DossierKey &dossier)
{
    return printV1(exportFormV1(), dossier);
}

Outcome InBCE_CX_01(const DossierKey &dossier)
{
    return print(importFormV2(), dossier);
}

Outcome InBCE_CX_02(const DossierKey &dossier)
{
    return print(exportFormV2(), dossier);
}

} // namespace ThanhLyBC_CX
