#include "TemplateCatalog.h"

QList<TemplateEntry> allTemplates()
{
    return commonTemplates() + referenceTemplates() + goodsTemplates();
}
