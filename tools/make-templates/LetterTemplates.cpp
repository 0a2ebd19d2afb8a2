#include "TemplateCatalog.h"

QList<TemplateEntry> letterTemplates()
{
    return {};
}
