#include "TemplateCatalog.h"

// Lists of a first-engine batch's export and import declarations.

QList<TemplateEntry> reportTemplatesMoRongLists()
{
    return {};
}
