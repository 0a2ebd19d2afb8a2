#pragma once

#include "OpeningStockImport.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

/// The two workbook layouts of opening-stock declarations as data, and the pure rules of the
/// import: how rows form declarations, the line positions, sub-codes, line counts and line
/// values. Worksheet 1 holds the goods lines from row 5 down, worksheet 2 the header in row 5
/// (AG and AZ in the row of a declaration's opening row).
namespace OpeningStockLayout {

using OpeningStockImport::Layout;

/// The first row holding data on either sheet.
constexpr int kFirstRow = 5;

enum class Read {
    Entered, // the cell as entered: a formula as its text
    Value,   // the cell's value: a formula's result, a date as a date
};

/// A header-sheet cell of row 5 and the column of DTOKHAIMD it fills.
struct HeaderCell
{
    const char *column;
    const char *field;
    Read read;
    bool toTcvn3;   // Vietnamese text, stored in TCVN3
    bool emptyText; // an empty cell stores the empty text rather than Null
};

/// What sets the two layouts apart.
struct Table
{
    Layout layout;
    /// Goods-sheet columns of the HS code and the country of origin.
    const char *hsColumn;
    const char *originColumn;
    /// The excise and VAT rates come from goods columns K and L (else both are 0).
    bool ratesFromSheet;
    /// The declaration's exchange rate is Null for an empty I (else 0).
    bool emptyRateIsNull;
    /// An export whose AZ cell is blank fails (else its codes are products).
    bool blankKindFails;
    /// SoHang counts the adjacent rows of the number from the opening row (else the goods lines).
    bool adjacentLineCount;
    /// A workbook that adds no declaration ends with the success message (else the failure one).
    bool nothingIsSuccess;
    /// The missing-code refusal starts with the general failure lines.
    bool refusalWithFailureLines;
    /// A failure's message names its cause and the error is reported.
    bool failureDescribed;
};

const Table &table(Layout layout);

/// Header-sheet cells of row 5 both layouts read the same way, in the order they are written;
/// L5 (the foreign country), AX5 (the direction), AG and AZ are read apart.
const QList<HeaderCell> &headerCells();

/// One goods-sheet row as the grouping needs it.
struct SheetRow
{
    int row = 0;
    QString enteredNumber; // column B as entered
    qint32 number = 0;     // column B's value as a whole number
    int year = 0;          // the year of column C's value
};

/// A declaration the workbook adds: its opening row and its goods lines, as indexes into the
/// rows given to plan().
struct PlannedDeclaration
{
    int opening = 0;
    qint32 number = 0;
    int year = 0;
    QList<int> lines;
    /// STTHANG of each line: its row's distance from the opening row + 1.
    QList<qint32> positions;
    qint32 lineCount = 0; // SoHang
};

/// The declarations of the rows, in the order of their opening rows. A row opens a declaration
/// when its number and year are not `stored` and no earlier row opened them; its goods lines are
/// the rows from it down whose entered number is the number's own text and whose year is its.
QList<PlannedDeclaration> plan(const Table &layout, const QList<SheetRow> &rows,
                               const std::function<bool(qint32 number, int year)> &stored);

/// MA_PHU of a goods line: the declaration's key + the line position + 1.
QString subCode(qint32 key, qint32 position);

/// The rate of entered text: its number when it reads as one, else 0 (layout 2, K and L).
double rateOf(const QString &entered);

/// The numbers of one goods row: G quantity, H duty (layout 1) or unit price (layout 2), I the
/// exchange rate, J the duty rate; H, K and L as entered for layout 2.
struct LineCells
{
    double g = 0, h = 0, i = 0, j = 0;
    QString enteredH, enteredK, enteredL;
};

struct LineValues
{
    double luong = 0, dgiaKb = 0, trigiaKb = 0, trigiaTt = 0, tgkbVnd = 0, dgiaTt = 0;
    double tsXnk = 0, tsTtdb = 0, tsVat = 0;
    double thueXnk = 0, thueTtdb = 0, thueVat = 0;
};

/// A goods line's values; layout 2 raises Error (13) when the entered H is no number.
LineValues lineValues(const Table &layout, const LineCells &cells);

/// TongTGKB, TongTGTT and TongTienThue (= TongTienThueKH) of a header before its lines exist,
/// from its opening row.
struct Totals
{
    double tgkb = 0, tgtt = 0, tax = 0;
};
Totals provisionalTotals(const LineCells &opening);
/// The same totals summed over a declaration's lines.
Totals lineTotals(const QList<LineValues> &lines);

} // namespace OpeningStockLayout
