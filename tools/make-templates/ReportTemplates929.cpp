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
    QString nameCell = QStringLiteral("B4");
    QString codeCell = QStringLiteral("B5");
    QString addressCell{};
    // Columns kept as text (codes with leading zeros).
    QStringList textColumns{QStringLiteral("C:D")};
};

void buildListForm(Workbook &book, const ListForm &form)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(form.sheetName);
    const int columns = int(form.captions.size());
    const QString last = QString(QChar(char16_t(u'A' + columns - 1)));
    setTemplateFont(sheet.Columns(QStringLiteral("A:%1").arg(last)), 11);
    for (int c = 0; c < columns; ++c) {
        sheet.Columns(c + 1).setColumnWidth(form.widths.at(c));
    }
    // Codes and HS codes keep their leading zeros.
    for (const QString &columns : form.textColumns) {
        sheet.Columns(columns).setNumberFormat(QStringLiteral("@"));
    }

    writeTemplateText(sheet.Range(QStringLiteral("A1")), form.formNumber);
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:") + last + QStringLiteral("2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(form.title).toUpper());
    for (const QString &cell : {form.nameCell, form.codeCell}) {
        sheet.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(form.nameCell), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    writeTemplateText(sheet.Range(form.codeCell), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
    if (!form.addressCell.isEmpty()) {
        writeTemplateText(sheet.Range(form.addressCell), QStringLiteral("§Þa chØ:"));
    }

    const int captionRow = form.firstDataRow - 2;
    writeReportHeadings(sheet, captionRow, form.captions, 11, 33);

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
    ListForm imports{
        QStringLiteral("BC01"),
        QStringLiteral("MÉu 01"),
        QStringLiteral("B¶ng kª c¸c tê khai nhËp khÈu nguyªn vËt liÖu \u00ae\u00ada vµo thanh lý"),
        10,
        {QStringLiteral("STT"), QStringLiteral("Sè tê khai/Lo¹i h×nh"), QStringLiteral("Ngµy ®¨ng ký"),
         QStringLiteral("Ngµy thùc nhËp"), QStringLiteral("Ghi chó")},
        {6, 26, 16, 16, 30}};
    imports.addressCell = QStringLiteral("D5");
    imports.textColumns = {QStringLiteral("B:B")};
    ListForm exports{QStringLiteral("BC02"),
                     QStringLiteral("MÉu 02"),
                     QStringLiteral("B¶ng kª c¸c tê khai xuÊt khÈu s¶n phÈm \u00ae\u00ada vµo thanh lý"),
                     9,
                     {QStringLiteral("STT"), QStringLiteral("Sè tê khai/Lo¹i h×nh"),
                      QStringLiteral("Ngµy ®¨ng ký"), QStringLiteral("Ngµy thùc xuÊt"),
                      QStringLiteral("H¶i quan xuÊt"), QStringLiteral("Ghi chó")},
                     {6, 26, 16, 16, 14, 24}};
    exports.nameCell = QStringLiteral("B3");
    exports.codeCell = QStringLiteral("B4");
    exports.addressCell = QStringLiteral("D4");
    exports.textColumns = {QStringLiteral("B:B"), QStringLiteral("E:E")};
    ListForm payments{QStringLiteral("BC09"),
                      QStringLiteral("MÉu 09"),
                      QStringLiteral("B¶ng tæng hîp chøng tõ thanh to¸n hµng s¶n xuÊt xuÊt khÈu"),
                      10,
                      {QStringLiteral("STT"), QStringLiteral("Sè chøng tõ"), QStringLiteral("Ngµy chøng tõ"),
                       QStringLiteral("Ng©n hµng"), QStringLiteral("H×nh thøc thanh to¸n"),
                       QStringLiteral("Tê khai xuÊt/Lo¹i h×nh"), QStringLiteral("Ngµy thùc xuÊt"),
                       QStringLiteral("TrÞ gi¸ (nguyªn tÖ)"), QStringLiteral("Hîp ®ång"),
                       QStringLiteral("Ngµy hîp ®ång"), QStringLiteral("Sè ho¸ ®¬n"),
                       QStringLiteral("Ghi chó")},
                      {6, 16, 13, 14, 14, 20, 13, 16, 14, 13, 13, 14}};
    payments.nameCell = QStringLiteral("B3");
    payments.codeCell = QStringLiteral("B4");
    payments.textColumns = {QStringLiteral("B:B"), QStringLiteral("F:F")};
    return {
        {QStringLiteral("BCQD929_01.xlsx"),
         [imports](WorkbookApplication &, Workbook &book) { buildListForm(book, imports); }},
        {QStringLiteral("BCQD929_02.xlsx"),
         [exports](WorkbookApplication &, Workbook &book) { buildListForm(book, exports); }},
        {QStringLiteral("BCQD929_09.xlsx"),
         [payments](WorkbookApplication &, Workbook &book) { buildListForm(book, payments); }},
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
