#include "EDtSheets.h"

#include "reports/frame/ReportRows.h"

#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "settlement/dossier/DossierCommands.h"

namespace ThanhLyE_BC_DT {

using namespace ReportSheet;
using ReportRows::rowsOf;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kImportFirstRow = 5;
constexpr int kExportFirstRow = 4;

QVariantList batchKey(const DossierKey &dossier)
{
    return {dossier.enterprise, dossier.number, dossier.office};
}

Form sheetForm(const char *operation, const char *templateName, int firstRow, const char *lastColumn)
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QLatin1String(operation);
    form.templateName = QLatin1String(templateName);
    form.firstRow = firstRow;
    form.lastColumn = QLatin1String(lastColumn);
    // The block ends where the rows do, however few.
    form.leastLastRow = 0;
    form.rightFooter.clear();
    form.preview = false;
    form.whenEmpty = WhenEmpty::Silent;
    return form;
}

} // namespace

SourceRows importSheetRows(const DossierKey &dossier)
{
    // The used duty of every declaration summed once for the batch rather than asked per row.
    // Null dates sort first on both databases, as the office's server sorts them.
    return rowsOf(
        QStringLiteral(
            "SELECT E.SOTK, E.MA_LH, E.NAMDK, E.MA_HQ, E.THUE_TONG_TON_DAU, T.NGAY_DK, L.Ten_VT, "
            "H.THUE_HKT FROM ETHUE_TL E "
            "INNER JOIN DTOKHAIMD T ON T.SOTK = E.SOTK AND T.NAMDK = E.NAMDK AND T.MA_HQ = E.MA_HQ "
            "AND T.MA_LH = E.MA_LH AND T.MA_DV = E.MA_DV "
            "LEFT JOIN SLHINHMD L ON L.MA_LH = TRIM(E.MA_LH) "
            "LEFT JOIN (SELECT SOTKN, MA_LHN, NAMDKN, MA_HQ, SUM(THUE_XNK) AS THUE_HKT FROM ETLNPLSD_TH "
            "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? AND LUONG_SD > 0 "
            "GROUP BY SOTKN, MA_LHN, NAMDKN, MA_HQ) H ON H.SOTKN = E.SOTK AND H.MA_LHN = E.MA_LH "
            "AND H.NAMDKN = E.NAMDK AND H.MA_HQ = E.MA_HQ "
            "WHERE E.MA_DV = ? AND E.LAN_TL = ? AND E.MA_HQ = ? "
            "ORDER BY CASE WHEN T.NGAY_DK IS NULL THEN 0 ELSE 1 END, T.NGAY_DK, E.SOTK, E.MA_LH, E.NAMDK"),
        batchKey(dossier) + batchKey(dossier), QStringLiteral("ETHUE_TL"));
}

SourceRows exportSheetRows(const DossierKey &dossier)
{
    // The office catalogue is left out: no cell reads it, and a missing row would empty the sheet.
    return rowsOf(
        QStringLiteral(
            "SELECT A.SOTKX, C.Ten_VT, B.NGAY_DK, B.NGAY_THUC_XN, A.NGAY_THX FROM DDSTKXFIFO A "
            "INNER JOIN DTOKHAIMD B ON B.SOTK = A.SOTKX AND B.NAMDK = A.NAMDKX AND B.MA_LH = A.MA_LHX "
            "AND B.MA_HQ = A.MA_HQX AND B.MA_DV = A.MA_DV "
            "INNER JOIN SLHINHMD C ON C.MA_LH = A.MA_LHX "
            "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? "
            "ORDER BY CASE WHEN A.NGAY_THX IS NULL THEN 0 ELSE 1 END, A.NGAY_THX, A.SOTKX, A.MA_LHX, "
            "A.DDSTKXFIFOID"),
        batchKey(dossier), QStringLiteral("DDSTKXFIFO"));
}

Plan planImportSheet(const SourceRows &rows)
{
    Plan plan(kImportFirstRow);
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        plan.put(row, "B", numberValue(r.value(QStringLiteral("SOTK"))));
        plan.put(row, "C", trimmed(r.value(QStringLiteral("Ten_VT"))));
        plan.put(row, "D", dateValue(r.value(QStringLiteral("NGAY_DK"))));
        plan.put(row, "E", numberValue(r.value(QStringLiteral("THUE_TONG_TON_DAU"))));
        plan.put(row, "F", 0);
        plan.put(row, "G", numberValue(r.value(QStringLiteral("THUE_HKT"))));
        plan.put(row, "H", 0);
        plan.nextRow();
    }
    const int total = plan.row();
    plan.merge(total, columnNumber(QStringLiteral("A")), total, columnNumber(QStringLiteral("D")));
    plan.put(total, "A", QStringLiteral("T\u00e6ng c\u00e9ng")).bold = true;
    for (const char *column : {"E", "F", "G", "H"}) {
        plan.formula(total, column,
                     QStringLiteral("=SUM(%1%2:%1%3)")
                         .arg(QLatin1String(column))
                         .arg(kImportFirstRow)
                         .arg(total - 1))
            .bold
            = true;
    }
    plan.end();
    return plan;
}

Plan planExportSheet(const SourceRows &rows)
{
    Plan plan(kExportFirstRow);
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        plan.put(row, "B", numberValue(r.value(QStringLiteral("SOTKX"))));
        plan.put(row, "C", trimmed(r.value(QStringLiteral("Ten_VT"))));
        plan.put(row, "D", dateValue(r.value(QStringLiteral("NGAY_DK"))));
        const QVariant actual = dateValue(r.value(QStringLiteral("NGAY_THUC_XN")));
        plan.put(row, "E", actual.isNull() ? dateValue(r.value(QStringLiteral("NGAY_THX"))) : actual);
        plan.nextRow();
    }
    plan.end();
    return plan;
}

Form formPDXTKN()
{
    Form form = sheetForm("InPDXTKN", "PDXTKN.xls", kImportFirstRow, "H");
    form.mainRows = [](const DossierKey &dossier) { return importSheetRows(dossier); };
    return form;
}

Form formPDXTKX()
{
    Form form = sheetForm("InPDXTKX", "PDXTKX.xls", kExportFirstRow, "E");
    form.mainRows = [](const DossierKey &dossier) { return exportSheetRows(dossier); };
    return form;
}

Outcome InPDXTKN(const DossierKey &dossier)
{
    return SettlementReport::write(formPDXTKN(), dossier, [](const SettlementReport::Source &source) {
        return planImportSheet(source.main);
    });
}

Outcome InPDXTKX(const DossierKey &dossier)
{
    return SettlementReport::write(formPDXTKX(), dossier, [](const SettlementReport::Source &source) {
        return planExportSheet(source.main);
    });
}

} // namespace ThanhLyE_BC_DT
