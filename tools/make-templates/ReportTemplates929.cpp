#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// Forms 06 and 07 of decision 929, the approved raw materials and products: the enterprise's
// name in B4 ("(TenDN)") and code in B5 ("(MaDN)"), the column headings and their numbers in the
// two rows above the first data row (raw materials row 10, columns A to F; products row 9,
// columns A to E). Codes are kept as text. Texts are kept here in TCVN3 and written in Unicode.

namespace {

struct ListForm
{
    QString sheetName;
    QString formNumber;
    QString title;
    int firstDataRow;
    QStringList captions;
    QList<double> widths;
};

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

void buildListForm(Workbook &book, const ListForm &form)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(form.sheetName);
    const int columns = int(form.captions.size());
    const QString last = QString(QChar(u'A' + columns - 1));
    setFont(sheet.Columns(QStringLiteral("A:%1").arg(last)), 11);
    for (int c = 0; c < columns; ++c) {
        sheet.Columns(c + 1).setColumnWidth(form.widths.at(c));
    }
    // Codes and HS codes keep their leading zeros.
    sheet.Columns(QStringLiteral("C:D")).setNumberFormat(QStringLiteral("@"));

    writeTemplateText(sheet.Range(QStringLiteral("A1")), form.formNumber);
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:") + last + QStringLiteral("2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(form.title).toUpper());
    for (const QString &cell : {QStringLiteral("B4"), QStringLiteral("B5")}) {
        sheet.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(QStringLiteral("B4")), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    writeTemplateText(sheet.Range(QStringLiteral("B5")), QStringLiteral("M· doanh nghiÖp: (MaDN)"));

    const int captionRow = form.firstDataRow - 2;
    const int numberRow = form.firstDataRow - 1;
    WorkbookRange heads = sheet.Range(QStringLiteral("A%1:%2%3").arg(captionRow).arg(last).arg(numberRow));
    heads.setHorizontalAlignment(xl::Center);
    heads.setVerticalAlignment(xl::Center);
    heads.setWrapText(true);
    setFont(heads, 11, true);
    sheet.Rows(captionRow).setRowHeight(33);
    for (int c = 0; c < columns; ++c) {
        writeTemplateText(sheet.Cells(captionRow, c + 1), form.captions.at(c));
        // The column numbers stay text: "(1)" would be read as -1.
        WorkbookRange number = sheet.Cells(numberRow, c + 1);
        number.setNumberFormat(QStringLiteral("@"));
        number.setValue(QStringLiteral("(%1)").arg(c + 1));
        WorkbookFont font = number.Font();
        font.setBold(false);
        font.setItalic(true);
    }
    heads.BorderAround(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);

    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplates929()
{
    return {
        {QStringLiteral("BCQD929_06.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildListForm(book, {QStringLiteral("BC06"),
                                  QStringLiteral("MÉu 06"),
                                  QStringLiteral("Danh môc nguyªn liÖu, vËt t\u00ad nhËp khÈu"),
                                  10,
                                  {QStringLiteral("STT"), QStringLiteral("Tªn nguyªn liÖu, vËt t\u00ad"),
                                   QStringLiteral("M· nguyªn liÖu, vËt t\u00ad"), QStringLiteral("M· HS"),
                                   QStringLiteral("§¬n vÞ tÝnh"), QStringLiteral("Ghi chó")},
                                  {6, 42, 20, 14, 14, 16}});
         }},
        {QStringLiteral("BCQD79_08.xlsx"),
         [](WorkbookApplication &, Workbook &book) {
             buildListForm(
                 book, {QStringLiteral("BC07"),
                        QStringLiteral("MÉu 07"),
                        QStringLiteral("Danh môc s¶n phÈm xuÊt khÈu"),
                        9,
                        {QStringLiteral("STT"), QStringLiteral("Tªn s¶n phÈm"), QStringLiteral("M· s¶n phÈm"),
                         QStringLiteral("M· HS"), QStringLiteral("§¬n vÞ tÝnh")},
                        {6, 42, 20, 14, 14}});
         }},
    };
}
