#include "Letters.h"

QList<Letters::Letter> Letters::importExportLetters()
{
    return {};
}
