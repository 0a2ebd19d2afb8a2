#include "TemplateCatalog.h"

// Form 04B on the second engine and its bonded-stock variant.

QList<TemplateEntry> reportTemplatesMR04B()
{
    return {};
}
