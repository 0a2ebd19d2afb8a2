#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The first engine's settlement tax summary and import tax not collected.
//
// BC17: the enterprise's name in B2 and code in D3, the five stages of the four taxes as
// headings in rows 5 to 7 with the column numbers in row 8, the lines from row 9; column E is
// hidden (the writer never fills it). BC18: the department in A1, the office in A2, section I's
// headings in row 8 with their numbers in row 9, the lines from row 10. Texts are kept here in
// TCVN3 and written in Unicode.

namespace {

void centred(WorkbookRange range, bool merge)
{
    if (merge) {
        range.Merge();
    }
    range.setHorizontalAlignment(xl::Center);
    range.setVerticalAlignment(xl::Center);
    range.setWrapText(true);
}

const QStringList kTaxes = {QStringLiteral("Nh\u00cbp kh\u00c8u"), QStringLiteral("TT\u00a7B"),
                            QStringLiteral("GTGT"), QStringLiteral("Ch\u00aanh l\u00d6ch gi\u00b8")};

void buildSummary(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BCMR02"));
    setTemplateFont(sheet.Columns(QStringLiteral("A:X")), 10);
    const QList<double> widths = {5, 16, 11};
    for (int c = 1; c <= 24; ++c) {
        sheet.Columns(c).setColumnWidth(c <= widths.size() ? widths.at(c - 1) : 12);
    }
    // D and F to H are the stage before the batch; E has no tax of its own.
    sheet.Columns(5).setHidden(true);
    // Every column after the declaration's is a tax in dong.
    sheet.Columns(QStringLiteral("D:X")).setNumberFormat(kindFormat(ColumnKind::Dong));

    writeTemplateText(sheet.Range(QStringLiteral("A1")), QStringLiteral("BCMR02"));
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange title = sheet.Range(QStringLiteral("B1:X1"));
    centred(title, true);
    setTemplateFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(QStringLiteral("B\u00b8o c\u00b8o t\u00e6ng h\u00eep thu\u00d5 thanh "
                                                   "l\u00fd - Ho\u00b5n thu\u00d5"))
                       .toUpper());
    sheet.Range(QStringLiteral("B2")).Font().setBold(true);
    writeTemplateText(sheet.Range(QStringLiteral("B3")), QStringLiteral("M\u00b7 doanh nghi\u00d6p:"));
    sheet.Range(QStringLiteral("D3")).setNumberFormat(QStringLiteral("@"));

    WorkbookRange heads = sheet.Range(QStringLiteral("A5:X8"));
    centred(heads, false);
    setTemplateFont(heads, 10, true);
    const QList<QPair<int, QString>> fixed = {
        {1, QStringLiteral("STT")},
        {2, QStringLiteral("S\u00e8/lo\u00b9i h\u00d7nh t\u00ea khai nh\u00cbp")},
        {3, QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd")},
    };
    for (const auto &[column, caption] : fixed) {
        writeTemplateText(sheet.Cells(5, column), caption);
        centred(sheet.Range(sheet.Cells(5, column), sheet.Cells(7, column)), true);
    }
    const QStringList stages = {
        QStringLiteral("Thu\u00d5 t\u00e5n \u00ae\u00c7u"),
        QStringLiteral("Thu\u00d5 \u00ae\u00b7 n\u00e9p"),
        QStringLiteral("Thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n"),
        QStringLiteral("Thu\u00d5 kh\u00abng thu"),
        QStringLiteral("Thu\u00d5 c\u00dfn l\u00b9i"),
    };
    // The first stage spans the hidden E too.
    int column = 4;
    for (int s = 0; s < stages.size(); ++s) {
        const int width = s == 0 ? 5 : 4;
        writeTemplateText(sheet.Cells(5, column), stages.at(s));
        centred(sheet.Range(sheet.Cells(5, column), sheet.Cells(5, column + width - 1)), true);
        int tax = 0;
        for (int c = column; c < column + width; ++c) {
            if (c == 5) {
                continue;
            }
            writeTemplateText(sheet.Cells(6, c), kTaxes.at(tax++));
            centred(sheet.Range(sheet.Cells(6, c), sheet.Cells(7, c)), true);
        }
        column += width;
    }
    int number = 1;
    for (int c = 1; c <= 24; ++c) {
        if (c == 5) {
            continue;
        }
        // The column numbers stay text: "(1)" would be read as -1.
        WorkbookRange cell = sheet.Cells(8, c);
        cell.setNumberFormat(QStringLiteral("@"));
        cell.setValue(QStringLiteral("(%1)").arg(number++));
        WorkbookFont font = cell.Font();
        font.setBold(false);
        font.setItalic(true);
    }
    heads.BorderAround(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
    sheet.Columns(QStringLiteral("B")).setNumberFormat(QStringLiteral("@"));
    setLandscapePage(sheet);
    setPrintTitles(sheet, 5, 8);
    sheet.Activate();
}

void buildNotCollected(WorkbookApplication &, Workbook &book)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(QStringLiteral("BCMR03"));
    const QList<TemplateHeading> columns = {
        {QStringLiteral("STT"), 6},
        {QStringLiteral("S\u00e8/LH t\u00ea khai"), 18},
        {QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd"), 13},
        {QStringLiteral("Thu\u00d5 t\u00e5n \u00ae\u00c7u tr\u00ad\u00edc thanh l\u00fd"), 18},
        {QStringLiteral("Thu\u00d5 c\u00dfn l\u00b9i sau thanh l\u00fd"), 18},
        {QStringLiteral("Thu\u00d5 kh\u00abng thu"), 18},
    };
    writeReportFrame(sheet, columns, 8);
    for (const char *cell : {"A1", "A2"}) {
        sheet.Range(QLatin1String(cell)).Font().setBold(true);
    }
    WorkbookRange title = sheet.Range(QStringLiteral("A4:F4"));
    centred(title, true);
    setTemplateFont(title, 13, true);
    title.setValue(Tcvn3::toUnicode(QStringLiteral("B\u00b6ng k\u00aa chi ti\u00d5t t\u00ddnh thu\u00d5 "
                                                   "nh\u00cbp kh\u00c8u kh\u00abng thu"))
                       .toUpper());
    writeTemplateText(sheet.Range(QStringLiteral("A6")),
                      QStringLiteral("I. T\u00ea khai nh\u00cbp kh\u00c8u"));
    sheet.Range(QStringLiteral("A6")).Font().setBold(true);
    sheet.Activate();
}

} // namespace

QList<TemplateEntry> reportTemplatesMoRongTax()
{
    return {{QStringLiteral("BC17.xlsx"), buildSummary}, {QStringLiteral("BC18.xlsx"), buildNotCollected}};
}
