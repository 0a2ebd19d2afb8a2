#include "WorkbookInterior.h"

#include "Workbook.h"
#include "WorkbookData.h"
#include "WorkbookSheet.h"
#include "platform/core/Error.h"

namespace {

const QString errorSource = QStringLiteral("Class:Interior");

const WorkbookFill &fillOf(const WorkbookRange &range)
{
    const WorkbookRect &r = range.rect();
    const WorkbookSheet &sheet = range.Worksheet();
    return sheet.Parent().data().styles.at(sheet.data().styleAt(r.top, r.left)).fill;
}

bool hasFill(const WorkbookFill &fill)
{
    return fill.pattern != QLatin1String("none") && !fill.pattern.isEmpty();
}

} // namespace

WorkbookInterior::WorkbookInterior(const WorkbookRange &range)
    : m_range(range)
{}

long WorkbookInterior::Color() const
{
    const WorkbookFill &fill = fillOf(m_range);
    if (!hasFill(fill)) {
        return 16777215; // no fill reads as white
    }
    return WorkbookPalette::toObjectColor(fill.foreground.isSet() ? fill.foreground.resolvedRgb() : 0xFFFFFF);
}

void WorkbookInterior::setColor(long color)
{
    const WorkbookColor value = WorkbookColor::rgb(WorkbookPalette::fromObjectColor(color));
    m_range.changeFormat([&value](WorkbookCellStyle &style, int) {
        style.fill.pattern = QStringLiteral("solid");
        style.fill.foreground = value;
        style.fill.background = WorkbookColor();
    });
}

int WorkbookInterior::ColorIndex() const
{
    const WorkbookFill &fill = fillOf(m_range);
    if (!hasFill(fill)) {
        return xl::ColorIndexNone;
    }
    return WorkbookPalette::indexOf(fill.foreground.isSet() ? fill.foreground.resolvedRgb() : 0xFFFFFF);
}

void WorkbookInterior::setColorIndex(int index)
{
    // Named changes: a report shades its rows one call a row.
    if (index == xl::ColorIndexNone || index == xl::ColorIndexAutomatic) {
        m_range.changeFormat([](WorkbookCellStyle &style, int) { style.fill = WorkbookFill(); },
                             QStringLiteral("fill:none"));
        return;
    }
    if (index < 1 || index > 56) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not a colour index.").arg(index));
    }
    const WorkbookColor value = WorkbookColor::rgb(WorkbookPalette::rgb(index));
    m_range.changeFormat(
        [&value](WorkbookCellStyle &style, int) {
            style.fill.pattern = QStringLiteral("solid");
            style.fill.foreground = value;
            style.fill.background = WorkbookColor();
        },
        QStringLiteral("fillColorIndex:") + QString::number(index));
}

int WorkbookInterior::Pattern() const
{
    return hasFill(fillOf(m_range)) ? xl::PatternSolid : xl::PatternNone;
}

void WorkbookInterior::setPattern(int pattern)
{
    if (pattern == xl::PatternNone) {
        m_range.changeFormat([](WorkbookCellStyle &style, int) { style.fill = WorkbookFill(); },
                             QStringLiteral("fill:none"));
        return;
    }
    if (pattern != xl::PatternSolid) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not a fill pattern.").arg(pattern));
    }
    m_range.changeFormat(
        [](WorkbookCellStyle &style, int) {
            style.fill.pattern = QStringLiteral("solid");
            if (!style.fill.foreground.isSet()) {
                style.fill.foreground = WorkbookColor::rgb(0xFFFFFF);
            }
        },
        QStringLiteral("fillPattern:solid"));
}
