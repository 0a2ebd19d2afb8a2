#pragma once

/// The goods list workbook of either declaration window.
namespace GoodsList {
/// Registers the windows' goods list command ("InHangAsEXCEL").
void installLinks();
}
