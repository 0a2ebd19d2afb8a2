#pragma once

#include "DeclarationMathRules.h"

#include <QString>
#include <QVariant>

/// The computations of the export declaration: the goods grid's per-cell values and the taxes
/// computed at the save. Pure functions: the window passes the values in and writes back what
/// comes out; the steps shared with the import declaration live in DeclarationMathRules.
namespace ExportDeclarationMath {

/// Positions of the export goods grid's columns that the per-cell computation reads or writes.
namespace GridColumn {
using namespace DeclarationMathRules::GridColumn;
constexpr int LUONG_HTS = 21;
constexpr int DGIA_KB_HTS = 22;
} // namespace GridColumn

using DeclarationMathRules::GridCells;
using DeclarationMathRules::TaxLine;
using DeclarationMathRules::TaxResult;

/// A unit price from the value at or above this is refused ("Sè qu¸ lín").
constexpr double UnitPriceLimit = 99999999999.9999;

struct GridResult
{
    /// The cells that changed, by position, as numbers; cells that do not change are absent.
    GridCells cells;
    /// The unit price reached UnitPriceLimit: show tooLargeMessage() (information icon, title
    /// "Th«ng b¸o"), make column 8 current again and focus the grid. Nothing was computed.
    bool tooLarge = false;
};

/// TinhGiaTriHang: the cells of the current row that follow from editing `column`, with the
/// exchange rate as the text of txtTYGIA_VND (0 when it is no number). A cell that is no number
/// counts 0, an empty or non-numeric quantity divides as 1; a numeric quantity or HTS quantity of
/// 0 as divisor leaves its unit price as it was.
GridResult TinhGiaTriHang(const GridCells &row, int column, const QVariant &TYGIA_VND);

/// "Sè qu¸ lín".
QString tooLargeMessage();

/// What the save-time tax computation reads besides the lines.
struct TaxHeader
{
    QVariant TYGIA_VND; ///< text of txtTYGIA_VND
    QVariant PhiVC;     ///< text of txtPhiVC
    QVariant PhiBH;     ///< text of txtPhiBH
    /// TongTriGiaHang left by IsValidHangDK of the same save.
    double TongTriGiaHang = 0;
    /// The log-on customs office (CurrentMaHQ), not the declaration's own.
    QString CurrentMaHQ;
};

/// IsHaiQuan_DaNang: the four offices ("N34G", "N34H", "C34C", "C34E", compared exactly) that
/// take the shared charges off the lines' values instead of adding them.
bool IsHaiQuan_DaNang(const QString &CurrentMaHQ);

/// TinhThue: the taxable values and taxes of every line. In the result: the lines with
/// TRIGIA_KB (only when the charges were added and are above 0), TRIGIA_TT, TGKB_VND, DGIA_TT,
/// the rates with Null as 0 and the three taxes; totalTaxable for txtTongTGTT and totalDeclared
/// for txtTongTGKB. No lines: ok with no lines, and the form's totals stay as they are. A value
/// that is no number where one is needed, charges with no total value to share them by, or an
/// amount beyond a double refuses the whole computation (ok false, message for the clerk).
TaxResult TinhThue(const TaxHeader &header, const QList<TaxLine> &lines);

} // namespace ExportDeclarationMath
