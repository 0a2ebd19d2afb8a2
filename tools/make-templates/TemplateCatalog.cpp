#include "TemplateCatalog.h"

#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"

QList<TemplateEntry> allTemplates()
{
    return commonTemplates() + referenceTemplates() + goodsTemplates();
}

void writeListFrame(WorkbookSheet &sheet, const QString &title, const QList<TemplateHeading> &headings)
{
    const QString last = WorkbookAddress::columnLetters(int(headings.size()));
    WorkbookRange titleRange = sheet.Range(QStringLiteral("A1:") + last + QStringLiteral("1"));
    titleRange.Merge();
    titleRange.setHorizontalAlignment(xl::Center);
    WorkbookFont titleFont = titleRange.Font();
    titleFont.setName(QStringLiteral(".vntimeh"));
    titleFont.setSize(14);
    titleFont.setBold(true);
    sheet.Range(QStringLiteral("A1")).setValue(title);

    WorkbookRange headingRange = sheet.Range(QStringLiteral("A4:") + last + QStringLiteral("4"));
    headingRange.setHorizontalAlignment(xl::Center);
    headingRange.setWrapText(true);
    WorkbookFont font = headingRange.Font();
    font.setName(QStringLiteral(".vntime"));
    font.setSize(12);
    font.setBold(true);
    for (int j = 0; j < headings.size(); ++j) {
        sheet.Cells(4, j + 1).setValue(headings.at(j).caption);
        sheet.Columns(j + 1).setColumnWidth(headings.at(j).width);
    }
}
