#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <optional>

// Forms 04 and 05 of circular 59, each written on one sheet.
// BCTT59_04: the enterprise's name in A5 ("(TenDN)"), its code in A6 ("(MaDN)"), its address
// written into I5, the headings of A to S ending at row 12; the second and third sheets take a
// report past 50,000 rows, their headings ending at row 10.
// BCTT59_05: the name in B3, the code in B4, the headings of A to O ending at row 9.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

struct Heading
{
    QString caption; // TCVN3
    double width;
    /// What the column holds where its caption does not say.
    std::optional<ColumnKind> kind = std::nullopt;
};

struct Group
{
    char first; // columns, 'C' to 'G'
    char last;
    QString caption;
};

// Group captions (when given), column captions, then the column numbers on `lastRow`.
void headings(WorkbookSheet &sheet, int lastRow, const QList<Heading> &columns, const QList<Group> &groups)
{
    const QString last = QString(QChar(char16_t(u'A' + columns.size() - 1)));
    setFont(sheet.Columns(QStringLiteral("A:") + last), 10);
    const int firstRow = groups.isEmpty() ? lastRow - 1 : lastRow - 2;
    const int captionRow = lastRow - 1;
    QStringList captions;
    ColumnKinds kinds;
    for (const Heading &h : columns) {
        if (h.kind) {
            kinds.insert(int(captions.size()), *h.kind);
        }
        captions << h.caption;
    }
    setColumnKinds(sheet, captions, 1, kinds);
    WorkbookRange block = sheet.Range(QStringLiteral("A%1:%2%3").arg(firstRow).arg(last).arg(lastRow));
    block.setHorizontalAlignment(xl::Center);
    block.setVerticalAlignment(xl::Center);
    block.setWrapText(true);
    setFont(block, 10, true);
    QList<bool> grouped(columns.size(), false);
    for (const Group &g : groups) {
        WorkbookRange cells = sheet.Range(
            QStringLiteral("%1%3:%2%3").arg(QLatin1Char(g.first)).arg(QLatin1Char(g.last)).arg(firstRow));
        cells.Merge();
        writeTemplateText(cells, g.caption);
        for (char c = g.first; c <= g.last; ++c) {
            grouped[c - 'A'] = true;
        }
    }
    sheet.Rows(captionRow).setRowHeight(52);
    for (int c = 0; c < columns.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(columns.at(c).width);
        WorkbookRange caption = sheet.Cells(captionRow, c + 1);
        if (!groups.isEmpty() && !grouped.at(c)) {
            // A column without a group takes both caption rows.
            caption = sheet.Range(sheet.Cells(firstRow, c + 1), sheet.Cells(captionRow, c + 1));
            caption.Merge();
        }
        writeTemplateText(caption, columns.at(c).caption);
        // The column numbers stay text: "(1)" would be read as -1.
        WorkbookRange number = sheet.Cells(lastRow, c + 1);
        number.setNumberFormat(QStringLiteral("@"));
        number.setValue(QStringLiteral("(%1)").arg(c + 1));
        WorkbookFont font = number.Font();
        font.setBold(false);
        font.setItalic(true);
    }
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    setLandscapePage(sheet);
    setPrintTitles(sheet, firstRow, lastRow);
}

void title(WorkbookSheet &sheet, const QString &form, const QString &range, const QString &text)
{
    writeTemplateText(sheet.Range(QStringLiteral("A1")), form);
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange cells = sheet.Range(range);
    cells.Merge();
    cells.setHorizontalAlignment(xl::Center);
    setFont(cells, 13, true);
    cells.setValue(Tcvn3::toUnicode(text).toUpper());
}

void header(WorkbookSheet &sheet, const QString &nameCell, const QString &codeCell)
{
    for (const QString &cell : {nameCell, codeCell}) {
        sheet.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(nameCell), QStringLiteral("Tªn doanh nghiÖp: (TenDN)"));
    writeTemplateText(sheet.Range(codeCell), QStringLiteral("M· doanh nghiÖp: (MaDN)"));
}

const QList<Heading> kColumns04 = {
    {QStringLiteral("STT"), 5},
    {QStringLiteral("Tªn/m· nguyªn liÖu"), 18},
    {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc nhËp"), 11},
    {QStringLiteral("L\u00adîng nhËp theo kiÓm ho¸"), 12},
    {QStringLiteral("L\u00adîng ®\u00ada vµo thanh lý"), 12},
    {QStringLiteral("§VT"), 7},
    {QStringLiteral("Tªn/m· s¶n phÈm"), 18},
    {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("Ngµy thùc xuÊt"), 11},
    {QStringLiteral("L\u00adîng s¶n phÈm xuÊt"), 12},
    {QStringLiteral("§VT s¶n phÈm"), 8},
    {QStringLiteral("§Þnh møc kÓ c¶ hao hôt"), 10},
    {QStringLiteral("L\u00adîng nguyªn liÖu sö dông"), 12},
    {QStringLiteral("Tê khai t¸i xuÊt/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
    {QStringLiteral("L\u00adîng t¸i xuÊt"), 11},
    {QStringLiteral("L\u00adîng tån"), 11},
    {QStringLiteral("Tån cuèi kú"), 11},
    {QStringLiteral("Ghi chó"), 10},
};

const QList<Group> kGroups04 = {
    {'C', 'G', QStringLiteral("Nguyªn liÖu nhËp khÈu")},
    {'H', 'N', QStringLiteral("S¶n phÈm xuÊt khÈu sö dông nguyªn liÖu")},
    {'O', 'P', QStringLiteral("T¸i xuÊt")},
    {'Q', 'R', QStringLiteral("Tån")},
};

void buildForm04(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &first = book.Worksheets(1);
    first.setName(QStringLiteral("BC04"));
    headings(first, 12, kColumns04, kGroups04);
    title(first, QStringLiteral("MÉu 04/TT59"), QStringLiteral("A2:S2"),
          QStringLiteral("B¸o c¸o nguyªn liÖu, vËt t\u00ad nhËp - xuÊt - tån"));
    header(first, QStringLiteral("A5"), QStringLiteral("A6"));
    first.Range(QStringLiteral("I5")).setNumberFormat(QStringLiteral("@"));
    writeTemplateText(first.Range(QStringLiteral("H5")), QStringLiteral("§Þa chØ:"));
    for (int s : {2, 3}) {
        WorkbookSheet &more = book.Worksheets(s);
        more.setName(QStringLiteral("BC04_%1").arg(s));
        headings(more, 10, kColumns04, kGroups04);
    }
    first.Activate();
}

void buildForm05(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BC05"));
    headings(sheet, 9,
             {
                 {QStringLiteral("STT"), 5},
                 {QStringLiteral("Tê khai nhËp/Lo¹i h×nh, ngµy ®¨ng ký"), 20},
                 {QStringLiteral("Ngµy thùc nhËp"), 11},
                 {QStringLiteral("Tªn/m· nguyªn liÖu"), 20},
                 {QStringLiteral("§VT"), 7},
                 // The CIF of one unit, in the declaration's currency.
                 {QStringLiteral("TrÞ gi¸ CIF"), 12, ColumnKind::Price},
                 {QStringLiteral("Tû gi¸"), 10},
                 {QStringLiteral("ThuÕ suÊt thuÕ nhËp khÈu"), 9},
                 {QStringLiteral("Tê khai xuÊt/Lo¹i h×nh/ngµy ®¨ng ký"), 20},
                 {QStringLiteral("Ngµy thùc xuÊt"), 11},
                 {QStringLiteral("L\u00adîng t¸i xuÊt, sö dông"), 12},
                 {QStringLiteral("L\u00adîng tån"), 11},
                 {QStringLiteral("ThuÕ kh«ng thu, ®\u00adîc hoµn"), 14},
                 {QStringLiteral("ThuÕ ph¶i thu, thuÕ cßn l¹i"), 14},
                 {QStringLiteral("Ghi chó"), 10},
             },
             {});
    title(sheet, QStringLiteral("MÉu 05/TT59"), QStringLiteral("A2:O2"),
          QStringLiteral("B¸o c¸o tÝnh thuÕ trªn nguyªn liÖu, vËt t\u00ad nhËp khÈu"));
    header(sheet, QStringLiteral("B3"), QStringLiteral("B4"));
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesTT59()
{
    return {{QStringLiteral("BCTT59_04.xlsx"), buildForm04}, {QStringLiteral("BCTT59_05.xlsx"), buildForm05}};
}
