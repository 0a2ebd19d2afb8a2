#include "StockPrints.h"

namespace StockPrints {

bool writeNormCheck(const NormCheck::Sheet &)
{
    return false;
}

bool writeStock(Recordset &)
{
    return false;
}

bool writeFreeStock(Recordset &)
{
    return false;
}

} // namespace StockPrints
