#pragma once

#include "DeclarationMathRules.h"

#include <QStringList>

#include <optional>

/// The computations of the import declaration: the goods grid's per-cell values, the CIF factor,
/// the taxes computed at the save and the goods lines' sub-codes. Pure functions: the window
/// passes the values in and writes back what comes out.
namespace ImportDeclarationMath {

/// Positions of the goods grid's columns that the per-cell computation reads or writes.
namespace GridColumn {
using namespace DeclarationMathRules::GridColumn;
constexpr int LUONG_Y = 21;
constexpr int KHO_Y = 22;
constexpr int TRI_GIA_Y = 23;
} // namespace GridColumn

/// Cells of one grid row by column position.
using DeclarationMathRules::GridCells;

/// What the per-cell computation reads besides the row.
struct GridInputs
{
    /// The text of txtTYGIA_VND; 0 when it is no number.
    QVariant TYGIA_VND;
    /// The factor of the moment (gridCifFactor).
    double cifFactor = 1;
    /// The yard conversion setting HeSoDoiM2 (0 when the setting is no number).
    double HeSoDoiM2 = 0;
};

/// TinhGiaTriHang: the cells of the current row that follow from editing `column`, by position,
/// as numbers (column 8 from the value by the yard as its text). Cells that do not change are
/// absent. A quantity of 0 as divisor, or a result too large for a double, leaves its cell as
/// it was rather than writing an infinity; an empty or non-numeric quantity divides as 1.
GridCells TinhGiaTriHang(const GridCells &row, int column, const GridInputs &inputs);

/// The change of txtTYGIA_VND is copied into txtTYGIA_USD only while the currency is "USD",
/// written exactly so.
bool usdRateFollowsTaxRate(const QString &txtMA_NT);

/// The CIF factor the grid works with: the enterprise's own when its switch is not 0.
double gridCifFactor(qint16 isUseHeSoCIFDN, double HeSoCIFDN, double HeSoCIF);

/// HeSoCIF of a DHESODOICIF row: He_So_I + He_So_F; 1 without a row or when a part is no number.
double HeSoCIFOfRow(bool rowFound, const QVariant &He_So_I, const QVariant &He_So_F);

/// Why the factor lookup cannot run when the goods grid is entered (AutoGetHSCIF): the message
/// (TCVN3) and the control to focus; page 0 comes to the front.
struct CifLookupRefusal
{
    QString message;
    QString focus;
};
/// None when the delivery term's text and the chosen transport-mode code are both given.
std::optional<CifLookupRefusal> checkCifLookup(const QString &cmbSDKGHText, const QVariant &Ma_PTVT);

/// The header values the save-time tax computation reads.
struct TaxHeader
{
    QVariant TYGIA_VND; ///< text of txtTYGIA_VND
    QVariant TongTGKB;  ///< text of txtTongTGKB
    QVariant PhiVC;     ///< text of txtPhiVC
    QVariant PhiBH;     ///< text of txtPhiBH
    QVariant PHI_KHAC;  ///< text of txtPHI_KHAC
    double HeSoCIF = 1;
    double HeSoCIFDN = 1;
    qint16 isUseHeSoCIFDN = 0;
    qint16 isUseHeSoI = 0;
    bool isToKhaiImportEXCEL = false;
    QString CurrentMaDV;
    QStringList DSDNLamTron2;   ///< enterprises whose VND amounts keep 2 decimals
    QStringList DSDNTinhDonGia; ///< enterprises whose workbook unit prices follow the value
};

using DeclarationMathRules::TaxLine;
using DeclarationMathRules::TaxResult;

/// TinhThue: the taxable values and taxes of every line and the declaration's totals. A value
/// that is no number where one is needed, a total declared value of 0 with charges to share, or
/// an amount beyond a double refuses the whole computation.
TaxResult TinhThue(const TaxHeader &header, const QList<TaxLine> &lines);

/// True when the enterprise code is one of the list's, character for character.
bool isListedEnterprise(const QStringList &list, const QString &maDV);

/// True when a goods line needs a sub-code: its MA_PHU is Null or the empty text.
bool needsMaPhu(const QVariant &MA_PHU);
/// The next value of a declaration's _MA_PHU_Max: 1 when it is Null, else one more.
qint32 nextMaPhuCounter(const QVariant &MA_PHU_Max);
/// A sub-code: the key's digits followed by the counter's (57 and 3 give "573").
QString maPhuText(qint32 key, qint32 counter);

} // namespace ImportDeclarationMath
