#pragma once

#include "WorkbookRange.h"

#include <QPointer>

class WorkbookSheet;

/// The manual page breaks of a worksheet: horizontal ones start a page at a row, vertical
/// ones at a column.
class WorkbookPageBreaks
{
public:
    WorkbookPageBreaks(WorkbookSheet *sheet, bool horizontal);

    int Count() const;
    /// A new page starts at the cell's row (horizontal) or column (vertical).
    void Add(const WorkbookRange &before);
    /// The cell where the 1-based break starts its page.
    WorkbookRange Item(int index) const;
    void Delete(int index);

private:
    QList<int> &lines() const;

    QPointer<WorkbookSheet> m_sheet;
    bool m_horizontal;
};
