#include "WorkbookPageBreaks.h"

#include "WorkbookSheet.h"
#include "WorkbookSheetData.h"
#include "platform/core/Error.h"

#include <algorithm>

namespace {

const QString errorSource = QStringLiteral("Class:PageBreaks");

} // namespace

WorkbookPageBreaks::WorkbookPageBreaks(WorkbookSheet *sheet, bool horizontal)
    : m_sheet(sheet)
    , m_horizontal(horizontal)
{}

QList<int> &WorkbookPageBreaks::lines() const
{
    if (!m_sheet) {
        throw Error(WorkbookError::ObjectRequired, errorSource, QStringLiteral("The sheet was closed."));
    }
    WorkbookSheetData &data = m_sheet->data();
    return m_horizontal ? data.rowBreaks : data.columnBreaks;
}

int WorkbookPageBreaks::Count() const
{
    return int(lines().size());
}

void WorkbookPageBreaks::Add(const WorkbookRange &before)
{
    if (&before.Worksheet() != m_sheet.data()) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("A page break is added on its own sheet."));
    }
    const int line = m_horizontal ? before.Row() : before.Column();
    if (line <= 1) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("A page break cannot come before the first row or column."));
    }
    QList<int> &breaks = lines();
    m_sheet->edit();
    if (!breaks.contains(line)) {
        breaks.append(line);
        std::sort(breaks.begin(), breaks.end());
    }
}

WorkbookRange WorkbookPageBreaks::Item(int index) const
{
    const QList<int> &breaks = lines();
    if (index < 1 || index > breaks.size()) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                    QStringLiteral("There is no page break %1.").arg(index));
    }
    const int line = breaks[index - 1];
    return m_horizontal ? m_sheet->Cells(line, 1) : m_sheet->Cells(1, line);
}

void WorkbookPageBreaks::Delete(int index)
{
    QList<int> &breaks = lines();
    if (index < 1 || index > breaks.size()) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                    QStringLiteral("There is no page break %1.").arg(index));
    }
    m_sheet->edit();
    breaks.removeAt(index - 1);
}
