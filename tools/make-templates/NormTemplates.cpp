#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"

// The norm tables: the regulation forms (form 07 of circulars 79 and 222, form 08 of decision
// 929) and the enterprise's own layouts. The prints fill the placeholders in brackets, copy the
// heading blocks of the second sheet per product and write the lines below them; texts are kept
// here in TCVN3 and written in Unicode, in the program's text font.

namespace {

struct Cell
{
    QString address;
    QString text; // TCVN3
};

void setFont(WorkbookRange range, double size, bool bold = false, bool italic = false)
{
    WorkbookFont font = range.Font();
    font.setName(WorkbookFont::textFontName());
    font.setSize(size);
    font.setBold(bold);
    font.setItalic(italic);
}

// Column widths and the text font for every column the table uses, so rows the prints write
// take the font without formatting each cell.
void setColumns(WorkbookSheet &sheet, const QList<double> &widths)
{
    for (int c = 0; c < widths.size(); ++c) {
        sheet.Columns(c + 1).setColumnWidth(widths.at(c));
    }
    setFont(sheet.Columns(1).Resize(1, int(widths.size())).EntireColumn(), 11);
}

void writeCells(WorkbookSheet &sheet, const QList<Cell> &cells)
{
    for (const Cell &cell : cells) {
        writeTemplateText(sheet.Range(cell.address), cell.text);
    }
}

// A title merged over a row, bold and centred.
void writeTitle(WorkbookSheet &sheet, const QString &range, const QString &tcvn3, double size,
                bool italic = false)
{
    WorkbookRange block = sheet.Range(range);
    block.Merge();
    block.setHorizontalAlignment(xl::Center);
    setFont(block, size, !italic, italic);
    // Titles were set in a capitals-only face; in Unicode they are written in capitals.
    const QString text = Tcvn3::toUnicode(tcvn3);
    block.setValue(italic ? text : text.toUpper());
}

// The column headings of a norm table: bold, centred, wrapped and framed.
void writeHeadings(WorkbookSheet &sheet, int row, const QStringList &captions)
{
    WorkbookRange block = sheet.Range(sheet.Cells(row, 1), sheet.Cells(row, int(captions.size())));
    block.setHorizontalAlignment(xl::Center);
    block.setVerticalAlignment(xl::Center);
    block.setWrapText(true);
    setFont(block, 11, true);
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    sheet.Rows(row).setRowHeight(45);
    for (int c = 0; c < captions.size(); ++c) {
        writeTemplateText(sheet.Cells(row, c + 1), captions.at(c));
    }
}

const QList<double> formWidths{6, 32, 16, 10, 12, 10, 14, 16};

QStringList formHeadings()
{
    return {QStringLiteral("STT"),
            QStringLiteral("T\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
            QStringLiteral("M\u00b7 nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
            QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"),
            QStringLiteral("\u00a7\u00denh m\u00f8c s\u00f6 d\u00f4ng"),
            QStringLiteral("T\u00fb l\u00d6 hao h\u00f4t (%)"),
            QStringLiteral("\u00a7\u00denh m\u00f8c k\u00d3 c\u00b6 hao h\u00f4t"),
            QStringLiteral("Ghi ch\u00f3")};
}

// Rows 1 to 9 of the forms of circular 79 and decision 929; the size line stands in row 6 or 8.
// A4 upright, every column on the page; as many pages down as the lines need.
void fitPageWidth(WorkbookSheet &sheet)
{
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
}

void writeFormHeading(WorkbookSheet &sheet, const QString &formName, int sizeRow)
{
    setColumns(sheet, formWidths);
    fitPageWidth(sheet);
    writeTitle(sheet, QStringLiteral("A1:G1"),
               QStringLiteral("\u00a7\u00deNH M\u00f8C TH\u00f9C T\u00d5 \u00a7\u00d3 S\u00b6N XU\u00caT "
                              "S\u00b6N PH\u00c8M XU\u00caT KH\u00c8U"),
               13);
    writeTemplateText(sheet.Range(QStringLiteral("H1")), formName);
    setFont(sheet.Range(QStringLiteral("H1")), 11, false, true);
    writeCells(sheet, {{QStringLiteral("B4"), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TenDN)")},
                       {QStringLiteral("B5"), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MaDN)")},
                       {QStringLiteral("C5"), QStringLiteral("\u00a7\u00dea ch\u00d8:")},
                       {QStringLiteral("H5"), QStringLiteral("S\u00e8:")},
                       {QStringLiteral("B6"),
                        QStringLiteral("H\u00eep \u00ae\u00e5ng xu\u00cat kh\u00c8u s\u00e8: (HOPDONGXUAT)")},
                       {QStringLiteral("C%1").arg(sizeRow), QStringLiteral("C\u00ec:")},
                       {QStringLiteral("B7"), QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m: (MaSP)")},
                       {QStringLiteral("C7"), QStringLiteral("T\u00aan s\u00b6n ph\u00c8m: (TenSP)")},
                       {QStringLiteral("G7"), QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh:")}});
    writeHeadings(sheet, 9, formHeadings());
}

void buildForm(Workbook &book, const QString &formName, int sizeRow)
{
    // The first sheet is printed in place for one product; the second is the model the list
    // prints copy per product.
    writeFormHeading(book.Worksheets(1), formName, sizeRow);
    writeFormHeading(book.Worksheets(2), formName, sizeRow);
}

void buildForm222(Workbook &book)
{
    const QList<double> widths{6, 30, 16, 10, 12, 12, 10, 14, 14, 14};
    setColumns(book.Worksheets(1), widths);
    fitPageWidth(book.Worksheets(1));
    WorkbookSheet &model = book.Worksheets(2);
    setColumns(model, widths);
    fitPageWidth(model);
    writeTitle(model, QStringLiteral("A1:I1"),
               QStringLiteral("\u00a7\u00deNH M\u00f8C TH\u00f9C T\u00d5 \u00a7\u00d3 S\u00b6N XU\u00caT "
                              "S\u00b6N PH\u00c8M XU\u00caT KH\u00c8U"),
               13);
    writeTemplateText(model.Range(QStringLiteral("J1")), QStringLiteral("M\u00c9u 07"));
    setFont(model.Range(QStringLiteral("J1")), 11, false, true);
    writeTitle(model, QStringLiteral("A2:J2"),
               QStringLiteral("(D\u00efng cho s\u00b6n ph\u00c8m s\u00b6n xu\u00cat xu\u00cat kh\u00c8u)"),
               11, true);
    writeCells(model, {{QStringLiteral("B4"), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TenDN)")},
                       {QStringLiteral("B5"), QStringLiteral("\u00a7\u00dea ch\u00d8: (DiaChi)")},
                       {QStringLiteral("B6"), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MaDN)")},
                       {QStringLiteral("H6"), QStringLiteral("S\u00e8:")},
                       {QStringLiteral("B7"),
                        QStringLiteral("H\u00eep \u00ae\u00e5ng xu\u00cat kh\u00c8u s\u00e8: (HOPDONGXUAT)")},
                       {QStringLiteral("C7"), QStringLiteral("C\u00ec:")},
                       {QStringLiteral("B8"), QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m: (MaSP)")},
                       {QStringLiteral("C8"), QStringLiteral("T\u00aan s\u00b6n ph\u00c8m: (TenSP)")},
                       {QStringLiteral("G8"), QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh:")}});
    writeHeadings(model, 12,
                  {QStringLiteral("STT"), QStringLiteral("T\u00aan nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
                   QStringLiteral("M\u00b7 nguy\u00aan li\u00d6u, v\u00cbt t\u00ad"),
                   QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"),
                   QStringLiteral("\u00a7\u00denh m\u00f8c s\u00f6 d\u00f4ng"),
                   QStringLiteral("Ngu\u00e5n nguy\u00aan li\u00d6u"),
                   QStringLiteral("T\u00fb l\u00d6 hao h\u00f4t (%)"),
                   QStringLiteral("\u00a7\u00denh m\u00f8c k\u00d3 c\u00b6 hao h\u00f4t"),
                   QStringLiteral("Ghi ch\u00f3"),
                   QStringLiteral("X\u00b8c nh\u00cbn c\u00f1a H\u00b6i quan")});
    // The footer the print pastes under each product, with the date filled in row 32.
    writeTitle(model, QStringLiteral("A28:J28"),
               QStringLiteral("Doanh nghi\u00d6p cam k\u00d5t \u00ae\u00denh m\u00f8c tr\u00aan l\u00b5 "
                              "\u00ae\u00f3ng th\u00f9c t\u00d5 s\u00b6n xu\u00cat."),
               11, true);
    model.Range(QStringLiteral("A28")).setHorizontalAlignment(xl::Left);
    for (const QString &column : {QStringLiteral("B"), QStringLiteral("G")}) {
        writeTemplateText(model.Range(column + QStringLiteral("32")),
                          QStringLiteral("Ng\u00b5y (ngay) th\u00b8ng (thang) n\u00a8m (nam)"));
        setFont(model.Range(column + QStringLiteral("32")), 11, false, true);
    }
    writeCells(model,
               {{QStringLiteral("B33"),
                 QStringLiteral("C\u00abng ch\u00f8c H\u00b6i quan ki\u00d3m tra, \u00ae\u00e8i chi\u00d5u")},
                {QStringLiteral("G33"), QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p")},
                {QStringLiteral("B34"),
                 QStringLiteral("(K\u00fd t\u00aan, \u00ae\u00e3ng d\u00cau c\u00abng ch\u00f8c)")},
                {QStringLiteral("G34"),
                 QStringLiteral("(K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4, t\u00aan)")}});
    setFont(model.Range(QStringLiteral("B33:G33")), 11, true);
    model.Range(QStringLiteral("B32:B34")).setHorizontalAlignment(xl::Center);
    model.Range(QStringLiteral("G32:G34")).setHorizontalAlignment(xl::Center);
}

// Rows 1 to 9 of the enterprise's layout "DinhMucDN": on the model sheet with its placeholders,
// on the output sheet too, so the columns the one-product print does not paste keep headings.
void writeEnterpriseHeading(WorkbookSheet &sheet)
{
    setColumns(sheet, {6, 34, 12, 14, 12, 14, 18});
    writeTitle(sheet, QStringLiteral("A1:G1"),
               QStringLiteral("B\u00b6NG \u00a7\u00deNH M\u00f8C NGUY\u00a3N PH\u00f4 LI\u00d6U CHO M\u00e9T "
                              "\u00a7\u00a5N V\u00de S\u00b6N PH\u00c8M"),
               13);
    writeCells(
        sheet,
        {{QStringLiteral("B3"), QStringLiteral("M\u00b7 doanh nghi\u00d6p: (MADN)")},
         {QStringLiteral("B4"), QStringLiteral("T\u00aan doanh nghi\u00d6p: (TENDN)")},
         {QStringLiteral("B5"), QStringLiteral("H\u00eep \u00ae\u00e5ng b\u00b8n s\u00e8: (HOPDONGBAN)")},
         {QStringLiteral("C5"), QStringLiteral("Ng\u00b5y: (NGAYHDBAN)")},
         {QStringLiteral("B6"),
          QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m: (MASP), s\u00e8 l\u00ad\u00eeng: (SOLUONG) (DVT)")},
         {QStringLiteral("B7"), QStringLiteral("T\u00aan s\u00b6n ph\u00c8m: (TENSP)")},
         {QStringLiteral("D7"), QStringLiteral("C\u00ec: (CO)")}});
    writeHeadings(sheet, 9,
                  {QStringLiteral("STT"), QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u"),
                   QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"),
                   QStringLiteral("\u00a7\u00denh m\u00f8c s\u00f6 d\u00f4ng"),
                   QStringLiteral("T\u00fb l\u00d6 hao h\u00f4t (%)"),
                   QStringLiteral("\u00a7\u00denh m\u00f8c k\u00d3 c\u00b6 hao h\u00f4t"),
                   QStringLiteral("Ghi ch\u00f3")});
}

void buildEnterpriseLayout(Workbook &book)
{
    writeEnterpriseHeading(book.Worksheets(1));
    WorkbookSheet &model = book.Worksheets(2);
    writeEnterpriseHeading(model);
    // The footer block A42:G48; C44 takes the enterprise's name.
    writeCells(
        model,
        {{QStringLiteral("E42"), QStringLiteral("Ng\u00b5y ...... th\u00b8ng ...... n\u00a8m ......")},
         {QStringLiteral("B43"), QStringLiteral("C\u00abng ch\u00f8c H\u00b6i quan ti\u00d5p nh\u00cbn")},
         {QStringLiteral("E43"), QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p")},
         {QStringLiteral("E44"),
          QStringLiteral("(K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4, t\u00aan)")}});
    setFont(model.Range(QStringLiteral("E42")), 11, false, true);
    setFont(model.Range(QStringLiteral("B43:E43")), 11, true);
    setFont(model.Range(QStringLiteral("C44")), 11, true);
}

void buildOneTable(Workbook &book)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    setColumns(sheet, {6, 30, 14, 10, 10, 6, 30, 14, 10, 12, 10, 14, 16});
    writeTitle(sheet, QStringLiteral("A1:M1"),
               QStringLiteral("DANH S\u00b8CH \u00a7\u00deNH M\u00f8C NGUY\u00a3N PH\u00f4 LI\u00d6U "
                              "C\u00f1A S\u00b6N PH\u00c8M XU\u00caT KH\u00c8U"),
               13);
    writeCells(sheet, {{QStringLiteral("B4"), QStringLiteral("T\u00aan doanh nghi\u00d6p:")},
                       {QStringLiteral("B5"), QStringLiteral("M\u00b7 doanh nghi\u00d6p:")}});
    sheet.Range(QStringLiteral("C4:C5")).setNumberFormat(QStringLiteral("@"));
    writeHeadings(sheet, 9,
                  {QStringLiteral("STT"), QStringLiteral("T\u00aan s\u00b6n ph\u00c8m"),
                   QStringLiteral("M\u00b7 s\u00b6n ph\u00c8m"), QStringLiteral("S\u00e8 l\u00ad\u00eeng"),
                   QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh"), QStringLiteral("STT NPL"),
                   QStringLiteral("T\u00aan nguy\u00aan ph\u00f4 li\u00d6u"),
                   QStringLiteral("M\u00b7 nguy\u00aan ph\u00f4 li\u00d6u"),
                   QStringLiteral("\u00a7\u00acn v\u00de t\u00ddnh NPL"),
                   QStringLiteral("\u00a7\u00denh m\u00f8c s\u00f6 d\u00f4ng"),
                   QStringLiteral("T\u00fb l\u00d6 hao h\u00f4t (%)"),
                   QStringLiteral("\u00a7\u00denh m\u00f8c k\u00d3 c\u00b6 hao h\u00f4t"),
                   QStringLiteral("Ghi ch\u00f3")});
}

} // namespace

QList<TemplateEntry> normTemplates()
{
    return {
        {QStringLiteral("BCTT79_07.xlsx"),
         [](WorkbookApplication &, Workbook &book) { buildForm(book, QStringLiteral("M\u00c9u 07"), 6); }},
        {QStringLiteral("BCQD929_08.xlsx"),
         [](WorkbookApplication &, Workbook &book) { buildForm(book, QStringLiteral("M\u00c9u 08"), 8); }},
        {QStringLiteral("BCTT222_07.xlsx"),
         [](WorkbookApplication &, Workbook &book) { buildForm222(book); }},
        {QStringLiteral("DinhMucDN.xlsx"),
         [](WorkbookApplication &, Workbook &book) { buildEnterpriseLayout(book); }},
        {QStringLiteral("InDMDN.xlsx"), [](WorkbookApplication &, Workbook &book) { buildOneTable(book); }},
    };
}
