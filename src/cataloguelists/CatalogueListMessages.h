#pragma once

#include "CatalogueListKind.h"
#include "exchange/BusinessFrame.h"
#include "exchange/ExchangeModel.h"

#include <QString>

/// The three requests a list sends customs.
enum class ListRequest { Registration, Cancellation, StatusQuery };

/// The business messages of a list, built from its stored rows in the frame every business
/// message shares: names, codes and HS codes through EncodeXMLText, units as stored with only
/// "&", "<" and the apostrophe escaped, norm quantities in the messages' number form, items
/// numbered from 1 in database order (from 1 again in every product of a norm list).
namespace CatalogueListMessages {

/// The frame's kind for a list kind and request.
BusinessKind businessKind(const CatalogueListKind &kind, ListRequest request);
/// The queue envelope's message type: 5, but 6 for a product list's cancellation and 9 for
/// norm lists.
int envelopeType(const CatalogueListKind &kind, ListRequest request);
/// The envelope's function: 1 register, 2 cancel, 3 result query.
int envelopeFunction(ListRequest request);

/// The message of the list with that key (Create_SXXK_<kind>_DK, _HUY, _XNKB and their KDT_
/// twins). Empty after a reported failure: a query that failed, an item whose code, HS code
/// or name has no value, a text that is not well-formed. An empty text is never sent.
QString build(const CatalogueListKind &kind, ListRequest request, ExchangeModel model, qint32 key,
              const FrameParties &parties);
QString build(const CatalogueListKind &kind, ListRequest request, ExchangeModel model, qint32 key);

} // namespace CatalogueListMessages
