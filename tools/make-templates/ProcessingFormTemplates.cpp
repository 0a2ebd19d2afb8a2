#include "TemplateCatalog.h"

QList<TemplateEntry> processingFormTemplates()
{
    return {};
}
