#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class Workbook;
class WorkbookApplication;
class WorkbookRange;
class WorkbookSheet;

/// One workbook template of the program: its file name in the "Template" folder and the code
/// that builds it. A builder gets a new workbook (three empty sheets in the standard font) and
/// the application it lives in; it fills the workbook, which is then saved under the name.
struct TemplateEntry
{
    QString fileName;
    std::function<void(WorkbookApplication &application, Workbook &workbook)> build;
};

/// A column heading of a list template.
struct TemplateHeading
{
    QString caption; // TCVN3
    double width;    // characters
};

/// The headings of a tax by dollars: the opening tax, then the refunded and the uncollected
/// tax each with its currency, its rates in dong and dollars and the tax in dollars, then the
/// closing tax.
QList<TemplateHeading> dollarTaxHeadings();
/// The frame of a list template: the title in capitals merged over row 1, the column headings
/// in row 4 with their widths, in the program's text font; the window writes its rows from row 5
/// down. Texts are given in TCVN3 and written in Unicode.
void writeListFrame(WorkbookSheet &sheet, const QString &title, const QList<TemplateHeading> &headings);
/// The workbook's first sheet, the others deleted: a template of one sheet, which a long report
/// copies for its continuations.
WorkbookSheet &onlySheet(Workbook &book);
/// The workbook's first `count` sheets, the others deleted.
void keepSheets(Workbook &book, int count);
/// A TCVN3 text written into a template cell, in Unicode.
void writeTemplateText(WorkbookRange cell, const QString &tcvn3);
/// The program's text font at that size on a range, bold or not.
void setTemplateFont(WorkbookRange range, double size, bool bold = false);
/// What a report column holds, which decides the format its numbers print in.
enum class ColumnKind {
    Plain,    // texts, codes, dates, serials and declaration numbers: as written
    Quantity, // quantities, stock, norms and losses: the decimals they carry, up to the run's eight
    Price,    // unit prices, exchange and tax rates: the decimals they carry, up to a price's four
    Dong,     // taxes and values in dong: whole, thousands grouped
    Foreign,  // values in a foreign currency: two decimals
};
/// The kind a column heading (TCVN3) names: taxes, values and money in dong, or in a foreign
/// currency when the heading says dollars or the original currency; prices, exchange and tax
/// rates; quantities, stock, norms and losses; anything else plain.
ColumnKind headingKind(const QString &tcvn3);
/// The number format of a kind ("#,##0.########", "#,##0.####", "#,##0", "#,##0.00"); empty for
/// plain.
QString kindFormat(ColumnKind kind);
/// Kinds of the columns whose headings do not name what they hold, by their place among the
/// headings (0 the first).
using ColumnKinds = QHash<int, ColumnKind>;
/// Columns `firstColumn`.. formatted by the kinds their headings (TCVN3) name, or `kinds` gives,
/// whole columns: the rows a report writes take the format wherever they fall.
void setColumnKinds(WorkbookSheet &sheet, const QStringList &headings, int firstColumn = 1,
                    const ColumnKinds &kinds = {});
/// Rows `first` to `last` printed at the top of every page.
void setPrintTitles(WorkbookSheet &sheet, int first, int last);
/// Column headings of a report form: the captions (TCVN3) in `captionRow`, centred, wrapped and
/// bold at `fontSize`, the row `rowHeight` high, the column numbers "(1)", "(2)".. in italics in
/// the row below, and the two rows ruled thin.
void writeNumberedHeadings(WorkbookSheet &sheet, int captionRow, const QStringList &captions, double fontSize,
                           double rowHeight);
/// The numbered headings of a report's table: its columns formatted by the kinds their captions
/// name, then the headings, which print at the top of every page.
void writeReportHeadings(WorkbookSheet &sheet, int captionRow, const QStringList &captions, double fontSize,
                         double rowHeight, const ColumnKinds &kinds = {});
/// The frame of a report form, landscape on A4 one page wide: the columns' widths, the text font
/// at 10 from row 1 to the column numbers, and the report headings in `captionRow`.
void writeReportFrame(WorkbookSheet &sheet, const QList<TemplateHeading> &columns, int captionRow);
/// A4 landscape, one page wide and as many tall as the rows need.
void setLandscapePage(WorkbookSheet &sheet);
/// A report form's name (TCVN3) in italics in A1 and its title (TCVN3) in capitals, bold at 13,
/// merged over row 2 of the first `columns` columns.
void writeReportTitle(WorkbookSheet &sheet, const QString &form, const QString &title, int columns);
/// The workbook's only sheet as a report form named `form`: the frame with its numbered headings
/// in rows 7 and 8, and the form's name and title over rows 1 and 2.
WorkbookSheet &writeReportSheet(Workbook &book, const QString &form, const QList<TemplateHeading> &columns,
                                const QString &title);
/// The labels of the enterprise's code in B3 and name in B4, beside which C3 and C4 take them.
void writeEnterpriseLabels(WorkbookSheet &sheet);
/// The enterprise's name line ("(TenDN)") in `nameCell` and code line ("(MaDN)") in `codeCell`,
/// both kept as text.
void writeEnterpriseLines(WorkbookSheet &sheet, const QString &nameCell, const QString &codeCell);
/// The two signatures of a footer block from `row` (A to I): place and date on the right, the
/// officer on the left and the director on the right, each with its hint.
void writeTemplateSignatures(WorkbookSheet &footer, int row);
/// The footer block of the stock reports: "Tæng céng" over A22:H22 with the total in I22, bold
/// and ruled like the rows, then the signatures from row 24.
void writeStockFooter(WorkbookSheet &footer);

/// Every template, in the order they are written. Each area of the program adds its own.
QList<TemplateEntry> allTemplates();

// The builders, one source file per area.
QList<TemplateEntry> commonTemplates();
QList<TemplateEntry> referenceTemplates();
QList<TemplateEntry> goodsTemplates();
QList<TemplateEntry> normTemplates();
QList<TemplateEntry> declarationTemplates();
QList<TemplateEntry> settlementTemplates();
QList<TemplateEntry> importTemplates();
QList<TemplateEntry> settlementTemplates2();
QList<TemplateEntry> settlementTemplates3();
QList<TemplateEntry> reportTemplates929();
QList<TemplateEntry> reportTemplates929Use();
QList<TemplateEntry> reportTemplatesTT59();
QList<TemplateEntry> reportTemplatesTT79();
QList<TemplateEntry> reportTemplatesStock();
QList<TemplateEntry> reportTemplatesForm18();
QList<TemplateEntry> reportTemplatesEDT();
QList<TemplateEntry> reportTemplates929Tax();
QList<TemplateEntry> openingStockTemplates();
QList<TemplateEntry> exportProcessingTemplates();
QList<TemplateEntry> planTemplates();
QList<TemplateEntry> trackingTemplates();
QList<TemplateEntry> stockTemplates();
QList<TemplateEntry> statisticsTemplates();
QList<TemplateEntry> reportTemplatesEBC();
QList<TemplateEntry> reportTemplatesBCMR01();
QList<TemplateEntry> reportTemplatesTT194();
QList<TemplateEntry> reportTemplatesE1819();
QList<TemplateEntry> reportTemplatesEDtStock();
QList<TemplateEntry> reportTemplatesEDtTax();
QList<TemplateEntry> reportTemplatesEDtSheets();
QList<TemplateEntry> reportTemplatesMR();
QList<TemplateEntry> reportTemplatesMR04B();
QList<TemplateEntry> reportTemplatesForm19();
QList<TemplateEntry> reportTemplatesMoRongNpl();
QList<TemplateEntry> reportTemplatesMoRongTax();
QList<TemplateEntry> reportTemplatesMoRongLists();
QList<TemplateEntry> reportTemplatesMoRongUsd();
QList<TemplateEntry> reportTemplatesMoRongNorms();
QList<TemplateEntry> declarationPrintTemplates();
QList<TemplateEntry> letterTemplates();
QList<TemplateEntry> transferLetterTemplates();
QList<TemplateEntry> tradeFormTemplates();
QList<TemplateEntry> processingFormTemplates();
QList<TemplateEntry> exportFormTemplates();
QList<TemplateEntry> layoutTwoTemplates();
QList<TemplateEntry> officialFormTemplates();
QList<TemplateEntry> amendmentTemplates();
QList<TemplateEntry> correctionTemplates();
