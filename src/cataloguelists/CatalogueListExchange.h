#pragma once

#include "CatalogueListMessages.h"
#include "CatalogueListView.h"

class WaitClock;
class XmlDocument;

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

/// The direct model's item check: false (the user told) when the list has no item.
bool isValidKhaiBao(CatalogueListView &view);

/// The queue's answer to a reply request, dispatched by the function it answers: true when it
/// was final (an error of the queue, or customs' answer handed to its handler).
bool KDT_XULY_KQ_PHANHOI(CatalogueListView &view, const XmlDocument *DOM_KQ);
/// Customs' business reply to a request, in a model. The success steps (list row, its catalogue
/// rows, the norm headers) are written together or not at all; the message follows the commit.
/// In the queue model the waiting ends, but a reply that cannot be read leaves the list waiting.
void applyReply(CatalogueListView &view, ListRequest request, ExchangeModel model, const XmlDocument &reply);
/// The handlers by their names: registration, cancellation and result replies in each model.
void XuLy_KQ_DangKy(CatalogueListView &view, const XmlDocument &reply);
void KDT_XuLy_KQ_DangKy(CatalogueListView &view, const XmlDocument &reply);
void XuLy_KQ_Huy(CatalogueListView &view, const XmlDocument &reply);
void KDT_XuLy_KQ_Huy(CatalogueListView &view, const XmlDocument &reply);
void XuLy_KQ_XNKB(CatalogueListView &view, const XmlDocument &reply);
void KDT_XuLy_KQ_XNKB(CatalogueListView &view, const XmlDocument &reply);

/// The clock of the reply cycle's pauses (tests: one that does not wait); nullptr gives back the
/// clock that waits on the event loop.
void setWaitClock(WaitClock *clock);

} // namespace CatalogueListExchange
