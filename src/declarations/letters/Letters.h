#pragma once

#include "platform/data/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class WorkbookApplication;

/// The official letters of an import declaration: one table of letters, each a template of the
/// "Template" folder filled from the declaration row into a fixed copy in "Tempts" and left open
/// for the clerk, run by one routine.
namespace Letters {

/// One letter.
struct Letter
{
    /// Its procedure, by which the letters window and the tests name it ("InCVXNK").
    QString procedure;
    QString templateName;
    QString copyName;
    /// The header query on DTOKHAIMD, with one bound parameter for the declaration's key.
    QString headerQuery;
    /// Writes the letter's cells, in the order the letter gives them, on the active sheet; the
    /// header row is current. `key` is the declaration's, for the goods queries.
    std::function<void(WorkbookApplication &excel, Recordset &header, qint32 key)> cells;
    /// Run before anything opens; false ends the print there (it has told the user why).
    std::function<bool(qint32 key)> before{};
    QStringList hiddenSheets{QStringLiteral("Sheet2"), QStringLiteral("Sheet3")};
};

/// Every letter of the window, in the order of its buttons.
const QList<Letter> &letters();
/// The letter of a procedure; nullptr for none.
const Letter *letter(const QString &procedure);

/// Prints one letter of the declaration: the template copied into "Tempts", the header row
/// read (none: "B¹n ch­a chän Tê khai..." and the copy stays unfilled, unseen), the cells
/// written and the copy shown. Every failure is told the letters' way. True when shown.
bool print(const Letter &letter, qint32 key);
/// print() of the letter named by `procedure`.
bool print(const QString &procedure, qint32 key);

// Cell work several letters share.

/// Today's date as the letters write it: the clock's, unless a test has set another.
QDate today();
/// Sets the date today() answers; a null date gives the clock back.
void setToday(const QDate &date);
/// A day or month number as its cell takes it: a one-digit number as text with a leading zero
/// ("07"), a larger one as the number itself.
QVariant twoDigits(int number);
/// Today's day of the month and month into their two cells (the year is not written); the
/// template formats both cells as text, so a leading zero stays.
void writeDayMonth(WorkbookApplication &excel, const QString &dayCell, const QString &monthCell);
/// A null column as the empty text, any other as its text (TCVN3 as stored).
QString text(const QVariant &value);
/// The first line of the header row's partner (DV_DT), its name; none gives the empty text.
QString partnerName(Recordset &header);
/// The cell takes the value as typed input (never as a formula), a text in Unicode; a cell the
/// template formats as text keeps a text of digits as it is.
void put(WorkbookApplication &excel, const QString &address, const QVariant &value);

/// A running whole-number total as the letters keep it: the line added, then the sum rounded to
/// a whole number, halves to even, so 2.5 and 1.25 give 3 and 1.5 and 1.5 give 4. A sum beyond
/// 32 bits, or a null line, raises an error that ends the print.
qint32 addRounded(qint32 total, const QVariant &line);

/// The goods of a declaration as the letters sum them up.
struct GoodsSummary
{
    QString firstName; ///< TEN_HANG of the first line, empty when none
    QString unitName;  ///< the unit's name of the first line, empty when none
    qint32 total = 0;  ///< the running total of LUONG
    /// The quantity cell's text: the total with two decimals, four blanks and the unit's name.
    QString quantityText() const;
};
/// Reads the goods lines of the declaration (in the order the database returns them).
GoodsSummary goodsSummary(qint32 key);

// The rows of the table, one source file per group of letters.
QList<Letter> importExportLetters(); ///< InCVXNK, InCVKTH, InCVCK
QList<Letter> transferLetters();     ///< InCVCCK, InGDNNNPL, InCVCamKet

} // namespace Letters

// The procedures the letters window calls, by their names.
void InCVXNK(qint32 key);
void InCVCK(qint32 key);
void InCVKTH(qint32 key);
void InCVCCK(qint32 key);
void InGDNNNPL(qint32 key);
void InCVCamKet(qint32 key);
