#include "GoodsList.h"

void GoodsList::installLinks()
{
}
