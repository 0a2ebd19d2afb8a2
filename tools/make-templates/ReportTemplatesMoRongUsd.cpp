#include "TemplateCatalog.h"

// Tax not collected or refunded in dollars, and the related export declarations.

QList<TemplateEntry> reportTemplatesMoRongUsd()
{
    return {};
}
