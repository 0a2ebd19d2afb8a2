#include "TemplateCatalog.h"

QList<TemplateEntry> goodsTemplates()
{
    return {};
}
