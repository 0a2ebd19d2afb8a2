#include "TemplateCatalog.h"

QList<TemplateEntry> allTemplates()
{
    return commonTemplates() + enterpriseTemplates() + referenceTemplates() + goodsTemplates();
}
