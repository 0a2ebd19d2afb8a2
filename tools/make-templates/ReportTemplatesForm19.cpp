#include "TemplateCatalog.h"

// Forms 19 and 19A on the first engine's results.

QList<TemplateEntry> reportTemplatesForm19()
{
    return {};
}
