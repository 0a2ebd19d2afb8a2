#include "LayoutFiftyExportTemplate.h"
#include "LayoutFiftyImportTemplate.h"
#include "LayoutSixtyExportTemplate.h"
#include "LayoutSixtyImportTemplate.h"
#include "TemplateCatalog.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

// The layout-50 and layout-60 declaration forms. Texts are kept here in TCVN3.
//
// Every sheet of these forms is drawn on narrow columns A to AJ that keep what the print types
// as text (its numbers come already in the Vietnamese notation, its dates as day-first texts),
// printed on A4 upright, one page wide. Each template is the one form builder with its titles
// and the boxes of its form.

namespace {

const QString importTitle = QStringLiteral("T\u00ea khai h\u00b5ng h\u00e3a nh\u00cbp kh\u00c8u");
const QString exportTitle = QStringLiteral("T\u00ea khai h\u00b5ng h\u00e3a xu\u00cat kh\u00c8u");
const QString annexTitle = QStringLiteral("Ph\u00f4 l\u00f4c t\u00ea khai");
const QString containerListTitle = QStringLiteral("Danh s\u00b8ch container");

// A sheet of a form: its name, its columns and page, and its title (TCVN3) over row 1.
void writeFormSheet(WorkbookSheet &sheet, const QString &name, const QString &title)
{
    sheet.setName(name);
    sheet.Columns(QStringLiteral("A:AJ")).setColumnWidth(3.4);
    setTemplateFont(sheet.Columns(QStringLiteral("A:AJ")), 9);
    sheet.Columns(QStringLiteral("A:AJ")).setNumberFormat(QStringLiteral("@"));
    WorkbookRange heading = sheet.Range(QStringLiteral("A1:AJ1"));
    heading.Merge();
    heading.setHorizontalAlignment(xl::Center);
    setTemplateFont(heading, 13, true);
    heading.setValue(Tcvn3::toUnicode(title).toUpper());
    sheet.Rows(1).setRowHeight(22);
    WorkbookPageSetup page = sheet.PageSetup();
    page.setOrientation(xl::Portrait);
    page.setPaperSize(xl::PaperA4);
    page.setZoom(false);
    page.setFitToPagesWide(1);
    page.setFitToPagesTall(false);
}

// Sheets up to `count`, the workbook's first in front.
void ensureSheets(Workbook &book, int count)
{
    while (book.Worksheets().Count() < count) {
        book.Worksheets().Add(nullptr, &book.Worksheets(book.Worksheets().Count()));
    }
}

const QString importAnnexTitle = annexTitle + QStringLiteral(" h\u00b5ng h\u00e3a nh\u00cbp kh\u00c8u");
const QString exportAnnexTitle = annexTitle + QStringLiteral(" h\u00b5ng h\u00e3a xu\u00cat kh\u00c8u");

// A form: the form sheet, its annex sheet and the blank annex page the print copies; the layout-60
// forms add the container list and the blank list page the print copies; then the form's boxes.
void buildForm(Workbook &book, const QString &title, const QString &annex, bool containerList,
               void (*boxes)(Workbook &))
{
    ensureSheets(book, containerList ? 5 : 3);
    writeFormSheet(book.Worksheets(1), QStringLiteral("ToKhai"), title);
    writeFormSheet(book.Worksheets(2), QStringLiteral("PhuLuc"), annex);
    writeFormSheet(book.Worksheets(3), QStringLiteral("TrangPL"), annex);
    if (containerList) {
        writeFormSheet(book.Worksheets(4), QStringLiteral("DSCont"), containerListTitle);
        writeFormSheet(book.Worksheets(5), QStringLiteral("TrangDS"), containerListTitle);
    }
    boxes(book);
    book.Worksheets(1).Activate();
}

void buildImportFifty(WorkbookApplication &, Workbook &book)
{
    buildForm(book, importTitle, importAnnexTitle, false, writeLayoutFiftyImportBoxes);
}

void buildExportFifty(WorkbookApplication &, Workbook &book)
{
    buildForm(book, exportTitle, exportAnnexTitle, false, writeExportFiftyBoxes);
}

void buildImportSixty(WorkbookApplication &, Workbook &book)
{
    buildForm(book, importTitle, importAnnexTitle, true, writeLayoutSixtyImportBoxes);
}

void buildExportSixty(WorkbookApplication &, Workbook &book)
{
    buildForm(book, exportTitle, exportAnnexTitle, true, writeExportSixtyBoxes);
}

} // namespace

QList<TemplateEntry> officialFormTemplates()
{
    return {
        {QStringLiteral("ToKhaiHQ4N.xlsx"), buildImportFifty},
        {QStringLiteral("ToKhaiHQ4X.xlsx"), buildExportFifty},
        {QStringLiteral("ToKhaiHQ5N_KTX.xlsx"), buildImportSixty},
        {QStringLiteral("ToKhaiHQ5X_KTX.xlsx"), buildExportSixty},
    };
}
