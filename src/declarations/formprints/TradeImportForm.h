#pragma once

/// The trade import declaration form in a workbook, in its two variants.
namespace TradeImportForm {
/// Registers the controller members it builds.
void installLinks();
} // namespace TradeImportForm
