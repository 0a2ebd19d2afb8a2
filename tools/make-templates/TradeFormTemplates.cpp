#include "TemplateCatalog.h"

QList<TemplateEntry> tradeFormTemplates()
{
    return {};
}
