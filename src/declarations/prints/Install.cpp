#include "Install.h"

#include "GoodsAppendix.h"
#include "GoodsList.h"

void installDeclarationPrints()
{
    GoodsList::installLinks();
    GoodsAppendix::installLinks();
}
