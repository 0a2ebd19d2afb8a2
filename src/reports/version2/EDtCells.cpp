#include "EDtCells.h"

#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookInterior.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace ThanhLyE_BC_DT::Cells {

using namespace ReportSheet;

QString numberText(const QVariant &value)
{
    const double v = value.toDouble();
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        return QString::number(qint64(v));
    }
    return QString::number(v, 'g', 15);
}

QString dateText(const QVariant &value)
{
    const QVariant d = ReportSheet::dateValue(value);
    const QDate day = d.typeId() == QMetaType::QDateTime ? d.toDateTime().date() : d.toDate();
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString plain(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return numberText(value);
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return dateText(value);
    default:
        return value.toString().trimmed();
    }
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
    }
}

Cell &Sheet::put(int sheet, int row, int column, const QVariant &value)
{
    Cell &c = m_cells[key(sheet, row, column)];
    c = Cell{};
    c.sheet = sheet;
    c.row = row;
    c.column = column;
    c.value = value;
    return c;
}

Cell &Sheet::put(int sheet, int row, const char *column, const QVariant &value)
{
    return put(sheet, row, columnNumber(QLatin1String(column)), value);
}

const Cell *Sheet::at(int sheet, int row, int column) const
{
    const auto found = m_cells.constFind(key(sheet, row, column));
    return found == m_cells.constEnd() ? nullptr : &*found;
}

void Sheet::remove(int sheet, int row, int column)
{
    m_cells.remove(key(sheet, row, column));
}

void Sheet::merge(int sheet, int row, const char *first, const char *last)
{
    m_merges.append({sheet, row, columnNumber(QLatin1String(first)), row, columnNumber(QLatin1String(last))});
}

Plan Sheet::plan(int firstRow, const QList<int> &ends) const
{
    Plan plan(firstRow);
    for (int s = 0; s < ends.size(); ++s) {
        if (s > 0) {
            plan.newSheet();
        }
        plan.setRow(ends.at(s));
        for (auto c = m_cells.lowerBound(key(s, 0, 0)); c != m_cells.constEnd() && c->sheet == s; ++c) {
            Cell &to = plan.put(c->row, c->column, c->value);
            to = *c;
        }
        for (const Merge &m : m_merges) {
            if (m.sheet == s) {
                plan.merge(m.firstRow, m.firstColumn, m.lastRow, m.lastColumn);
            }
        }
    }
    return plan;
}

} // namespace ThanhLyE_BC_DT::Cells
