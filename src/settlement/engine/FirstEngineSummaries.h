#pragma once

#include <QString>
#include <optional>

/// The last computing procedures of the first engine's chain: the taxes on the destroyed,
/// re-exported and tax-paid quantities, the late-payment penalties on what was settled after the
/// tax-free term, the tax summary per import declaration and the negative stock left.
namespace FirstEngine {

/// The late-payment penalty in % of the tax per day late: the machine setting "TyLePhatChamNop"
/// of section "ThanhLy" ("," or "." before the decimals), 0.05 when unset; nullopt when the
/// setting holds no number of at least 0.
std::optional<double> penaltyRate();

/// Gives the chain's tax, penalty, summary and negative-stock procedures their bodies.
void installSummaryBodies();

} // namespace FirstEngine
