#include "TemplateCatalog.h"

QList<TemplateEntry> referenceTemplates()
{
    return {};
}
