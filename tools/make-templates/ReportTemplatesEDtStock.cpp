#include "TemplateCatalog.h"

// Stock after settlement and declaration summaries of the set without machine settlement.

QList<TemplateEntry> reportTemplatesEDtStock()
{
    return {};
}
