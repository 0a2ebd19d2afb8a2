#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// Forms 03 (03B, 03B1) and 04 (04B) of decision 929, the raw materials used and their stock per
// import declaration: the title in row 2, the enterprise's name in B3 ("(TenDN)") and code in B4
// ("(MaDN)"), form 03's address in K4, the column headings and their numbers in the two rows above
// the first data row (form 03 row 11, columns A to Q; form 04 row 10, columns A to K). One sheet:
// a report that runs on copies it. Texts are kept here in TCVN3 and written in Unicode.

namespace {

struct UseForm
{
    QString sheetName;
    QString formNumber;
    QString title;
    int firstDataRow;
    QList<TemplateHeading> headings;
    bool withAddress;
};

void buildUseForm(Workbook &book, const UseForm &form)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(form.sheetName);
    const int columns = int(form.headings.size());
    const QString last = QString(QChar(u'A' + columns - 1));
    setTemplateFont(sheet.Columns(QStringLiteral("A:%1").arg(last)), 11);
    for (int c = 0; c < columns; ++c) {
        sheet.Columns(c + 1).setColumnWidth(form.headings.at(c).width);
    }

    writeTemplateText(sheet.Range(QStringLiteral("A1")), form.formNumber);
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:") + last + QStringLiteral("2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setTemplateFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(form.title).toUpper());
    writeEnterpriseLines(sheet, QStringLiteral("B3"), QStringLiteral("B4"));
    if (form.withAddress) {
        writeTemplateText(sheet.Range(QStringLiteral("J4")), QStringLiteral("§Þa chØ:"));
        sheet.Range(QStringLiteral("J4")).setHorizontalAlignment(xl::Right);
        sheet.Range(QStringLiteral("K4")).setNumberFormat(QStringLiteral("@"));
    }

    const int captionRow = form.firstDataRow - 2;
    QStringList captions;
    for (const auto &heading : form.headings) {
        captions << heading.caption;
    }
    writeReportHeadings(sheet, captionRow, captions, 11, 66);

    setLandscapePage(sheet);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplates929Use()
{
    const QString material = QStringLiteral("Tªn, m· nguyªn liÖu, vËt t\u00ad");
    const QString unit = QStringLiteral("§¬n vÞ tÝnh");
    const QString registered = QStringLiteral("Ngµy ®¨ng ký");
    return {
        {QStringLiteral("BCQD929_03.xlsx"),
         [=](WorkbookApplication &, Workbook &book) {
             buildUseForm(book,
                          {QStringLiteral("BC03"),
                           QStringLiteral("MÉu 03"),
                           QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad dïng ®Ó s¶n xuÊt hµng xuÊt khÈu"),
                           11,
                           {{QStringLiteral("STT"), 5},
                            {material, 26},
                            {QStringLiteral("Sè, ký hiÖu tê khai nhËp khÈu"), 13},
                            {registered, 11},
                            {QStringLiteral("Ngµy hoµn thµnh thñ tôc nhËp khÈu"), 11},
                            {QStringLiteral("L\u00adîng nhËp khÈu"), 12},
                            {unit, 8},
                            {QStringLiteral("Tªn, m· s¶n phÈm xuÊt khÈu"), 26},
                            {QStringLiteral("Sè, ký hiÖu tê khai xuÊt khÈu"), 13},
                            {registered, 11},
                            {QStringLiteral("Ngµy hoµn thµnh thñ tôc xuÊt khÈu"), 11},
                            {QStringLiteral("L\u00adîng s¶n phÈm xuÊt khÈu"), 12},
                            {unit, 8},
                            {QStringLiteral("§Þnh møc"), 10},
                            {QStringLiteral("Tû lÖ hao hôt"), 8},
                            {QStringLiteral("L\u00adîng nguyªn liÖu sö dông"), 12},
                            {QStringLiteral("L\u00adîng tån"), 12}},
                           true});
         }},
        {QStringLiteral("BCQD929_04.xlsx"),
         [=](WorkbookApplication &, Workbook &book) {
             buildUseForm(book, {QStringLiteral("BC04"),
                                 QStringLiteral("MÉu 04"),
                                 QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad nhËp - xuÊt - tån"),
                                 10,
                                 {{QStringLiteral("STT"), 5},
                                  {material, 30},
                                  {QStringLiteral("Sè tê khai nhËp khÈu"), 12},
                                  {registered, 11},
                                  {QStringLiteral("L\u00adîng nhËp khÈu"), 12},
                                  {unit, 8},
                                  {QStringLiteral("L\u00adîng sö dông"), 12},
                                  {QStringLiteral("L\u00adîng t¸i xuÊt"), 12},
                                  {QStringLiteral("L\u00adîng tån"), 12},
                                  {QStringLiteral("ChuyÓn kú sau"), 12},
                                  {QStringLiteral("Ghi chó"), 14}},
                                 false});
         }},
    };
}
