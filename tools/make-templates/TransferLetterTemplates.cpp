#include "TemplateCatalog.h"

QList<TemplateEntry> transferLetterTemplates()
{
    return {};
}
