#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

/// The layout-2 export form's pure rules: where the goods lines go on the annex pages and the
/// package line of the first sheet.
namespace LayoutTwoExport {

/// Rows of one annex page and the goods slots it offers.
constexpr int kRowsPerPage = 36;
constexpr int kSlotsPerPage = 9;
/// Goods rows the first sheet holds; more go to the annex.
constexpr int kFirstSheetRows = 9;

/// Where a goods line lands: its annex page (from 1) and its first slot (0 to 8).
struct AnnexPlace
{
    int page = 1;
    int slot = 0;
    bool operator==(const AnnexPlace &other) const = default;
};

/// The rows the goods need: one a line and one more for a line with special consumption tax
/// (`twoSlots` tells which lines bear it).
int rowCount(const QList<bool> &twoSlots);
/// The annex places of the lines in order. A line with the tax takes two slots and never
/// straddles two pages: when one slot is left for it, that slot stays empty. A page ends when it
/// is full and lines remain.
QList<AnnexPlace> annexPlaces(const QList<bool> &twoSlots);
/// The pages the places fill (0 for no lines).
int annexPages(const QList<AnnexPlace> &places);

/// The package and weight line of the first sheet in TCVN3, before it is trimmed and converted:
/// the package count, then gross and net weight, insurance and freight, each left out when null;
/// with a package count every item is preceded by "; ".
QString packageText(const QVariant &soKien, const QVariant &trLuong, const QVariant &trLuongNet,
                    const QVariant &phiBH, const QVariant &phiVC);

/// Fixes the date the form's date line shows (an invalid date goes back to today's); for tests.
void setToday(const QDate &date);

} // namespace LayoutTwoExport
