#pragma once

#include "NormCheck.h"

#include "platform/data/Recordset.h"

/// The stock windows' prints. They are instances of the program's two print designs; until those
/// take them, each answers false and writes nothing.
namespace StockPrints {

/// The signed list of products without norms (ruled list design, template BCQD79_08).
bool writeNormCheck(const NormCheck::Sheet &sheet);
/// The stock of the chosen raw materials (copy design, template TheoDoiTonNPL); `list` is the
/// view's computed raw-material list.
bool writeStock(Recordset &list);
/// The stock view without settlement's list (copy design).
bool writeFreeStock(Recordset &list);

} // namespace StockPrints
