#include "TemplateCatalog.h"

QList<TemplateEntry> declarationPrintTemplates()
{
    return {};
}
