#include "WorkbookFont.h"

#include "Workbook.h"
#include "WorkbookData.h"
#include "WorkbookSheet.h"
#include "platform/core/Error.h"

namespace {

const QString errorSource = QStringLiteral("Class:Font");

const WorkbookFontStyle &fontOf(const WorkbookRange &range)
{
    const WorkbookRect &r = range.rect();
    const WorkbookSheet &sheet = range.Worksheet();
    return sheet.Parent().data().styles.at(sheet.data().styleAt(r.top, r.left)).font;
}

} // namespace

WorkbookFont::WorkbookFont(const WorkbookRange &range)
    : m_range(range)
{}

QString WorkbookFont::Name() const
{
    return fontOf(m_range).name;
}

void WorkbookFont::setName(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        throw Error(WorkbookError::ApplicationDefined, errorSource, QStringLiteral("A font needs a name."));
    }
    m_range.changeFormat([&name](WorkbookCellStyle &style, int) {
        style.font.name = name;
        // A font chosen by name no longer follows the theme's.
        style.font.scheme.clear();
    });
}

double WorkbookFont::Size() const
{
    return fontOf(m_range).size;
}

void WorkbookFont::setSize(double points)
{
    if (points < 1 || points > 409) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("A font size is between 1 and 409."));
    }
    // Named, so a size set on many rows one call a row is worked out once for each format.
    m_range.changeFormat([points](WorkbookCellStyle &style, int) { style.font.size = points; },
                         QStringLiteral("fontSize:") + QString::number(points, 'g', 17));
}

bool WorkbookFont::Bold() const
{
    return fontOf(m_range).bold;
}

void WorkbookFont::setBold(bool bold)
{
    m_range.changeFormat([bold](WorkbookCellStyle &style, int) { style.font.bold = bold; },
                         bold ? QStringLiteral("bold:1") : QStringLiteral("bold:0"));
}

bool WorkbookFont::Italic() const
{
    return fontOf(m_range).italic;
}

void WorkbookFont::setItalic(bool italic)
{
    m_range.changeFormat([italic](WorkbookCellStyle &style, int) { style.font.italic = italic; },
                         italic ? QStringLiteral("italic:1") : QStringLiteral("italic:0"));
}

bool WorkbookFont::Strikethrough() const
{
    return fontOf(m_range).strike;
}

void WorkbookFont::setStrikethrough(bool strike)
{
    m_range.changeFormat([strike](WorkbookCellStyle &style, int) { style.font.strike = strike; });
}

int WorkbookFont::Underline() const
{
    const QString &underline = fontOf(m_range).underline;
    if (underline.isEmpty()) {
        return xl::UnderlineStyleNone;
    }
    return underline.startsWith(QLatin1String("double")) ? xl::UnderlineStyleDouble
                                                         : xl::UnderlineStyleSingle;
}

void WorkbookFont::setUnderline(int style)
{
    QString underline;
    if (style == xl::UnderlineStyleSingle) {
        underline = QStringLiteral("single");
    } else if (style == xl::UnderlineStyleDouble) {
        underline = QStringLiteral("double");
    } else if (style != xl::UnderlineStyleNone) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not an underline.").arg(style));
    }
    m_range.changeFormat([&underline](WorkbookCellStyle &cell, int) { cell.font.underline = underline; });
}

long WorkbookFont::Color() const
{
    return WorkbookPalette::toObjectColor(fontOf(m_range).color.resolvedRgb());
}

void WorkbookFont::setColor(long color)
{
    const WorkbookColor value = WorkbookColor::rgb(WorkbookPalette::fromObjectColor(color));
    m_range.changeFormat([&value](WorkbookCellStyle &style, int) { style.font.color = value; });
}

int WorkbookFont::ColorIndex() const
{
    const WorkbookColor &color = fontOf(m_range).color;
    if (!color.isSet() || color.kind == WorkbookColor::Kind::Auto) {
        return xl::ColorIndexAutomatic;
    }
    return WorkbookPalette::indexOf(color.resolvedRgb());
}

void WorkbookFont::setColorIndex(int index)
{
    WorkbookColor value;
    if (index != xl::ColorIndexAutomatic && index != xl::ColorIndexNone) {
        if (index < 1 || index > 56) {
            throw Error(WorkbookError::ApplicationDefined, errorSource,
                        QStringLiteral("%1 is not a colour index.").arg(index));
        }
        value = WorkbookColor::rgb(WorkbookPalette::rgb(index));
    }
    m_range.changeFormat([&value](WorkbookCellStyle &style, int) { style.font.color = value; },
                         value.isSet() ? QStringLiteral("fontColorIndex:") + QString::number(index)
                                       : QStringLiteral("fontColorIndex:none"));
}
