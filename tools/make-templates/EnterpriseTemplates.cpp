#include "TemplateCatalog.h"

#include "Tcvn3.h"
#include "Workbook.h"
#include "WorkbookFont.h"
#include "WorkbookSheet.h"

// The list of served enterprises: the report sheet with its heading row; the list window
// writes the enterprises from row 2 on (number, code, name) and fits the columns.
static void servedEnterprises(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("Bao cao DN SXXK"));
    sheet.Range(QStringLiteral("A1:D1")).Font().setBold(true);
    // Headings as the window writes them: TCVN3 texts turned into Unicode.
    sheet.Range(QStringLiteral("A1")).setValue(Tcvn3::toUnicode(QStringLiteral("STT")));
    sheet.Range(QStringLiteral("B1")).setValue(Tcvn3::toUnicode(QStringLiteral("M\u00b7 DN")));
    sheet.Range(QStringLiteral("C1")).setValue(Tcvn3::toUnicode(QStringLiteral("T\u00aan DN")));
}

QList<TemplateEntry> enterpriseTemplates()
{
    return {
        {QStringLiteral("KhachHangList.xlsx"), servedEnterprises},
    };
}
