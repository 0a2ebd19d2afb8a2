#include "TemplateCatalog.h"

// The first engine's settlement tax summary and import tax not collected.

QList<TemplateEntry> reportTemplatesMoRongTax()
{
    return {};
}
