#include "CatalogueListRefresh.h"

namespace CatalogueListRefresh {

void listsChanged(CatalogueList, bool) {}

} // namespace CatalogueListRefresh
