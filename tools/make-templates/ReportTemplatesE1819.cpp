#include "TemplateCatalog.h"

// BC18 and BC19 side by side on one sheet.

QList<TemplateEntry> reportTemplatesE1819()
{
    return {};
}
