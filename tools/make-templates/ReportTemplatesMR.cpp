#include "TemplateCatalog.h"

// Machine report 05, BCMR11 and BCMR07.

QList<TemplateEntry> reportTemplatesMR()
{
    return {};
}
