#pragma once

#include "exchange/BusinessFrame.h"

#include <QString>

/// What the settlement messages read of the open dossier: its row key, number and year as the
/// dossier controller holds them.
struct SettlementDossier
{
    qint32 key = 0; ///< _DLanThanhLyID
    QString soHS;   ///< SoHS_TL
    QString namTL;  ///< NamTL
};

/// The twenty settlement messages (a registration and a cancellation per schedule BK01-BK09, the
/// dossier number's registration and cancellation), each in its direct and its queue body.
namespace SettlementMessages {

/// The registration or cancellation kind of schedule 1..9.
BusinessKind registration(int schedule);
BusinessKind cancellation(int schedule);
/// True for the twenty settlement kinds.
bool isSettlement(BusinessKind kind);

/// The builder's name: "Create_SXXK_BK01_DK" for the direct body, "KDT_Create_SXXK_BK01_DK" for
/// the queue body; it is also the name its error report gives.
QString builderName(BusinessKind kind, ExchangeModel model);

/// Envelope type and function the queue wraps the body in (12/1, 9/2 or 12/2).
struct Envelope
{
    int type = 0;
    int function = 0;
};
Envelope envelope(BusinessKind kind);

/// The message text for the current enterprise and customs office; empty after the failure was
/// reported (a message is never returned half built or not well-formed).
QString build(BusinessKind kind, ExchangeModel model, const SettlementDossier &dossier);

} // namespace SettlementMessages
