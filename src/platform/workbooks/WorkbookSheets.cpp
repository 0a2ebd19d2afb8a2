#include "WorkbookSheets.h"

#include "Workbook.h"
#include "WorkbookConstants.h"
#include "WorkbookData.h"
#include "WorkbookSheet.h"
#include "platform/core/Error.h"

namespace {

const QString errorSource = QStringLiteral("Class:Sheets");

} // namespace

WorkbookSheets::WorkbookSheets(Workbook *workbook)
    : m_workbook(workbook)
{}

Workbook &WorkbookSheets::workbook() const
{
    if (!m_workbook) {
        throw Error(WorkbookError::ObjectRequired, errorSource, QStringLiteral("The workbook was closed."));
    }
    return *m_workbook;
}

int WorkbookSheets::Count() const
{
    return workbook().sheetCount();
}

WorkbookSheet &WorkbookSheets::Item(int index) const
{
    Workbook &book = workbook();
    if (index < 1 || index > book.sheetCount()) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                    QStringLiteral("Subscript out of range: the workbook has no sheet %1.").arg(index));
    }
    return book.sheetAt(index - 1);
}

WorkbookSheet &WorkbookSheets::Item(const QString &name) const
{
    Workbook &book = workbook();
    const int index = book.data().sheetIndex(name);
    if (index < 0) {
        throw Error(WorkbookError::SubscriptOutOfRange, errorSource,
                    QStringLiteral("Subscript out of range: the workbook has no sheet \"%1\".").arg(name));
    }
    return book.sheetAt(index);
}

WorkbookSheet &WorkbookSheets::Add(WorkbookSheet *before, WorkbookSheet *after)
{
    Workbook &book = workbook();
    WorkbookSheet *anchor = before ? before : after;
    if (anchor && &anchor->Parent() != &book) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("A new sheet goes next to a sheet of its own workbook."));
    }
    const int position = anchor ? book.indexOf(anchor) + (before ? 0 : 1) : book.data().activeSheet;
    int number = book.sheetCount() + 1;
    while (book.data().sheetIndex(QStringLiteral("Sheet%1").arg(number)) >= 0) {
        ++number;
    }
    auto data = std::make_unique<WorkbookSheetData>();
    data->name = QStringLiteral("Sheet%1").arg(number);
    const WorkbookSheetData &model = book.sheetAt(0).data();
    data->defaultRowHeight = model.defaultRowHeight;
    data->defaultColumnWidth = model.defaultColumnWidth;
    book.data().sheets.insert(book.data().sheets.begin() + position, std::move(data));
    WorkbookSheet &sheet = book.adoptSheet(position);
    book.markChanged();
    book.setActiveSheet(position);
    book.Activate();
    return sheet;
}
