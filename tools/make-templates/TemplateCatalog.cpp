#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

QList<TemplateEntry> allTemplates()
{
    return commonTemplates() + referenceTemplates() + goodsTemplates() + normTemplates()
           + declarationTemplates() + settlementTemplates() + importTemplates() + settlementTemplates2()
           + settlementTemplates3() + reportTemplates929() + reportTemplates929Use() + reportTemplatesTT59()
           + reportTemplates929Tax() + openingStockTemplates() + exportProcessingTemplates() + planTemplates()
           + trackingTemplates() + statisticsTemplates() + stockTemplates() + reportTemplatesTT79()
           + reportTemplatesStock() + reportTemplatesForm18() + reportTemplatesEBC() + reportTemplatesBCMR01()
           + reportTemplatesTT194() + reportTemplatesEDT() + reportTemplatesE1819()
           + reportTemplatesEDtStock() + reportTemplatesEDtTax() + reportTemplatesEDtSheets()
           + reportTemplatesMR() + reportTemplatesMR04B() + reportTemplatesForm19()
           + reportTemplatesMoRongNpl() + reportTemplatesMoRongTax() + reportTemplatesMoRongLists()
           + reportTemplatesMoRongUsd() + reportTemplatesMoRongNorms() + declarationPrintTemplates()
           + letterTemplates() + transferLetterTemplates() + tradeFormTemplates() + processingFormTemplates()
           + exportFormTemplates() + layoutTwoTemplates() + officialFormTemplates() + amendmentTemplates()
           + correctionTemplates();
}

void writeTemplateText(WorkbookRange cell, const QString &tcvn3)
{
    cell.setValue(Tcvn3::toUnicode(tcvn3));
}

QList<TemplateHeading> dollarTaxHeadings()
{
    return {
        {QStringLiteral("Thu\u00d5 t\u00e5n \u00ae\u00c7u"), 13},
        {QStringLiteral("Thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n"), 13},
        {QStringLiteral("Lo\u00b9i ti\u00d2n"), 7},
        {QStringLiteral("T\u00fb gi\u00b8 VND"), 10},
        {QStringLiteral("T\u00fb gi\u00b8 USD"), 10},
        {QStringLiteral("Thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n (USD)"), 12},
        {QStringLiteral("Thu\u00d5 kh\u00abng thu"), 13},
        {QStringLiteral("Lo\u00b9i ti\u00d2n"), 7},
        {QStringLiteral("T\u00fb gi\u00b8 VND"), 10},
        {QStringLiteral("T\u00fb gi\u00b8 USD"), 10},
        {QStringLiteral("Thu\u00d5 kh\u00abng thu (USD)"), 12},
        {QStringLiteral("Thu\u00d5 t\u00e5n cu\u00e8i"), 13},
    };
}

void keepSheets(Workbook &book, int count)
{
    while (book.Worksheets().Count() > count) {
        book.Worksheets(book.Worksheets().Count()).Delete();
    }
}

WorkbookSheet &onlySheet(Workbook &book)
{
    keepSheets(book, 1);
    return book.Worksheets(1);
}

void writeListFrame(WorkbookSheet &sheet, const QString &title, const QList<TemplateHeading> &headings)
{
    const QString last = WorkbookAddress::columnLetters(int(headings.size()));
    WorkbookRange titleRange = sheet.Range(QStringLiteral("A1:") + last + QStringLiteral("1"));
    titleRange.Merge();
    titleRange.setHorizontalAlignment(xl::Center);
    WorkbookFont titleFont = titleRange.Font();
    titleFont.setName(WorkbookFont::textFontName());
    titleFont.setSize(14);
    titleFont.setBold(true);
    // Titles were set in the capitals-only TCVN3 face; in Unicode they are written in capitals.
    sheet.Range(QStringLiteral("A1")).setValue(Tcvn3::toUnicode(title).toUpper());

    WorkbookRange headingRange = sheet.Range(QStringLiteral("A4:") + last + QStringLiteral("4"));
    headingRange.setHorizontalAlignment(xl::Center);
    headingRange.setWrapText(true);
    WorkbookFont font = headingRange.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(12);
    font.setBold(true);
    for (int j = 0; j < headings.size(); ++j) {
        writeTemplateText(sheet.Cells(4, j + 1), headings.at(j).caption);
        sheet.Columns(j + 1).setColumnWidth(headings.at(j).width);
    }
}

void setTemplateFont(WorkbookRange range, double size, bool bold)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
}

ColumnKind headingKind(const QString &tcvn3)
{
    const QString h = Tcvn3::toUnicode(tcvn3).toLower().trimmed();
    const auto has = [&h](const char16_t *word) { return h.contains(QString::fromUtf16(word)); };
    // A quantity says so first, whatever it is the quantity of ("Lượng nộp thuế").
    if (h.startsWith(QString::fromUtf16(u"lượng")) || h.startsWith(QString::fromUtf16(u"số lượng"))) {
        return ColumnKind::Quantity;
    }
    // A heading that names a declaration, a date, a code, a name, a unit or a note holds no
    // quantity, whatever it says after ("Số tờ khai", "Ngày thực xuất", "Tên, mã nguyên liệu").
    for (const char16_t *word : {u"tờ khai", u"số", u"ngày", u"tên", u"mã", u"loại", u"đvt", u"đơn vị",
                                 u"ghi chú", u"sắc thuế", u"stt"}) {
        if (h.startsWith(QString::fromUtf16(word))) {
            return ColumnKind::Plain;
        }
    }
    for (const char16_t *word : {u"thuế suất", u"tỷ giá", u"đơn giá"}) {
        if (has(word)) {
            return ColumnKind::Price;
        }
    }
    for (const char16_t *word : {u"thuế", u"trị giá", u"giá trị", u"tiền"}) {
        if (has(word)) {
            return has(u"usd") || has(u"nguyên tệ") ? ColumnKind::Foreign : ColumnKind::Dong;
        }
    }
    for (const char16_t *word : {u"lượng", u"tồn", u"định mức", u"tỷ lệ", u"hao hụt", u"chuyển kỳ"}) {
        if (has(word)) {
            return ColumnKind::Quantity;
        }
    }
    return ColumnKind::Plain;
}

QString kindFormat(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Quantity:
        // The settlement keeps its quantities at eight places; each prints the places it has.
        return QStringLiteral("#,##0.########");
    case ColumnKind::Price:
        // Prices and rates to four places, as the declarations print them.
        return QStringLiteral("#,##0.####");
    case ColumnKind::Dong:
        return QStringLiteral("#,##0");
    case ColumnKind::Foreign:
        return QStringLiteral("#,##0.00");
    case ColumnKind::Plain:
        break;
    }
    return {};
}

void setColumnKinds(WorkbookSheet &sheet, const QStringList &headings, int firstColumn,
                    const ColumnKinds &kinds)
{
    for (int c = 0; c < headings.size(); ++c) {
        const QString format = kindFormat(kinds.value(c, headingKind(headings.at(c))));
        if (!format.isEmpty()) {
            sheet.Columns(firstColumn + c).setNumberFormat(format);
        }
    }
}

void setPrintTitles(WorkbookSheet &sheet, int first, int last)
{
    sheet.PageSetup().setPrintTitleRows(QStringLiteral("$%1:$%2").arg(first).arg(last));
}

void writeNumberedHeadings(WorkbookSheet &sheet, int captionRow, const QStringList &captions, double fontSize,
                           double rowHeight)
{
    const int columns = int(captions.size());
    WorkbookRange heads = sheet.Range(sheet.Cells(captionRow, 1), sheet.Cells(captionRow + 1, columns));
    heads.setHorizontalAlignment(xl::Center);
    heads.setVerticalAlignment(xl::Center);
    heads.setWrapText(true);
    setTemplateFont(heads, fontSize, true);
    sheet.Rows(captionRow).setRowHeight(rowHeight);
    for (int c = 0; c < columns; ++c) {
        writeTemplateText(sheet.Cells(captionRow, c + 1), captions.at(c));
        // The column numbers stay text: "(1)" would be read as -1.
        WorkbookRange number = sheet.Cells(captionRow + 1, c + 1);
        number.setNumberFormat(QStringLiteral("@"));
        number.setValue(QStringLiteral("(%1)").arg(c + 1));
        WorkbookFont font = number.Font();
        font.setBold(false);
        font.setItalic(true);
    }
    heads.BorderAround(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    heads.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
}

void writeReportHeadings(WorkbookSheet &sheet, int captionRow, const QStringList &captions, double fontSize,
                         double rowHeight, const ColumnKinds &kinds)
{
    setColumnKinds(sheet, captions, 1, kinds);
    writeNumberedHeadings(sheet, captionRow, captions, fontSize, rowHeight);
    setPrintTitles(sheet, captionRow, captionRow + 1);
}

void setLandscapePage(WorkbookSheet &sheet)
{
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Landscape);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
}

void writeReportFrame(WorkbookSheet &sheet, const QList<TemplateHeading> &columns, int captionRow)
{
    QStringList captions;
    for (int c = 0; c < columns.size(); ++c) {
        captions << columns.at(c).caption;
        sheet.Columns(c + 1).setColumnWidth(columns.at(c).width);
    }
    setTemplateFont(sheet.Range(sheet.Cells(1, 1), sheet.Cells(captionRow + 1, int(columns.size()))), 10);
    writeReportHeadings(sheet, captionRow, captions, 10, 52);
    setLandscapePage(sheet);
}

void writeReportTitle(WorkbookSheet &sheet, const QString &form, const QString &title, int columns)
{
    writeTemplateText(sheet.Range(QStringLiteral("A1")), form);
    sheet.Range(QStringLiteral("A1")).Font().setItalic(true);
    WorkbookRange cells
        = sheet.Range(QStringLiteral("A2:%1%2").arg(WorkbookAddress::columnLetters(columns)).arg(2));
    cells.Merge();
    cells.setHorizontalAlignment(xl::Center);
    setTemplateFont(cells, 13, true);
    cells.setValue(Tcvn3::toUnicode(title).toUpper());
}

WorkbookSheet &writeReportSheet(Workbook &book, const QString &form, const QList<TemplateHeading> &columns,
                                const QString &title)
{
    WorkbookSheet &sheet = onlySheet(book);
    sheet.setName(form);
    writeReportFrame(sheet, columns, 7);
    writeReportTitle(sheet, form, title, int(columns.size()));
    return sheet;
}

void writeEnterpriseLabels(WorkbookSheet &sheet)
{
    writeTemplateText(sheet.Range(QStringLiteral("B3")), QStringLiteral("M\u00b7 doanh nghi\u00d6p:"));
    writeTemplateText(sheet.Range(QStringLiteral("B4")), QStringLiteral("T\u00aan doanh nghi\u00d6p:"));
}

void writeEnterpriseLines(WorkbookSheet &sheet, const QString &nameCell, const QString &codeCell)
{
    for (const QString &cell : {nameCell, codeCell}) {
        sheet.Range(cell).setNumberFormat(QStringLiteral("@"));
    }
    writeTemplateText(sheet.Range(nameCell), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TenDN)"));
    writeTemplateText(sheet.Range(codeCell), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MaDN)"));
}

void writeTemplateSignatures(WorkbookSheet &footer, int row)
{
    const struct
    {
        const char *column;
        int offset;
        QString text;
        bool bold;
        bool italic;
    } lines[] = {
        {"F", 0, QStringLiteral("........, ng\u00b5y ..... th\u00b8ng ..... n\u00a8m ........"), false, true},
        {"A", 1, QStringLiteral("C\u00abng ch\u00f8c H\u00b6i quan ki\u00d3m tra, \u00ae\u00e8i chi\u00d5u"),
         true, false},
        {"F", 1, QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p"), true, false},
        {"A", 2, QStringLiteral("(K\u00fd t\u00aan, \u00ae\u00e3ng d\u00cau c\u00abng ch\u00f8c)"), false,
         true},
        {"F", 2, QStringLiteral("(K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4, t\u00aan)"), false,
         true},
    };
    for (const auto &l : lines) {
        const bool left = QLatin1String(l.column) == QLatin1String("A");
        const QString at = QLatin1String(l.column) + QString::number(row + l.offset);
        WorkbookRange block
            = footer.Range(at + QLatin1Char(':') + (left ? QStringLiteral("D") : QStringLiteral("I"))
                           + QString::number(row + l.offset));
        block.Merge();
        block.setHorizontalAlignment(xl::Center);
        writeTemplateText(footer.Range(at), l.text);
        WorkbookFont font = footer.Range(at).Font();
        font.setBold(l.bold);
        font.setItalic(l.italic);
    }
}

void writeStockFooter(WorkbookSheet &footer)
{
    WorkbookRange total = footer.Range(QStringLiteral("A22:H22"));
    total.Merge();
    total.setHorizontalAlignment(xl::Center);
    writeTemplateText(footer.Range(QStringLiteral("A22")), QStringLiteral("T\u00e6ng c\u00e9ng"));
    footer.Range(QStringLiteral("A22:I22")).Font().setBold(true);
    footer.Range(QStringLiteral("I22")).setNumberFormat(QStringLiteral("#,##0"));
    WorkbookRange line = footer.Range(QStringLiteral("A22:I22"));
    line.BorderAround(xl::Continuous, xl::Thin);
    line.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    writeTemplateSignatures(footer, 24);
}
