#pragma once

#include "TemplateCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QList>

#include <cstddef>
#include <initializer_list>

// What the builders of the declaration forms share: their captions, ruled blocks and text cells.
namespace FormTemplates {

/// A caption in TCVN3 and its cell.
struct Label
{
    const char *cell;
    const char *text;
};

inline void writeLabels(WorkbookSheet &sheet, std::initializer_list<Label> labels)
{
    for (const Label &label : labels) {
        writeTemplateText(sheet.Range(QString::fromLatin1(label.cell)), QString::fromUtf8(label.text));
    }
}

/// A caption in TCVN3 (as UTF-16 code units) and its cell, for builders that keep their captions
/// in constant tables.
struct WideLabel
{
    const char *cell;
    const char16_t *text;
};

template<size_t N>
void writeLabels(WorkbookSheet &sheet, const WideLabel (&labels)[N])
{
    for (const WideLabel &label : labels) {
        writeTemplateText(sheet.Range(QLatin1String(label.cell)), QString::fromUtf16(label.text));
    }
}

/// Thin lines around the block and between its cells.
inline void ruleBlock(WorkbookRange block)
{
    block.BorderAround(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideVertical).set(xl::Continuous, xl::Thin);
    block.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin);
}

/// The cells or ranges keep what is typed into them as text.
inline void asText(WorkbookSheet &sheet, std::initializer_list<const char *> ranges)
{
    for (const char *range : ranges) {
        sheet.Range(QString::fromLatin1(range)).setNumberFormat(QStringLiteral("@"));
    }
}

/// Each field of the rows merged from its column to the one before the next field's (the last to
/// `end`), so a number fits its field instead of one narrow grid column.
inline void mergeFields(WorkbookSheet &sheet, int firstRow, int lastRow,
                        std::initializer_list<const char *> starts, const char *end)
{
    const QList<const char *> columns(starts);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (qsizetype k = 0; k < columns.size(); ++k) {
            const QString from = QString::fromLatin1(columns.at(k)) + QString::number(row);
            const QString to
                = k + 1 < columns.size()
                      ? sheet.Range(QString::fromLatin1(columns.at(k + 1)) + QString::number(row))
                            .Offset(0, -1)
                            .Address(false, false)
                      : QString::fromLatin1(end) + QString::number(row);
            sheet.Range(from + QLatin1Char(':') + to).Merge();
        }
    }
}

inline void mergeCells(WorkbookSheet &sheet, std::initializer_list<const char *> ranges)
{
    for (const char *range : ranges) {
        sheet.Range(QString::fromLatin1(range)).Merge();
    }
}

/// Every sheet of the form prints one page wide.
inline void fitToPageWidth(Workbook &book)
{
    for (int k = 1; k <= book.Worksheets().Count(); ++k) {
        WorkbookPageSetup page = book.Worksheets(k).PageSetup();
        page.setZoom(false);
        page.setFitToPagesWide(1);
        page.setFitToPagesTall(false);
    }
}

} // namespace FormTemplates
