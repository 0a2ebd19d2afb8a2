#pragma once

#include <QPointer>
#include <QString>

class Workbook;
class WorkbookSheet;

/// The worksheets of a workbook, by 1-based number or by name (any case).
class WorkbookSheets
{
public:
    explicit WorkbookSheets(Workbook *workbook);

    int Count() const;
    /// Raises Error 9 when there is no such sheet.
    WorkbookSheet &Item(int index) const;
    WorkbookSheet &Item(const QString &name) const;
    WorkbookSheet &operator()(int index) const { return Item(index); }
    WorkbookSheet &operator()(const QString &name) const { return Item(name); }
    /// A new empty sheet ("Sheet4", ...) before or after a sheet; without either, before the
    /// active sheet. It becomes the active sheet.
    WorkbookSheet &Add(WorkbookSheet *before = nullptr, WorkbookSheet *after = nullptr);

private:
    Workbook &workbook() const;

    QPointer<Workbook> m_workbook;
};
