#include "Letters.h"

QList<Letters::Letter> Letters::transferLetters()
{
    return {};
}
