#include "TemplateCatalog.h"

#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

QList<TemplateEntry> allTemplates()
{
    return commonTemplates() + referenceTemplates() + goodsTemplates() + normTemplates()
           + declarationTemplates() + settlementTemplates() + importTemplates() + settlementTemplates2()
           + settlementTemplates3() + reportTemplates929() + reportTemplates929Use() + reportTemplatesTT59()
           + reportTemplates929Tax() + openingStockTemplates() + exportProcessingTemplates() + planTemplates()
           + trackingTemplates() + statisticsTemplates() + stockTemplates();
}

void writeTemplateText(WorkbookRange cell, const QString &tcvn3)
{
    cell.setValue(Tcvn3::toUnicode(tcvn3));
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
