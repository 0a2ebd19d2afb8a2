#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

/// What the import and export declarations compute alike: the value steps of the goods grid and
/// the line taxes of the save, with what differs between them (rounding, factor, limits) given as
/// data. Pure functions over values.
namespace DeclarationMathRules {

/// Positions of the goods grid's columns that both grids compute the same way.
namespace GridColumn {
constexpr int LUONG = 5;
constexpr int DGIA_KB = 7;
constexpr int TRIGIA_KB = 8;
constexpr int TRIGIA_TT = 9;
constexpr int TS_XNK = 10;
constexpr int Thue_XNK = 11;
constexpr int TS_TTDB = 12;
constexpr int THUE_TTDB = 13;
constexpr int TS_VAT = 14;
constexpr int THUE_VAT = 15;
constexpr int TRIGIA_THUKHAC = 17;
} // namespace GridColumn

/// Cells of one grid row by column position.
using GridCells = QHash<int, QVariant>;

/// Not rounded.
constexpr int Unrounded = -1;

/// How a grid rounds the value steps (decimals, or Unrounded) and where its unit price stops.
struct GridSteps
{
    int value;     ///< column 8 from quantity and unit price
    int unitPrice; ///< column 7 from the value
    int taxable;   ///< column 9
    int duty;      ///< column 11
    int special;   ///< column 13
    int vat;       ///< column 15
    /// A unit price at or above it is refused: nothing more of the edit is computed.
    std::optional<double> unitPriceLimit;
};

/// The row as the steps left it and the cells they wrote.
struct GridWork
{
    GridCells cells;
    GridCells written;

    /// The cell as a number, 0 when it is none.
    double value(int column) const;
    /// The cell as a divisor: 1 when it is none.
    double divisor(int column) const;
    /// Writes a result, rounded unless Unrounded; one beyond a double is not written.
    void write(int column, double result, int decimals);
    /// Takes a value as it stands (a typed text) into the row.
    void take(int column, const QVariant &value);
};

/// Whether `column` is one of `columns`.
bool runsFor(int column, std::initializer_list<int> columns);

/// The value steps after an edit of `column`: value, unit price, taxable value (value x rate x
/// factor), export duty, special consumption tax and VAT, each only for the columns it follows.
/// A numeric quantity of 0 as divisor leaves the unit price as it was. False when the unit price
/// reached the limit: the unit price and the later steps are then left as they were.
bool valueSteps(GridWork &work, int column, const QVariant &TYGIA_VND, double factor, const GridSteps &steps);

/// The unit price from the value in the row, as the value steps compute it (for a value written
/// by another step); a numeric quantity of 0 leaves it.
void unitPriceFromValue(GridWork &work, int decimals);

/// The columns of a goods line (DHangMDDK) the save's tax computation reads and writes.
struct TaxLine
{
    QVariant LUONG;
    QVariant DGIA_KB;
    QVariant TRIGIA_KB;
    QVariant TRIGIA_TT;
    QVariant TGKB_VND;
    QVariant DGIA_TT;
    QVariant TS_XNK;
    QVariant THUE_XNK;
    QVariant TS_TTDB;
    QVariant THUE_TTDB;
    QVariant TRIGIA_THUKHAC;
    QVariant TS_VAT;
    QVariant THUE_VAT;
};

struct TaxResult
{
    /// False: the computation was refused and nothing of it may be used (the save stops).
    bool ok = true;
    /// The refusal for the clerk (TCVN3), with the line number where one line is the cause.
    QString message;
    /// Every line with its computed columns, in the given order (empty on a refusal).
    QList<TaxLine> lines;
    /// txtTongTGTT: the sum of the rounded taxable values.
    double totalTaxable = 0;
    /// The import's txtTongTienThue and header TongTienThue.
    double totalTax = 0;
    /// The export's txtTongTGKB: the sum of the values after the charges.
    double totalDeclared = 0;
};

/// A refused computation with its message.
TaxResult refusal(const QString &message);
/// The message with the line's number (from 1) for its %1.
QString lineMessage(const QString &text, qsizetype index);

namespace Text {
QString rateNotNumber();
QString notANumberOnLine();
QString missingQuantityOrPrice();
QString missingValue();
QString tooLargeOnLine();
QString nothingToShareBy();
} // namespace Text

/// A line column with Null (or an empty text) taken as 0; a text that is no number is none.
std::optional<double> nullAsZero(const QVariant &value);
/// Null, an empty text or a text of blanks.
bool isEmptyValue(const QVariant &value);

/// The charges typed in the header: the sum of the boxes that hold a number.
double charges(std::initializer_list<QVariant> boxes);

/// The line's rates and levy, Null as 0; the rates are written back so (TS_XNK, TS_TTDB, TS_VAT).
/// None when one is no number.
struct LineRates
{
    double duty = 0;
    double special = 0;
    double levy = 0;
    double vat = 0;
};
std::optional<LineRates> takeRates(TaxLine &line);

/// Decimals of the three taxes.
struct TaxDecimals
{
    int duty;
    int special;
    int vat;
};

/// The three taxes of a taxable value: each rate counts only above 0, each product is
/// (amount x rate) / 100, and later bases hold the rounded earlier taxes and the levy.
struct LineTaxes
{
    double duty = 0;
    double special = 0;
    double vat = 0;
};
LineTaxes lineTaxes(double taxable, const LineRates &rates, const TaxDecimals &decimals);
/// Writes the taxes into THUE_XNK, THUE_TTDB and THUE_VAT.
void writeTaxes(TaxLine &line, const LineTaxes &taxes);

/// The CIF factor of a line's taxable value in the save's tax computation. With costs to share
/// only the enterprise's own factor applies, and only when both switches are exactly 1 (else
/// none: 1); without costs the enterprise's own when isUseHeSoCIFDN is not 0, else HeSoCIF.
double taxCifFactor(bool sharesCosts, qint16 isUseHeSoCIFDN, qint16 isUseHeSoI, double HeSoCIFDN,
                    double HeSoCIF);

/// DGIA_TT: the taxable value over the quantity to 12 decimals; 0 for a quantity of 0.
double taxableUnitPrice(double taxable, double quantity);

/// Whether every computed amount of the line is a finite double.
bool allFinite(std::initializer_list<double> amounts);

} // namespace DeclarationMathRules
