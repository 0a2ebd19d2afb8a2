#include "CatalogueListExchange.h"

namespace CatalogueListExchange {

void DangKy(CatalogueListView &) {}
void KDT_DangKy(CatalogueListView &) {}
bool CheckHuyKB(CatalogueListView &)
{
    return false;
}
void Huy(CatalogueListView &) {}
void KDT_HuyKB(CatalogueListView &) {}
void XNKB(CatalogueListView &) {}
void KDT_XNKB(CatalogueListView &) {}
void KDT_LayPhanHoi_TuHQ(CatalogueListView &) {}

} // namespace CatalogueListExchange
