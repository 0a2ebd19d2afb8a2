#include "TemplateCatalog.h"

// The layout-50 and layout-60 declaration forms. Texts are kept here in TCVN3.

QList<TemplateEntry> officialFormTemplates()
{
    return {};
}
