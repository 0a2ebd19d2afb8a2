#include "DeclarationLists.h"

#include "clsThanhLyBCMoRongForm.h"

#include "common/ErrorReport.h"
#include "common/WorkbookOutput.h"
#include "common/core/constants.h"
#include "platform/core/Error.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/frame/ReportRows.h"

// Lists of a batch's export and import declarations.

namespace DeclarationLists {

using namespace ReportSheet;
using ReportRows::rowsOf;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kImportFirstRow = 9;
constexpr int kImportLeastLastRow = 48;

QVariant field(const SourceRow &row, const char *name)
{
    return row.value(QLatin1String(name));
}

Form classForm(const QString &operation)
{
    Form form = clsThanhLyBCMoRongForm::reportForm(operation);
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = emptyText();
    return form;
}

} // namespace

QString emptyText()
{
    return QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
}

QString exportListSql()
{
    // A type missing from the catalogue still lists its declaration, under the type's code.
    return QStringLiteral("SELECT A.SOTKX, COALESCE(B.Ten_VT, A.MA_LHX) AS TEN_VT, A.NAMDKX, A.MA_HQX, "
                          "A.NGAY_THX FROM DDSTKXFIFO A LEFT JOIN SLHINHMD B ON B.MA_LH = A.MA_LHX "
                          "WHERE A._DLanThanhLyID = ? AND A.MA_DV = ? ORDER BY A.DDSTKXFIFOID");
}

SourceRows exportRows(const DossierKey &dossier)
{
    return rowsOf(exportListSql(), {dossier.id, dossier.enterprise}, QStringLiteral("DDSTKXFIFO"));
}

Plan planExportList(const SourceRows &rows)
{
    Plan plan(1);
    plan.setRow(2);
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        plan.put(row, "B", numberValue(field(r, "SOTKX")));
        plan.put(row, "C", trimmed(field(r, "TEN_VT")));
        plan.put(row, "D", numberValue(field(r, "NAMDKX")));
        plan.put(row, "E", trimmed(field(r, "MA_HQX")));
        plan.put(row, "F", dateValue(field(r, "NGAY_THX")));
        plan.nextRow();
    }
    // The block ends on the last line, the headings' row included.
    plan.setRow(plan.row() - 1);
    plan.end();
    return plan;
}

Form formExportList()
{
    Form form = classForm(QStringLiteral("InTKXTLByExcel"));
    form.mainRows = [](const DossierKey &dossier) { return exportRows(dossier); };
    form.templateName = QStringLiteral("BK02_A.xls");
    form.firstRow = 1;
    form.lastColumn = QStringLiteral("F");
    form.leastLastRow = 1;
    form.preview = false;
    return form;
}

Plan planImportList(const SourceRows &rows, const QString &enterpriseName,
                    const ThanhLyE_BC_MR::Footer &footer)
{
    Plan plan(kImportFirstRow);
    // Upper-cased once in Unicode: TCVN3 has no capitals of its own for the accented letters.
    plan.put(4, "C", Tcvn3::toUnicode(enterpriseName.trimmed()).toUpper()).unicode = true;
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", number++);
        plan.put(row, "B", trimmed(field(r, "TKN_LH")));
        plan.put(row, "C", dateValue(field(r, "NGAY_DK")));
        plan.put(row, "D", dateValue(field(r, "NGAY_THN")));
        plan.nextRow();
    }
    const int last = plan.row();
    const int t = std::max(last, kImportLeastLastRow);
    ThanhLyE_BC_MR::listFooter(plan, t, footer);
    // The ruled table ends on the row below the lines (row 48 at least).
    plan.setRow(last);
    plan.end();
    return plan;
}

Form formImportList(const QString &operation, const QString &procedure, const QString &templateName)
{
    Form form = classForm(operation);
    form.procedure = procedure;
    form.templateName = templateName;
    form.header = {{QStringLiteral("C3"), {}, HeaderValue::EnterpriseCode}};
    form.firstRow = kImportFirstRow;
    form.lastColumn = QStringLiteral("E");
    form.leastLastRow = kImportLeastLastRow;
    return form;
}

Plan planPlainImports(const SourceRows &rows)
{
    Plan plan(1);
    const QList<QPair<const char *, QString>> headings = {
        {"A", QStringLiteral("S\u00e8 TKN")},
        {"B", QStringLiteral("T\u00aan vi\u00d5t t\u00bet lo\u00b9i h\u00d7nh")},
        {"C", QStringLiteral("N\u00a8m \u00a7K")},
    };
    for (const auto &[column, text] : headings) {
        plan.put(1, column, text).bold = true;
    }
    plan.setRow(2);
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        plan.put(row, "A", numberValue(field(r, "SOTK")));
        plan.put(row, "B", trimmed(field(r, "Ten_VT")));
        plan.put(row, "C", numberValue(field(r, "NAMDK")));
        plan.nextRow();
    }
    plan.end();
    return plan;
}

} // namespace DeclarationLists

using namespace DeclarationLists;

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InTKXTLByExcel()
{
    m_sql = exportListSql();
    return SettlementReport::write(formExportList(), dossier(), [](const SettlementReport::Source &source) {
        return planExportList(source.main);
    });
}

namespace {

clsThanhLyBCMoRongForm::Outcome writeImportList(const QString &operation, const QString &procedure,
                                                const QString &templateName, const DossierKey &dossier)
{
    return SettlementReport::write(formImportList(operation, procedure, templateName), dossier,
                                   [](const SettlementReport::Source &source) {
                                       return planImportList(source.main, source.dossier.enterpriseName,
                                                             ThanhLyE_BC_MR::footerOf(source.dossier));
                                   });
}

} // namespace

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBC19()
{
    return writeImportList(QStringLiteral("InBC19"), QStringLiteral("BC19"), QStringLiteral("BC19.xls"),
                           dossier());
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR6()
{
    return writeImportList(QStringLiteral("InBCMR6"), QStringLiteral("BCMR6"), QStringLiteral("BCMR6.xls"),
                           dossier());
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::inBCMR6_EX()
{
    const QString where = location(QStringLiteral("Sub"), QStringLiteral("BCMR6_EX"));
    ReportSheet::SourceRows rows;
    try {
        const WaitCursor wait;
        rows = SettlementReport::batchRows(QStringLiteral("BCMR6"), dossier());
    } catch (const Error &error) {
        ReportError(error, where);
        return Outcome::Failed;
    }
    if (rows.isEmpty()) {
        Dialogs::messageBox(emptyText(), MsgStyle::Information, CommonText::notice);
        return Outcome::Empty;
    }
    const ReportSheet::Plan plan = planPlainImports(rows);
    SettlementReport::Form bare;
    bare.lastColumn = QStringLiteral("C");
    // Bare data: no ruled table.
    bare.closingRule = [](WorkbookSheet &, int, int) {};
    const bool written = RunWorkbookOutput(where, [&plan, &bare](WorkbookApplication &excel) {
        Workbook &book = excel.Workbooks().Add();
        // A new workbook would be shown as "Book1", like every grid copied out.
        book.setName(QStringLiteral("BCMR06_EX"));
        WorkbookSheet &sheet = book.Worksheets(1);
        sheet.setName(QStringLiteral("BK01"));
        SettlementReport::apply(bare, sheet, plan);
        for (const char *column : {"A:A", "B:B", "C:C"}) {
            sheet.Columns(QLatin1String(column)).AutoFit();
        }
        // The heading row heads every page of a long list.
        sheet.PageSetup().setPrintTitleRows(QStringLiteral("$1:$1"));
        sheet.Range(QStringLiteral("A1:C1")).Select();
        WorkbookPrintFinish::apply(book);
        excel.setVisible(true);
    });
    return written ? Outcome::Written : Outcome::Failed;
}
