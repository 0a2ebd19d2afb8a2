#include "LayoutCells.h"
#include "ReportSheet.h"

#include "platform/text/DayText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheetData.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDateTime>

#include <cmath>

namespace ThanhLyE_BC_DT::Cells {

QString numberText(const QVariant &value)
{
    const double v = value.toDouble();
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        return QString::number(qint64(v));
    }
    return QString::number(v, 'g', 15);
}

QDate dayOf(const QVariant &value)
{
    const QVariant d = ReportSheet::dateValue(value);
    return d.typeId() == QMetaType::QDateTime ? d.toDateTime().date() : d.toDate();
}

QString dateText(const QVariant &value)
{
    return dayMonthYear(dayOf(value));
}

namespace {

enum class Shown { Empty, Number, Date, Text };

// How plain() writes a value.
Shown shownAs(const QVariant &value)
{
    if (value.isNull()) {
        return Shown::Empty;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Shown::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Shown::Date;
    default:
        return Shown::Text;
    }
}

} // namespace

QString plain(const QVariant &value)
{
    switch (shownAs(value)) {
    case Shown::Empty:
        return {};
    case Shown::Number:
        return numberText(value);
    case Shown::Date:
        return dateText(value);
    case Shown::Text:
        break;
    }
    return value.toString().trimmed();
}

bool showsZero(const QVariant &value)
{
    switch (shownAs(value)) {
    case Shown::Empty:
    case Shown::Date:
        return false;
    case Shown::Number:
        // numberText() writes "0" for a zero only.
        return value.toDouble() == 0;
    case Shown::Text:
        break;
    }
    return value.toString().trimmed() == QLatin1String("0");
}

QVariant number(const QVariant &value)
{
    const QVariant v = ReportSheet::numberValue(value);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
        return {};
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

void applyShades(WorkbookSheet &first, const QList<Shade> &shades)
{
    Workbook &book = first.Parent();
    for (const Shade &s : shades) {
        WorkbookSheet &sheet = book.Worksheets().Item(first.Index() + s.sheet);
        // A year's rows are kept packed once written; a shade unpacks its row, which is packed
        // again, or the shaded rows of a year would all stay unpacked to the save.
        WorkbookSheetData &data = sheet.edit();
        const auto held = data.rows.find(s.row);
        const bool packed = held != data.rows.end() && held->second.isPacked();
        WorkbookRange cells
            = sheet.Range(sheet.Cells(s.row, s.firstColumn), sheet.Cells(s.row, s.lastColumn));
        if (s.fontSize > 0) {
            cells.Font().setSize(s.fontSize);
        }
        if (s.fontColour != 0) {
            cells.Font().setColorIndex(s.fontColour);
        }
        if (s.bold) {
            cells.Font().setBold(true);
        }
        if (s.interior != 0) {
            cells.Interior().setColorIndex(s.interior);
            cells.Interior().setPattern(xl::PatternSolid);
        }
        if (s.horizontal != 0) {
            cells.setHorizontalAlignment(s.horizontal);
        }
        if (packed) {
            data.packRows(s.row, s.row);
        }
    }
}

} // namespace ThanhLyE_BC_DT::Cells
