#pragma once

#include "NormCheck.h"

#include "platform/data/Recordset.h"

#include <QList>
#include <QString>

class DataGrid;

/// The stock windows' prints, on the program's two print designs.
namespace StockPrints {

/// The signed list of products without norms on the ruled-list design (template BCQD79_08):
/// `sheet` made from `list`. True when its preview was shown; an empty list gets its notice.
bool writeNormCheck(const NormCheck::Sheet &sheet, const Recordset &list);
/// The older view's raw-material list as its grid shows it, from row 6 of a copy of TheoDoiTonNPL
/// (copy design). True when its preview was shown; a failure closes the workbook and is reported.
bool writeStock(const DataGrid &list);
/// The same for the stock view without settlement, on TheoDoiTonNPLKhongCanTL.
bool writeFreeStock(const DataGrid &list);

} // namespace StockPrints
