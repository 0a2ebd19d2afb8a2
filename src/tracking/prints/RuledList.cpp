#include "RuledList.h"

#include "common/Global.h"
#include "common/WorkbookOutput.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DisplayFormat.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookAddress.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>

namespace RuledList {

namespace {

std::function<QDate()> &clock()
{
    static std::function<QDate()> now = [] { return QDate::currentDate(); };
    return now;
}

void fill(const Print &p, Recordset &rows, WorkbookApplication &excel)
{
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(p.templateName);
    WorkbookSheet &sheet = excel.Workbooks().Open(path, 0, true).Worksheets(1);
    if (p.header) {
        p.header(sheet);
    }
    sheet.Activate();
    // Entry and row counters are 32-bit: a long list never wraps.
    qint32 row = p.firstRow;
    qint32 number = 1;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int taken = p.entry(sheet, rows, row, number);
        if (taken > 0) {
            row += taken;
            ++number;
        }
    }
    const int last = lastRuledRow(p, row - p.firstRow);
    if (p.rule) {
        p.rule(sheet, p.firstRow, last);
    } else {
        ruleThin(sheet.Range(QStringLiteral("A%1:%2%3")
                                 .arg(p.firstRow)
                                 .arg(WorkbookAddress::columnLetters(p.columns))
                                 .arg(last)));
    }
    if (p.below) {
        p.below(sheet, last);
    }
    sheet.Activate();
    sheet.Range(QStringLiteral("A%1").arg(last)).Select();
    excel.setCutCopyMode(false);
    sheet.Range(QStringLiteral("A1")).Select();
    sheet.PrintPreview();
}

} // namespace

int lastRuledRow(const Print &print, int entries)
{
    return std::max(print.firstRow + entries - 1 + print.rowsBelowEntries, print.leastLastRow);
}

bool print(const Print &print, const Recordset &list)
{
    SetMouseWait();
    const RecordsetPtr rows = list.isOpen() ? list.clone() : nullptr;
    if (!rows || rows->recordCount() == 0) {
        SetMouseDefault();
        Dialogs::messageBox(print.nothingFound, MsgStyle::Information, CommonText::notice);
        return false;
    }
    const bool shown
        = RunWorkbookOutput(print.location, [&](WorkbookApplication &excel) { fill(print, *rows, excel); });
    SetMouseDefault();
    return shown;
}

void typed(WorkbookRange cell, const QVariant &value)
{
    if (value.isNull()) {
        return;
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        cell.setValue(day(value));
        return;
    }
    cell.setValue(value.toString().trimmed());
}

void text(WorkbookRange cell, const QString &unicode)
{
    if (unicode.isEmpty()) {
        return;
    }
    cell.setNumberFormat(QStringLiteral("@"));
    cell.setValue(unicode);
}

void tcvn3(WorkbookRange cell, const QVariant &value)
{
    if (value.isNull()) {
        return;
    }
    cell.setValue(Tcvn3::toUnicode(value.toString().trimmed()).trimmed());
}

QString day(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const auto moment = DisplayFormat::toDateTime(value);
    return moment ? moment->date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void ruleThin(WorkbookRange block)
{
    block.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
    block.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
    for (const int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                           xl::InsideHorizontal}) {
        block.Borders(edge).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
    }
}

QDate today()
{
    return clock()();
}

void setClock(std::function<QDate()> now)
{
    clock() = now ? std::move(now) : [] { return QDate::currentDate(); };
}

} // namespace RuledList
