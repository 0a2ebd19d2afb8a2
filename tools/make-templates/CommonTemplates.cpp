#include "TemplateCatalog.h"

// The workbook every new workbook starts from (grid exports and other new workbooks): three
// empty sheets in the standard font. A user may change it in the "Template" folder.
QList<TemplateEntry> commonTemplates()
{
    return {
        {QStringLiteral("Book.xlsx"), [](WorkbookApplication &, Workbook &) {}},
    };
}
