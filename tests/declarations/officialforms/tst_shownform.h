#pragma once

#include "ShownWorkbook.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>
#include <QList>
#include <QString>

// What the import form tests read of a shown copy.

inline QString dayLine(const QDate &day)
{
    return QStringLiteral("Ng\u00e0y %1 th\u00e1ng %2 n\u0103m %3")
        .arg(day.day())
        .arg(day.month())
        .arg(day.year());
}

inline QString todayLine()
{
    return dayLine(QDate::currentDate());
}

// The shown copy, the day of printing replaced so that the golden file keeps: a print made just
// before midnight and read just after shows the day before.
inline QString dumpOf(const QString &path)
{
    const QDate today = QDate::currentDate();
    return ShownWorkbook::dump(path)
        .replace(dayLine(today), QStringLiteral("(today)"))
        .replace(dayLine(today.addDays(-1)), QStringLiteral("(today)"));
}

struct Shown
{
    WorkbookApplication app;
    Workbook *book = nullptr;

    explicit Shown(const QString &path)
        : book(&app.Workbooks().Open(path, 0, true))
    {}
    QString text(int sheet, const char *address) const
    {
        return book->Worksheets(sheet).Range(QString::fromLatin1(address)).Text();
    }
    bool visible(int sheet) const { return book->Worksheets(sheet).Visible() == xl::SheetVisible; }
    // The positions of the shown sheets among the first `count`.
    QList<int> visibleSheets(int count) const
    {
        QList<int> sheets;
        for (int sheet = 1; sheet <= count; ++sheet) {
            if (visible(sheet)) {
                sheets.append(sheet);
            }
        }
        return sheets;
    }
};
