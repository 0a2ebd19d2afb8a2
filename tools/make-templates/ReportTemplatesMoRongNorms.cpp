#include "TemplateCatalog.h"

// Norm tables of a first-engine settlement and the detail of raw materials used.

QList<TemplateEntry> reportTemplatesMoRongNorms()
{
    return {};
}
