#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Form 18 of circular 79 by raw-material groups: the rows and columns of form 04 of circular 59.
// BCTT79_18: the enterprise's name in A5 ("(TenDN)"), its code in A6 ("(MaDN)"), its address
// written into I5, the headings of A to S ending at row 12; the second and third sheets take a
// report past 50,000 rows, their headings ending at row 10. Built as form 04's template with its
// own form number, title and sheet names.

namespace {

void buildForm18(WorkbookApplication &application, Workbook &book)
{
    for (const TemplateEntry &entry : reportTemplatesTT59()) {
        if (entry.fileName == QLatin1String("BCTT59_04.xlsx")) {
            entry.build(application, book);
        }
    }
    WorkbookSheet &first = book.Worksheets(1);
    first.setName(QStringLiteral("BC18"));
    writeTemplateText(first.Range(QStringLiteral("A1")), QStringLiteral("MÉu 18/TT79"));
    first.Range(QStringLiteral("A2"))
        .setValue(
            Tcvn3::toUnicode(QStringLiteral("B¸o c¸o nhËp - xuÊt - tån nguyªn liÖu nhËp khÈu")).toUpper());
    for (int s : {2, 3}) {
        book.Worksheets(s).setName(QStringLiteral("BC18_%1").arg(s));
    }
    first.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesTT79()
{
    return {{QStringLiteral("BCTT79_18.xlsx"), buildForm18}};
}
