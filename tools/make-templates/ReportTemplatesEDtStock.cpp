#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// Stock after settlement and declaration summaries of the set without machine settlement.
// BCNPLTON_TL_TONG: the enterprise's name, code and address in C4:C6, the office in C7, the batch
// in C8, the headings of A to I in row 9, the rows from row 10; the second sheet's A22:I28 is the
// footer the report copies below its rows, the total duty in I22.
// BTHTKXUAT_TL: the enterprise's name in D2, its code in D3, the batch in D4, the headings of A to
// G in rows 5 and 6, the rows from row 7; the second sheet's A23:I28 is the footer.
// BTHTKNHAP_TL: the enterprise's name in C2, its code in C3, the batch in C4, the headings of A to
// F in row 5, the rows from row 6; no footer.
// Texts are kept here in TCVN3 and written in Unicode, in the program's text font.

namespace {

void title(WorkbookSheet &sheet, const QString &range, const QString &text)
{
    WorkbookRange cells = sheet.Range(range);
    cells.Merge();
    cells.setHorizontalAlignment(xl::Center);
    setTemplateFont(cells, 13, true);
    writeTemplateText(sheet.Range(range.section(QLatin1Char(':'), 0, 0)), text);
}

// Labels (TCVN3) down a column from `row`, bold; the values go beside them.
void labels(WorkbookSheet &sheet, const char *column, int row, const QStringList &texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        WorkbookRange cell = sheet.Range(QLatin1String(column) + QString::number(row + i));
        writeTemplateText(cell, texts.at(i));
        cell.Font().setBold(true);
    }
}

// Headings of one row only, where the first data row leaves no room for the column numbers.
void headingRow(WorkbookSheet &sheet, int row, const QList<TemplateHeading> &columns)
{
    QStringList captions;
    for (const TemplateHeading &c : columns) {
        captions << c.caption;
    }
    setColumnKinds(sheet, captions);
    for (int c = 0; c < columns.size(); ++c) {
        WorkbookRange cell = sheet.Cells(row, c + 1);
        writeTemplateText(cell, columns.at(c).caption);
        cell.setHorizontalAlignment(xl::Center);
        cell.setVerticalAlignment(xl::Center);
        cell.setWrapText(true);
        cell.Font().setBold(true);
        sheet.Columns(c + 1).setColumnWidth(columns.at(c).width);
    }
    WorkbookRange all = sheet.Range(sheet.Cells(row, 1), sheet.Cells(row, int(columns.size())));
    all.BorderAround(xl::Continuous, xl::Thin);
    all.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    sheet.Rows(row).setRowHeight(40);
    setPrintTitles(sheet, row, row);
}

const QStringList kEnterpriseLabels = {
    QStringLiteral("T\u00aan doanh nghi\u00d6p:"),
    QStringLiteral("M\u00b7 doanh nghi\u00d6p:"),
};

void buildStockTotals(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("NPLTon"));
    setTemplateFont(sheet.Columns(QStringLiteral("A:I")), 10);
    title(sheet, QStringLiteral("A1:I1"),
          QStringLiteral(
              "B\u00b8o c\u00b8o nguy\u00aan li\u00d6u, v\u00cbt t\u00ad t\u00e5n sau thanh l\u00fd"));
    labels(sheet, "A", 4,
           kEnterpriseLabels
               + QStringList{QStringLiteral("\u00a7\u00dea ch\u00d8:"), QStringLiteral("H\u00b6i quan:"),
                             QStringLiteral("L\u00c7n thanh l\u00fd:")});
    sheet.Range(QStringLiteral("C8")).setHorizontalAlignment(xl::Left);
    headingRow(sheet, 9,
               {{QStringLiteral("STT"), 6},
                {QStringLiteral("M\u00b7 nguy\u00aan li\u00d6u"), 14},
                {QStringLiteral("T\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"), 30},
                {QStringLiteral("T\u00ea khai nh\u00cbp/Lo\u00b9i h\u00d7nh"), 16},
                {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 12},
                {QStringLiteral("\u00a7VT"), 8},
                {QStringLiteral("\u00a7\u00acn gi\u00b8"), 13},
                {QStringLiteral("L\u00ad\u00eeng t\u00e5n"), 13},
                {QStringLiteral("Thu\u00d5 nh\u00cbp kh\u00c8u tr\u00aan l\u00ad\u00eeng t\u00e5n"), 16}});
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

void buildExportSummary(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    sheet.setName(QStringLiteral("TKXuat"));
    setTemplateFont(sheet.Columns(QStringLiteral("A:I")), 10);
    title(sheet, QStringLiteral("A1:G1"),
          QStringLiteral("B\u00b6ng t\u00e6ng h\u00eep t\u00ea khai xu\u00cat kh\u00c8u"));
    labels(sheet, "B", 2, kEnterpriseLabels + QStringList{QStringLiteral("L\u00c7n thanh l\u00fd:")});
    sheet.Range(QStringLiteral("D4")).setHorizontalAlignment(xl::Left);
    writeReportHeadings(sheet, 5,
                        {QStringLiteral("STT"), QStringLiteral("T\u00ea khai xu\u00cat/Lo\u00b9i h\u00d7nh"),
                         QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"),
                         QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat"),
                         QStringLiteral("T\u00aan h\u00b5ng"), QStringLiteral("M\u00b7 h\u00b5ng"),
                         QStringLiteral("L\u00ad\u00eeng")},
                        10, 40);
    const QList<double> widths = {6, 18, 12, 12, 34, 16, 13};
    for (int c = 0; c < widths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths.at(c));
    }
    setLandscapePage(sheet);

    // The footer block the report copies, A23:I28; I22 takes the report's total, unused here.
    WorkbookSheet &footer = book.Worksheets(2);
    footer.setName(QStringLiteral("Footer"));
    // The report sheet and its footer block only: a long report copies the report sheet.
    keepSheets(book, 2);
    setTemplateFont(footer.Columns(QStringLiteral("A:I")), 10);
    writeTemplateSignatures(footer, 24);
    sheet.Activate();
}

void buildImportSummary(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("TKNhap"));
    setTemplateFont(sheet.Columns(QStringLiteral("A:F")), 10);
    title(sheet, QStringLiteral("A1:F1"),
          QStringLiteral("B\u00b6ng t\u00e6ng h\u00eep t\u00ea khai nh\u00cbp kh\u00c8u"));
    labels(sheet, "A", 2, kEnterpriseLabels + QStringList{QStringLiteral("L\u00c7n thanh l\u00fd:")});
    sheet.Range(QStringLiteral("C4")).setHorizontalAlignment(xl::Left);
    headingRow(sheet, 5,
               {{QStringLiteral("STT"), 6},
                {QStringLiteral("T\u00ea khai / Nguy\u00aan li\u00d6u"), 40},
                {QStringLiteral("L\u00ad\u00eeng t\u00e5n \u00ae\u00c7u k\u00fa"), 18},
                {QStringLiteral("Ng\u00b5y nh\u00cbp"), 18},
                {QStringLiteral("S\u00bec thu\u00d5"), 9},
                {QStringLiteral("Thu\u00d5 tr\u00aan l\u00ad\u00eeng t\u00e5n \u00ae\u00c7u k\u00fa"), 18}});
    setLandscapePage(sheet);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesEDtStock()
{
    return {{QStringLiteral("BCNPLTON_TL_TONG.xlsx"), buildStockTotals},
            {QStringLiteral("BTHTKXUAT_TL.xlsx"), buildExportSummary},
            {QStringLiteral("BTHTKNHAP_TL.xlsx"), buildImportSummary}};
}
