#include "TemplateCatalog.h"

// Declaration sheets of a batch and the batch totals of imports and exports.

QList<TemplateEntry> reportTemplatesEDtSheets()
{
    return {};
}
