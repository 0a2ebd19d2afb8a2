#include "SettlementMessages.h"

namespace SettlementMessages {

BusinessKind registration(int schedule)
{
    return BusinessKind(int(BusinessKind::Schedule01Registration) + schedule - 1);
}

BusinessKind cancellation(int schedule)
{
    return BusinessKind(int(BusinessKind::Schedule01Cancellation) + schedule - 1);
}

bool isSettlement(BusinessKind kind)
{
    return int(kind) >= int(BusinessKind::Schedule01Registration)
           && int(kind) <= int(BusinessKind::DossierCancellation);
}

QString builderName(BusinessKind, ExchangeModel)
{
    return {};
}

Envelope envelope(BusinessKind)
{
    return {};
}

QString build(BusinessKind, ExchangeModel, const SettlementDossier &)
{
    return {};
}

} // namespace SettlementMessages
