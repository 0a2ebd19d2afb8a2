#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The amended declaration print. Texts are kept here in TCVN3.

namespace {

struct Caption
{
    const char *cell;
    QString text;
};

void writeCaptions(WorkbookSheet &sheet, std::initializer_list<Caption> captions)
{
    for (const Caption &caption : captions) {
        writeTemplateText(sheet.Range(QString::fromLatin1(caption.cell)), caption.text);
    }
}

void merged(WorkbookSheet &sheet, const QString &block, int alignment = xl::Left)
{
    WorkbookRange range = sheet.Range(block);
    range.Merge();
    range.setHorizontalAlignment(alignment);
}

// One page of the list, 44 rows: the heading over rows 1 to 12, the column captions in row 13,
// the 22 item rows 14 to 35 and the signatures below. The form's first page has its
// identification in T3 and its date line in D39, the page template in T4 and F37.
void writePage(WorkbookSheet &sheet, const QString &name, bool firstPage)
{
    sheet.setName(name);
    sheet.Columns(QStringLiteral("A:AH")).setColumnWidth(3.2);
    sheet.Columns(QStringLiteral("A")).setColumnWidth(5);
    setTemplateFont(sheet.Columns(QStringLiteral("A:AH")), 10);
    // The enterprise's code sits in boxes of its own; numbers and codes stay as written.
    for (const char *cells : {"T3:AH4", "E9:K9", "E10:K10", "M9:S9", "C8:AH8"}) {
        sheet.Range(QString::fromLatin1(cells)).setNumberFormat(QStringLiteral("@"));
    }
    merged(sheet, QStringLiteral("A1:AH1"), xl::Center);
    setTemplateFont(sheet.Range(QStringLiteral("A1")), 13, true);
    merged(sheet, QStringLiteral("D2:AE2"), xl::Center);
    setTemplateFont(sheet.Range(QStringLiteral("D2")), 12, true);
    writeCaptions(sheet, {
                             {"A1", QStringLiteral("T\u00ea khai s\u00f6a \u00ae\u00e6i, b\u00e6 sung")},
                             {"A3", QStringLiteral("T\u00ea khai:")},
                             {"A6", QStringLiteral("Chi c\u00f4c H\u00b6i quan:")},
                             {"A7", QStringLiteral("Doanh nghi\u00d6p:")},
                             {"A8", QStringLiteral("M\u00b7 s\u00e8:")},
                             {"A9", QStringLiteral("S\u00e8 t\u00ea khai:")},
                             {"J9", QStringLiteral("Lo\u00b9i h\u00d7nh:")},
                             {"T9", QStringLiteral("L\u00c7n s\u00f6a:")},
                             {"A10", QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd:")},
                             {"A13", QStringLiteral("STT")},
                             {"B13", QStringLiteral("N\u00e9i dung s\u00f6a")},
                             {"M13", QStringLiteral("N\u00e9i dung c\u00f2")},
                             {"X13", QStringLiteral("N\u00e9i dung m\u00edi")},
                         });
    merged(sheet, QStringLiteral("T3:AH3"), xl::Right);
    merged(sheet, QStringLiteral("T4:AH4"), xl::Right);
    merged(sheet, QStringLiteral("I6:AH6"));
    merged(sheet, QStringLiteral("I7:AH7"));
    merged(sheet, QStringLiteral("C8:AH8"));
    merged(sheet, QStringLiteral("E9:H9"));
    merged(sheet, QStringLiteral("M9:S9"));
    merged(sheet, QStringLiteral("E10:K10"));
    // Item rows: the number, then label, old and new text in three merged blocks that wrap.
    for (int row = 13; row <= 35; ++row) {
        const QString r = QString::number(row);
        merged(sheet, QStringLiteral("B") + r + QStringLiteral(":L") + r);
        merged(sheet, QStringLiteral("M") + r + QStringLiteral(":W") + r);
        merged(sheet, QStringLiteral("X") + r + QStringLiteral(":AH") + r);
    }
    sheet.Range(QStringLiteral("A13:AH13")).setHorizontalAlignment(xl::Center);
    setTemplateFont(sheet.Range(QStringLiteral("A13:AH13")), 10, true);
    WorkbookRange items = sheet.Range(QStringLiteral("A14:AH35"));
    items.setWrapText(true);
    items.setVerticalAlignment(xl::Top);
    sheet.Range(QStringLiteral("M14:AH35")).setNumberFormat(QStringLiteral("@"));
    sheet.Range(QStringLiteral("A14:A35")).setHorizontalAlignment(xl::Center);
    WorkbookRange list = sheet.Range(QStringLiteral("A13:AH35"));
    list.BorderAround(xl::Continuous, xl::Thin);
    list.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    list.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    const QString dateCell = firstPage ? QStringLiteral("D39:AE39") : QStringLiteral("F37:AE37");
    merged(sheet, dateCell, xl::Right);

    writeCaptions(sheet, {
                             {"B41", QStringLiteral("C\u00b8n b\u00e9 h\u00b6i quan")},
                             {"V41", QStringLiteral("Ng\u00ad\u00eai khai h\u00b6i quan")},
                             {"V42", QStringLiteral("(K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan, "
                                                    "\u00ae\u00e3ng d\u00cau)")},
                         });
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    // One page wide; the print breaks before every pasted page.
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
}

void buildAmendment(WorkbookApplication &, Workbook &book)
{
    while (book.Worksheets().Count() > 2) {
        book.Worksheets(book.Worksheets().Count()).Delete();
    }
    writePage(book.Worksheets(1), QStringLiteral("ToKhaiSua"), true);
    writePage(book.Worksheets(2), QStringLiteral("TrangMau"), false);
    book.Worksheets(1).Activate();
}

} // namespace

QList<TemplateEntry> amendmentTemplates()
{
    return {
        {QStringLiteral("ToKhaiHQSua5.xlsx"), buildAmendment},
    };
}
