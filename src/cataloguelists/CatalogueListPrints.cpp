#include "CatalogueListPrints.h"

namespace CatalogueListPrints {

void InPTN(CatalogueListView &) {}
void InBC(CatalogueListView &) {}
void SPXuatKhauIN(CatalogueListView &) {}
void KhaiBaoByExcel(CatalogueListView &) {}
void InExcelMauDN(CatalogueListView &) {}

} // namespace CatalogueListPrints
