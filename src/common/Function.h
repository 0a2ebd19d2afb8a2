#pragma once

#include "platform/core/Rounding.h"

#include <QString>
#include <QVariant>

class Recordset;
struct RowStyle;

/// Small value routines many windows share: decimal rounding, null-safe numbers, long cell
/// texts, text splitters and cleaners, year-first dates, a field test and the grey of every
/// second grid row.

/// value rounded at `decimals` decimals (at most 127) by the program's rounding (Rounding), half
/// away from zero unless the caller asks for half to even, on the decimal form of 15 significant
/// digits, so 2.675 gives 2.68 whatever the binary value. A Null, a text that is no number or
/// negative decimals give the value back unchanged; an empty (invalid) QVariant counts as 0.
QVariant RoundNumber(const QVariant &value, int decimals,
                     Rounding::Mode mode = Rounding::Mode::HalfAwayFromZero);
double RoundNumber(double value, int decimals, Rounding::Mode mode = Rounding::Mode::HalfAwayFromZero);
/// The value rounded half away from zero as plain decimal text: "." before the decimals, no
/// grouping, no trailing zeros, never an exponent ("1234.57", "0.00000001", "-3", "0").
QString roundedDecimalText(double value, int decimals);

/// 0 for a Null or the empty text, else the value as a number (the program's own "." form or
/// the regional one). A text that is no number gives 0 and *ok false, for the caller to report.
double checkNumber(const QVariant &value, bool *ok = nullptr);
/// A text for a workbook cell: beyond 990 characters, its first 990 and "...". A Null gives the
/// empty text and *ok false, for the caller to report.
QString checkLenthStringEXCEL(const QVariant &value, bool *ok = nullptr);
/// The number after the only "/" (or the whole text without one): 123/2009 gives 2009; 0 for
/// two or more "/", nothing after it, or no number.
double GetNumAfterSlash(const QString &text);
/// "yyyy-mm-dd..." as "dd/mm/yyyy", unchecked.
QString DateYMD2DMY(const QString &text);
/// Line 1, 2 or "3 and the rest" of a text split at CR LF, with CR LF and CR taken out of the
/// piece; the empty text for any other part.
QString Get3PartStrByLine(const QString &text, int part);
/// The text without CR characters.
QString RemoveCR(const QString &text);
/// The text without CR characters and, when it begins with LF, without that LF.
QString RemoveCRLeadingLF(const QString &text);
/// The value joined to the empty text: Null gives "", a number its plain digits ("1250.5", "-3"),
/// whatever the locale.
QString plainText(const QVariant &value);
/// True when the recordset has a field of that name (letter case ignored).
bool IsFieldInRs(const Recordset &rs, const QString &fieldName);

/// Colour of every second grid row.
inline constexpr unsigned GridRowGrey = 0xEEEEEE;
/// Greys the row style of an even bookmark when the program-wide grid colouring (IsGridColor)
/// is on. Grids call it from their row-style callback for every row they draw.
void SetGridRowColor(const QVariant &bookmark, RowStyle &rowStyle);
/// The same with the colouring switch given.
void SetGridRowColor(const QVariant &bookmark, RowStyle &rowStyle, bool colouring);
