#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

/// The layout-2 export form's own rules beside the printer's: the package line of the first
/// sheet and the date of its date line.
namespace LayoutTwoExport {

/// Goods rows the first sheet holds; more go to the annex pages.
constexpr int kFirstSheetRows = 9;

/// The package and weight line of the first sheet in TCVN3, before it is trimmed and converted:
/// the package count, then gross and net weight, insurance and freight, each left out when null;
/// with a package count every item is preceded by "; ".
QString packageText(const QVariant &soKien, const QVariant &trLuong, const QVariant &trLuongNet,
                    const QVariant &phiBH, const QVariant &phiVC);

/// Fixes the date the form's date line shows (an invalid date goes back to today's); for tests.
void setToday(const QDate &date);

} // namespace LayoutTwoExport
