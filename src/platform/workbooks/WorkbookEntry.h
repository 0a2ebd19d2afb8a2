#pragma once

#include "WorkbookFormula.h"

#include <QString>

/// A text read the way a typed entry is read: a text that reads as a number becomes that number,
/// a day-first date ("dd/mm/yyyy", optionally with a time) or an ISO date a date, TRUE and FALSE
/// truth values; everything else, and everything typed into a cell formatted as text ("@"),
/// stays text. A text never becomes a formula here, whatever it begins with.
struct WorkbookEntry
{
    WorkbookValue value;
    /// The format the cell takes when it still has the General format ("dd/mm/yyyy" for a
    /// date, "0%" for a percentage, "#,##0" for a number typed with thousands); empty for none.
    QString numberFormat;

    static WorkbookEntry read(const QString &text, const QString &cellFormat);
};
