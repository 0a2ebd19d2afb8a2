#include "OpeningStockImport.h"

namespace OpeningStockImport {

bool importWorkbook(Layout, QWidget *)
{
    return false;
}

} // namespace OpeningStockImport
