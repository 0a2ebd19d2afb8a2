#pragma once

#include <QDate>
#include <QString>

#include <functional>

class WorkbookSheet;

/// The place-and-date lines and the two signatures under a list the customs officer checks
/// against the enterprise's own (the export-processing lists, the settlement reports): on the
/// left, over `leftBlock`, the place with dots for the officer's date, the officer and his seal;
/// on the right, over `rightBlock` (as "E%1:F%1"), the place with today's date, the director and
/// his seal. The
/// place is the department of `office` without "TØnh". Row `blockEnd` + 1 stays
/// empty; the lines take the three rows below it, and the first two are fitted to their text.
void writeSignatureFooter(WorkbookSheet &sheet, int blockEnd, const QString &office,
                          const QString &rightBlock, const QString &leftBlock = QStringLiteral("A%1:C%1"));

/// How writeSignatureLines lays the lines out.
struct SignatureLines
{
    /// The place before both dates (TCVN3).
    QString place;
    /// Fit the first two rows to their text.
    bool fitRows = true;
    /// Bold and italic only set where a line has them, so a cell keeps the template's otherwise.
    bool keepTemplateFonts = false;
};

/// The same lines from sheet row `row` down, over `leftBlock` and `rightBlock`, as `lines` asks.
void writeSignatureLines(WorkbookSheet &sheet, int row, const QString &leftBlock, const QString &rightBlock,
                         const SignatureLines &lines);

/// The day the right-hand line is dated with (today unless a test sets another clock).
void setSignatureClock(std::function<QDate()> today);
/// That day, for footers laid out otherwise.
QDate signatureDay();
