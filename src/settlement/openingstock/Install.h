#pragma once

/// Registers the opening-stock window.
void installSettlementOpeningStock();
