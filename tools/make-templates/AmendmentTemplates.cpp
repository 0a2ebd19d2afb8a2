#include "TemplateCatalog.h"

// The amended declaration print. Texts are kept here in TCVN3.

QList<TemplateEntry> amendmentTemplates()
{
    return {};
}
