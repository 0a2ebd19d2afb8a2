#include "GoodsAppendix.h"

void GoodsAppendix::installLinks()
{
}
