#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// Report BC10 of the export-processing run: the enterprise's name in A5 ("(TenDN)"), its code in
// A6 ("(MaDN)"), its address written into I5, the table headings A to Q ending at row 12 on the
// first sheet; the second and third sheets take what does not fit, their headings ending at
// row 11. Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

void setFont(WorkbookRange range, double size, bool bold = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

const QList<double> kWidths = {5, 14, 20, 12, 13, 12, 8, 22, 20, 12, 13, 8, 10, 13, 10, 12, 13};

// Group captions over their columns, column captions, then the column numbers; the last of the
// three rows is `lastRow`.
void headings(WorkbookSheet &sheet, int lastRow)
{
    for (int c = 0; c < kWidths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(kWidths.at(c));
    }
    setFont(sheet.Columns(QStringLiteral("A:Q")), 10);
    for (const QString &column : {QStringLiteral("D"), QStringLiteral("J")}) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    }
    for (const QString &column : {QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("I")}) {
        sheet.Columns(column).setNumberFormat(QStringLiteral("@"));
    }
    const int groupRow = lastRow - 2;
    const int captionRow = lastRow - 1;
    WorkbookRange block = sheet.Range(QStringLiteral("A%1:Q%2").arg(groupRow).arg(lastRow));
    block.setHorizontalAlignment(xl::Center);
    block.setVerticalAlignment(xl::Center);
    block.setWrapText(true);
    setFont(block, 10, true);
    const auto group = [&sheet, groupRow](const char *range, const QString &caption) {
        WorkbookRange cells = sheet.Range(QString::fromLatin1(range).arg(groupRow));
        cells.Merge();
        writeTemplateText(cells, caption);
    };
    group("A%1:B%1", QStringLiteral("Nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"));
    group("C%1:G%1", QStringLiteral("Nh\u00cbp trong k\u00fa v\u00b5 t\u00e5n \u00ae\u00c7u k\u00fa"));
    group("H%1:N%1", QStringLiteral("S\u00f6 d\u00f4ng cho s\u00b6n ph\u00c8m xu\u00cat kh\u00c8u"));
    group("O%1:Q%1", QStringLiteral("T\u00b8i xu\u00cat v\u00b5 t\u00e5n cu\u00e8i k\u00fa"));
    const QStringList captions = {
        QStringLiteral("STT"),
        QStringLiteral("T\u00aan, m\u00b7 nguy\u00aan li\u00d6u"),
        QStringLiteral("T\u00ea khai nh\u00cbp/Lo\u00b9i h\u00d7nh, ng\u00b5y \u00ae\u00a8ng k\u00fd"),
        QStringLiteral("Ng\u00b5y th\u00f9c nh\u00cbp"),
        QStringLiteral("L\u00ad\u00eeng nh\u00cbp"),
        QStringLiteral("T\u00e5n \u00ae\u00c7u k\u00fa"),
        QStringLiteral("\u00a7VT"),
        QStringLiteral("T\u00aan/m\u00b7 s\u00b6n ph\u00c8m"),
        QStringLiteral("T\u00ea khai xu\u00cat/Lo\u00b9i h\u00d7nh, ng\u00b5y \u00ae\u00a8ng k\u00fd"),
        QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"),
        QStringLiteral("L\u00ad\u00eeng s\u00b6n ph\u00c8m xu\u00cat"),
        QStringLiteral("\u00a7VT"),
        QStringLiteral("\u00a7\u00denh m\u00f8c"),
        QStringLiteral("L\u00ad\u00eeng nguy\u00aan li\u00d6u s\u00f6 d\u00f4ng"),
        QStringLiteral("Ghi ch\u00f3"),
        QStringLiteral("L\u00ad\u00eeng t\u00b8i xu\u00cat"),
        QStringLiteral("T\u00e5n cu\u00e8i k\u00fa"),
    };
    setColumnKinds(sheet, captions);
    sheet.Rows(captionRow).setRowHeight(45);
    for (int c = 0; c < captions.size(); ++c) {
        writeTemplateText(sheet.Cells(captionRow, c + 1), captions.at(c));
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
    setPrintTitles(sheet, groupRow, lastRow);
}

void buildReport10(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &first = book.Worksheets(1);
    first.setName(QStringLiteral("BC10"));
    headings(first, 12);
    writeTemplateText(first.Range(QStringLiteral("A1")), QStringLiteral("M\u00c9u s\u00e8 10/TT194"));
    WorkbookRange title = first.Range(QStringLiteral("A2:Q2"));
    title.Merge();
    title.setHorizontalAlignment(xl::Center);
    setFont(title, 13, true);
    title.setValue(
        Tcvn3::toUnicode(QStringLiteral("b\u00b8o c\u00b8o nh\u00cbp - xu\u00cat - t\u00e5n "
                                        "nguy\u00aan li\u00d6u, v\u00cbt t\u00ad nh\u00cbp kh\u00c8u"))
            .toUpper());
    WorkbookRange subtitle = first.Range(QStringLiteral("A3:Q3"));
    subtitle.Merge();
    subtitle.setHorizontalAlignment(xl::Center);
    subtitle.Font().setItalic(true);
    writeTemplateText(subtitle, QStringLiteral("(Doanh nghi\u00d6p ch\u00d5 xu\u00cat)"));
    for (const QString &cell : {QStringLiteral("A5"), QStringLiteral("A6"), QStringLiteral("I5")}) {
        first.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(first.Range(QStringLiteral("A5")),
                      QStringLiteral("T\u00aan doanh nghi\u00d6p: (TenDN)"));
    writeTemplateText(first.Range(QStringLiteral("A6")), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MaDN)"));
    writeTemplateText(first.Range(QStringLiteral("H5")), QStringLiteral("\u00a7\u00dea ch\u00d8:"));
    for (int s : {2, 3}) {
        WorkbookSheet &more = book.Worksheets(s);
        more.setName(QStringLiteral("BC10_%1").arg(s));
        headings(more, 11);
    }
    first.Activate();
}

} // namespace

QList<TemplateEntry> settlementTemplates3()
{
    return {{QStringLiteral("BCTT194_10.xlsx"), buildReport10}};
}
