#pragma once

/// The goods appendix workbook of either declaration, ten lines a page.
namespace GoodsAppendix {
/// Registers the windows' appendix command ("InAsEXCELPhuLuc").
void installLinks();
}
