#include "TemplateCatalog.h"

// The first engine's extended report window, and the negative raw materials and their letter.

QList<TemplateEntry> reportTemplatesMoRongNpl()
{
    return {};
}
