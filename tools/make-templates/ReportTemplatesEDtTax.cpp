#include "TemplateCatalog.h"

// Norm summary and tax refunded or not collected of that set.

QList<TemplateEntry> reportTemplatesEDtTax()
{
    return {};
}
