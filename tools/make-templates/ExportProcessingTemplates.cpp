#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The two declaration lists of an export-processing dossier, forms 01/HSTK-CX (imports, columns
// A to F) and 02/HSTK-CX (exports, A to G): the enterprise's name in B3 ("(TenDN)"), its code in
// B4 ("(MaDN)"), the headings in rows 6 to 8; the program writes its rows from row 9 down. Texts
// are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

struct ListForm
{
    QString file;
    QString code;  // "01/HSTK-CX"
    QString title; // TCVN3
    QList<TemplateHeading> headings;
};

void build(Workbook &book, const ListForm &form)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(form.code.left(2) + QStringLiteral("-HSTK-CX"));
    const QString last = QString(QChar(u'A' + int(form.headings.size()) - 1));
    WorkbookRange all = sheet.Columns(QStringLiteral("A:") + last);
    WorkbookFont font = all.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(11);
    for (int c = 0; c < form.headings.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(form.headings.at(c).width);
    }
    // The program writes its texts and dates as text; the template keeps them so.
    sheet.Columns(QStringLiteral("B:D")).setNumberFormat(QStringLiteral("@"));

    WorkbookRange code = sheet.Range(last + QStringLiteral("1"));
    code.setHorizontalAlignment(xl::Right);
    code.Font().setItalic(true);
    writeTemplateText(code, QStringLiteral("MÉu: ") + form.code);
    WorkbookRange title = sheet.Range(QStringLiteral("A2:%1%2").arg(last).arg(2));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    title.Font().setBold(true);
    title.Font().setSize(13);
    title.setValue(Tcvn3::toUnicode(form.title).toUpper());
    for (const auto &[cell, text] :
         {std::pair{QStringLiteral("B3"), QStringLiteral("Tªn doanh nghiÖp: (TenDN)")},
          std::pair{QStringLiteral("B4"), QStringLiteral("M· doanh nghiÖp: (MaDN)")}}) {
        WorkbookRange range = sheet.Range(cell);
        range.setNumberFormat(QStringLiteral("@"));
        writeTemplateText(range, text);
    }

    WorkbookRange block = sheet.Range(QStringLiteral("A6:%1%2").arg(last).arg(8));
    block.setHorizontalAlignment(xl::Center);
    block.setVerticalAlignment(xl::Center);
    block.setWrapText(true);
    block.Font().setBold(true);
    for (int c = 0; c < form.headings.size(); ++c) {
        WorkbookRange caption = sheet.Range(QStringLiteral("%1%2:%1%3").arg(QChar(u'A' + c)).arg(6).arg(7));
        caption.Merge();
        writeTemplateText(caption, form.headings.at(c).caption);
        // The column numbers stay text: "(1)" would be read as -1.
        WorkbookRange number = sheet.Cells(8, c + 1);
        number.setNumberFormat(QStringLiteral("@"));
        number.setValue(QStringLiteral("(%1)").arg(c + 1));
        number.Font().setBold(false);
        number.Font().setItalic(true);
    }
    sheet.Rows(6).setRowHeight(30);
    sheet.Rows(7).setRowHeight(30);
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
    setPrintTitles(sheet, 6, 8);
    sheet.Activate();
}

const TemplateHeading kSerial{QStringLiteral("STT"), 6};

ListForm importList()
{
    return {QStringLiteral("BCTT6690_01.xlsx"),
            QStringLiteral("01/HSTK-CX"),
            QStringLiteral("B¶ng tæng hîp c¸c tê khai h¶i quan nhËp khÈu nguyªn liÖu"),
            {kSerial,
             {QStringLiteral("Sè tê khai/lo¹i h×nh"), 20},
             {QStringLiteral("Ngµy ®¨ng ký"), 14},
             {QStringLiteral("Ngµy hoµn thµnh thñ tôc"), 16},
             {QStringLiteral("Tê khai ®· kiÓm tra"), 14},
             {QStringLiteral("Ghi chó"), 16}}};
}

ListForm exportList()
{
    return {QStringLiteral("BCTT6690_02.xlsx"),
            QStringLiteral("02/HSTK-CX"),
            QStringLiteral("B¶ng tæng hîp c¸c tê khai h¶i quan xuÊt khÈu s¶n phÈm"),
            {kSerial,
             {QStringLiteral("Sè tê khai/lo¹i h×nh"), 20},
             {QStringLiteral("Ngµy ®¨ng ký"), 14},
             {QStringLiteral("Ngµy thùc xuÊt"), 14},
             {QStringLiteral("Sè, ngµy hîp ®ång"), 16},
             {QStringLiteral("Tê khai ®· kiÓm tra"), 14},
             {QStringLiteral("Ghi chó"), 14}}};
}

} // namespace

QList<TemplateEntry> exportProcessingTemplates()
{
    QList<TemplateEntry> entries;
    for (const ListForm &form : {importList(), exportList()}) {
        entries.append({form.file, [form](WorkbookApplication &, Workbook &book) { build(book, form); }});
    }
    return entries;
}
