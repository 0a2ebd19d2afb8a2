#pragma once

/// Registers the dossier window's exchange members (the five exchange buttons' targets).
void installSettlementExchange();
