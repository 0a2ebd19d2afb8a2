#pragma once

#include "CatalogueListView.h"

/// A list's messages to customs, in the direct model (no prefix) and the queue model (KDT_),
/// with the handling of their replies. Each drives the open list through its view.
namespace CatalogueListExchange {

/// Registration.
void DangKy(CatalogueListView &view);
void KDT_DangKy(CatalogueListView &view);
/// Cancellation of a declared list; CheckHuyKB tells whether nothing uses its items.
bool CheckHuyKB(CatalogueListView &view);
void Huy(CatalogueListView &view);
void KDT_HuyKB(CatalogueListView &view);
/// The processing result: asked directly, asked through the queue, or the queue's reply fetched
/// for a waiting list.
void XNKB(CatalogueListView &view);
void KDT_XNKB(CatalogueListView &view);
void KDT_LayPhanHoi_TuHQ(CatalogueListView &view);

} // namespace CatalogueListExchange
