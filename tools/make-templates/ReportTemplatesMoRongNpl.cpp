#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The letter asking the enterprise for the documents that prove its negative raw materials
// (DeNghiCungCapCTNPLAM): the registered enterprise in B1, the enterprise written to in C4, the
// first section's heading in row 8 and the numbered headings of A to F in rows 9 and 10; the
// list starts at row 11 and the report writes the rest below it. Texts are kept here in TCVN3
// and written in Unicode.

namespace {

const QList<TemplateHeading> kColumns = {
    {QStringLiteral("STT"), 6},
    {QStringLiteral("M· NPL"), 18},
    {QStringLiteral("Tªn nguyªn phô liÖu"), 34},
    {QStringLiteral("L\u00adîng ©m"), 13},
    {QStringLiteral("§VT"), 10},
    {QStringLiteral("Chøng tõ cÇn cung cÊp"), 28},
};

void buildNegativeLetter(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("DeNghi"));
    QStringList captions;
    for (int c = 0; c < kColumns.size(); ++c) {
        captions << kColumns.at(c).caption;
        sheet.Columns(c + 1).setColumnWidth(kColumns.at(c).width);
    }
    setTemplateFont(sheet.Range(QStringLiteral("A1:F10")), 11);
    sheet.Range(QStringLiteral("B1")).Font().setBold(true);

    WorkbookRange title = sheet.Range(QStringLiteral("A3:F3"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(QStringLiteral("§Ò nghÞ cung cÊp chøng tõ chøng minh nguyªn phô liÖu ©m"))
                       .toUpper());

    writeTemplateText(sheet.Range(QStringLiteral("B4")), QStringLiteral("KÝnh göi:"));
    sheet.Range(QStringLiteral("B4")).setHorizontalAlignment(xl::Right);
    sheet.Range(QStringLiteral("C4")).Font().setBold(true);

    WorkbookRange body = sheet.Range(QStringLiteral("A6:F6"));
    body.Merge();
    body.setWrapText(true);
    sheet.Rows(6).setRowHeight(32);
    writeTemplateText(sheet.Range(QStringLiteral("A6")),
                      QStringLiteral("C¨n cø kÕt qu¶ thanh lý, c¸c nguyªn phô liÖu sau ®©y bÞ ©m. §Ò nghÞ "
                                     "c«ng ty cung cÊp chøng tõ chøng minh cho c¸c nguyªn phô liÖu nµy:"));

    WorkbookRange section = sheet.Range(QStringLiteral("A8"));
    writeTemplateText(section, QStringLiteral("I. Nguyªn phô liÖu ©m:"));
    section.Font().setBold(true);
    section.Font().setUnderline(xl::UnderlineStyleSingle);

    writeReportHeadings(sheet, 9, captions, 11, 32);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesMoRongNpl()
{
    return {{QStringLiteral("DeNghiCungCapCTNPLAM.xlsx"), buildNegativeLetter}};
}
