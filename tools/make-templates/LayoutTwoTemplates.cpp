#include "TemplateCatalog.h"

QList<TemplateEntry> layoutTwoTemplates()
{
    return {};
}
