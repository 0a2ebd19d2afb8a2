#pragma once

#include "TemplateCatalog.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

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

} // namespace FormTemplates
