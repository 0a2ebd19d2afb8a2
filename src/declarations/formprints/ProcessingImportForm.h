#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

/// The export-processing import declaration form in a workbook: page 1 of the form with up to
/// three goods lines, and the goods of a longer declaration on annex pages of 31 lines.
namespace ProcessingImportForm {
/// Registers the controller members it builds.
void installLinks();

/// Prints the declaration `key` on the form and shows it; false when nothing was shown (no
/// such declaration, or a failure told to the user).
bool print(qint32 key);

/// The day the form is dated; an invalid date goes back to the machine's (tests fix it).
void setToday(const QDate &date);

/// The lines one annex page holds.
constexpr qint32 kLinesPerPage = 31;

/// One annex page: its number, the annex sheet row its block is pasted at, and the running
/// number of its first line and its count of lines.
struct AnnexPage
{
    qint32 number = 0;
    qint32 pasteRow = 0;
    qint32 firstLine = 0;
    qint32 lines = 0;
    bool operator==(const AnnexPage &other) const = default;
};

/// How the goods lines lie on the annex sheet: the pages in order and the rows that get a page
/// break (above the row, and left of column L at that row), one after each full page.
struct AnnexLayout
{
    QList<AnnexPage> pages;
    QList<qint32> breakRows;
};

/// The annex pages of a declaration of `lines` goods lines: none up to three lines (they go on
/// page 1 of the form), else 31 lines a page, blocks of 44 rows pasted 42 rows apart from A4.
AnnexLayout annexLayout(qint32 lines);
/// The page count the form shows in T4 and in every page number: 0 up to three lines.
qint32 annexPageCount(qint32 lines);

/// The package line (TCVN3): the total with the package count, gross and net weight and the
/// container counts, as the form prints them.
QString packageText(const QVariant &packages, const QVariant &gross, const QVariant &net,
                    const QVariant &cont20, const QVariant &cont40);
/// The delivery terms with the exporting country's code in brackets: "FOB (JP)".
QString deliveryText(const QVariant &terms, const QVariant &country);
/// An amount as the totals take it: rounded to the decimals, halves away from zero; null is 0.
double amountAt(const QVariant &amount, int decimals);
/// A number as text: no grouping, "." before the decimals, no trailing zeros.
QString numberText(double value);
} // namespace ProcessingImportForm
