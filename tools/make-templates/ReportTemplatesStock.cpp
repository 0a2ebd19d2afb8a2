#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The raw materials left in stock after a settlement batch.
// BCNPLTON_TL: the enterprise's name in D2, its code in D3 and the batch number in D4, the
// headings of A to I in rows 5 and 6, the rows from row 7. The second sheet holds the footer the
// report copies below its rows: A22:I28, the total duty in I22.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

const QStringList kColumns = {
    QStringLiteral("STT"),
    QStringLiteral("Tê khai nhËp/Lo¹i h×nh"),
    QStringLiteral("Ngµy ®¨ng ký"),
    QStringLiteral("M· nguyªn liÖu"),
    QStringLiteral("Tªn nguyªn liÖu, vËt t\u00ad"),
    QStringLiteral("§VT"),
    QStringLiteral("§¬n gi¸ khai b¸o"),
    QStringLiteral("L\u00adîng tån"),
    QStringLiteral("ThuÕ nhËp khÈu trªn l\u00adîng tån"),
};
const QList<double> kWidths = {6, 16, 12, 14, 30, 8, 13, 13, 16};

void buildStock(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("NPLTon"));
    setTemplateFont(sheet.Columns(QStringLiteral("A:I")), 10);
    WorkbookRange title = sheet.Range(QStringLiteral("A1:I1"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad tån sau thanh lý")).toUpper());
    const QStringList labels = {QStringLiteral("Tªn doanh nghiÖp:"), QStringLiteral("M· doanh nghiÖp:"),
                                QStringLiteral("LÇn thanh lý:")};
    for (int i = 0; i < labels.size(); ++i) {
        writeTemplateText(sheet.Range(QStringLiteral("B%1").arg(i + 2)), labels.at(i));
        sheet.Range(QStringLiteral("B%1").arg(i + 2)).Font().setBold(true);
    }
    sheet.Range(QStringLiteral("D4")).setHorizontalAlignment(xl::Left);
    writeReportHeadings(sheet, 5, kColumns, 10, 40);
    for (int c = 0; c < kWidths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(kWidths.at(c));
    }
    setLandscapePage(sheet);

    // The footer block: the total line ruled like the rows, then the two signatures.
    WorkbookSheet &footer = book.Worksheets(2);
    footer.setName(QStringLiteral("Footer"));
    // The report sheet and its footer block only: a long report copies the report sheet.
    keepSheets(book, 2);
    setTemplateFont(footer.Columns(QStringLiteral("A:I")), 10);
    writeStockFooter(footer);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesStock()
{
    return {{QStringLiteral("BCNPLTON_TL.xlsx"), buildStock}};
}
