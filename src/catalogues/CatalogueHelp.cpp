#include "CatalogueHelp.h"

QString CatalogueHelp::referenceTopic()
{
    return QStringLiteral("8DanhMuc.htm");
}
