#include "TemplateCatalog.h"

QList<TemplateEntry> exportFormTemplates()
{
    return {};
}
