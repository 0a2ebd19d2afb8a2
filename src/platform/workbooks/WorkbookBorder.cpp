#include "WorkbookBorder.h"

#include "Workbook.h"
#include "WorkbookData.h"
#include "WorkbookEdit.h"
#include "WorkbookSheet.h"
#include "platform/core/Error.h"

#include <QHash>
#include <optional>

namespace {

const QString errorSource = QStringLiteral("Class:Border");

struct LineKind
{
    const char *style;
    int lineStyle;
    int weight;
};

// How line styles and weights are kept in files, and back.
constexpr LineKind lineKinds[] = {
    {"thin", xl::Continuous, xl::Thin},
    {"hair", xl::Continuous, xl::Hairline},
    {"medium", xl::Continuous, xl::Medium},
    {"thick", xl::Continuous, xl::Thick},
    {"dashed", xl::Dash, xl::Thin},
    {"mediumDashed", xl::Dash, xl::Medium},
    {"dotted", xl::Dot, xl::Thin},
    {"dashDot", xl::DashDot, xl::Thin},
    {"mediumDashDot", xl::DashDot, xl::Medium},
    {"dashDotDot", xl::DashDotDot, xl::Thin},
    {"mediumDashDotDot", xl::DashDotDot, xl::Medium},
    {"slantDashDot", xl::SlantDashDot, xl::Medium},
    {"double", xl::Double, xl::Thick},
};

QString styleFor(int lineStyle, int weight)
{
    if (lineStyle == xl::LineStyleNone) {
        return {};
    }
    const bool heavy = weight == xl::Medium || weight == xl::Thick;
    const LineKind *fallback = nullptr;
    for (const LineKind &kind : lineKinds) {
        if (kind.lineStyle != lineStyle) {
            continue;
        }
        if (kind.weight == weight) {
            return QString::fromLatin1(kind.style);
        }
        const bool kindHeavy = kind.weight == xl::Medium || kind.weight == xl::Thick;
        if (!fallback || kindHeavy == heavy) {
            fallback = &kind;
        }
    }
    if (!fallback) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not a line style.").arg(lineStyle));
    }
    return QString::fromLatin1(fallback->style);
}

std::pair<int, int> kindOf(const QString &style)
{
    for (const LineKind &kind : lineKinds) {
        if (style == QLatin1String(kind.style)) {
            return {kind.lineStyle, kind.weight};
        }
    }
    return {xl::LineStyleNone, xl::Thin};
}

bool validIndex(int index)
{
    return index >= xl::DiagonalDown && index <= xl::InsideHorizontal;
}

} // namespace

struct WorkbookBorder::Change
{
    std::optional<int> lineStyle;
    std::optional<int> weight;
    std::optional<WorkbookColor> color;
};

WorkbookBorder::WorkbookBorder(const WorkbookRange &range, int index)
    : m_range(range)
    , m_index(index)
{
    if (!validIndex(index)) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not a border index.").arg(index));
    }
}

WorkbookBorder::WorkbookBorder(const WorkbookRange &range, const QList<int> &indices)
    : WorkbookBorder(range, indices.value(0, xl::EdgeLeft))
{
    m_together = indices;
}

// What a change of border `index` does to the format of a cell in `zone` of the block.
void WorkbookBorder::changeCell(int index, const Change &change, WorkbookCellStyle &style, int zone)
{
    auto changeLine = [&change](WorkbookLine &line) {
        const bool removing = change.lineStyle && *change.lineStyle == xl::LineStyleNone;
        if (removing) {
            line = {};
            return;
        }
        const auto [currentStyle, currentWeight] = kindOf(line.style);
        const int lineStyle
            = change.lineStyle.value_or(currentStyle == xl::LineStyleNone ? xl::Continuous : currentStyle);
        const int weight = change.weight.value_or(line.isSet() ? currentWeight : xl::Thin);
        line.style = styleFor(lineStyle, weight);
        if (change.color) {
            line.color = *change.color;
        }
    };
    auto changeCell = [&](WorkbookCellStyle &style, int zone) {
        WorkbookBorderStyle &border = style.border;
        switch (index) {
        case xl::EdgeLeft:
            if (zone & WorkbookEdit::LeftEdge) {
                changeLine(border.left);
            }
            break;
        case xl::EdgeRight:
            if (zone & WorkbookEdit::RightEdge) {
                changeLine(border.right);
            }
            break;
        case xl::EdgeTop:
            if (zone & WorkbookEdit::TopEdge) {
                changeLine(border.top);
            }
            break;
        case xl::EdgeBottom:
            if (zone & WorkbookEdit::BottomEdge) {
                changeLine(border.bottom);
            }
            break;
        case xl::InsideVertical:
            if (!(zone & WorkbookEdit::RightEdge)) {
                changeLine(border.right);
            }
            if (!(zone & WorkbookEdit::LeftEdge)) {
                changeLine(border.left);
            }
            break;
        case xl::InsideHorizontal:
            if (!(zone & WorkbookEdit::BottomEdge)) {
                changeLine(border.bottom);
            }
            if (!(zone & WorkbookEdit::TopEdge)) {
                changeLine(border.top);
            }
            break;
        case xl::DiagonalDown:
        case xl::DiagonalUp: {
            bool &flag = index == xl::DiagonalDown ? border.diagonalDown : border.diagonalUp;
            changeLine(border.diagonal);
            flag = border.diagonal.isSet();
            if (!border.diagonalDown && !border.diagonalUp) {
                border.diagonal = {};
            }
            break;
        }
        default:
            break;
        }
    };
    changeCell(style, zone);
}

void WorkbookBorder::apply(const Change &change)
{
    if (!m_together.isEmpty()) {
        // A line taken off an edge also clears the neighbouring cells' side: only its own walk
        // does.
        if (change.lineStyle && *change.lineStyle == xl::LineStyleNone) {
            for (int index : std::as_const(m_together)) {
                WorkbookBorder(m_range, index).apply(change);
            }
            return;
        }
        const QList<int> &together = m_together;
        m_range.changeFormat([&together, &change](WorkbookCellStyle &style, int zone) {
            for (int index : together) {
                changeCell(index, change, style, zone);
            }
        });
        return;
    }
    const int index = m_index;
    m_range.changeFormat([&](WorkbookCellStyle &style, int zone) { changeCell(index, change, style, zone); });

    // A line taken off an edge is also taken off the neighbouring cell's facing side, or it
    // would still show there.
    if (!change.lineStyle || *change.lineStyle != xl::LineStyleNone) {
        return;
    }
    const WorkbookRect block = m_range.formatRect();
    std::optional<WorkbookRect> neighbours;
    WorkbookLine WorkbookBorderStyle::*facing = nullptr;
    switch (index) {
    case xl::EdgeLeft:
        if (block.left > 1) {
            neighbours = WorkbookRect{block.top, block.left - 1, block.bottom, block.left - 1};
            facing = &WorkbookBorderStyle::right;
        }
        break;
    case xl::EdgeRight:
        if (block.right < WorkbookAddress::MaxColumns) {
            neighbours = WorkbookRect{block.top, block.right + 1, block.bottom, block.right + 1};
            facing = &WorkbookBorderStyle::left;
        }
        break;
    case xl::EdgeTop:
        if (block.top > 1) {
            neighbours = WorkbookRect{block.top - 1, block.left, block.top - 1, block.right};
            facing = &WorkbookBorderStyle::bottom;
        }
        break;
    case xl::EdgeBottom:
        if (block.bottom < WorkbookAddress::MaxRows) {
            neighbours = WorkbookRect{block.bottom + 1, block.left, block.bottom + 1, block.right};
            facing = &WorkbookBorderStyle::top;
        }
        break;
    default:
        break;
    }
    if (!neighbours) {
        return;
    }
    WorkbookSheet &sheet = m_range.Worksheet();
    WorkbookData &data = sheet.Parent().data();
    QHash<int, int> memo;
    WorkbookSheetData &sheetData = sheet.edit();
    sheetData.realizeBlockFormats(*neighbours);
    const auto facesLine = [&](int style) { return (data.styles.at(style).border.*facing).isSet(); };
    // A packed row is unpacked only when a neighbour of it shows the line: the column beside a
    // year's ruled listing is mostly empty, and unpacking every row of it cost more than the edge.
    std::vector<WorkbookCellView> views;
    for (auto it = sheetData.rows.lower_bound(neighbours->top);
         it != sheetData.rows.end() && it->first <= neighbours->bottom; ++it) {
        WorkbookRowData &rowData = it->second;
        if (rowData.isPacked()) {
            sheetData.viewsOf(rowData, neighbours->left, neighbours->right, views);
            if (std::none_of(views.begin(), views.end(),
                             [&](const WorkbookCellView &v) { return facesLine(v.style); })) {
                continue;
            }
            sheetData.unpack(rowData);
        }
        auto &cells = rowData.cells;
        auto cell = std::lower_bound(cells.begin(), cells.end(), neighbours->left,
                                     [](const WorkbookCell &c, int column) { return c.column < column; });
        for (; cell != cells.end() && cell->column <= neighbours->right; ++cell) {
            if (!facesLine(cell->style)) {
                continue;
            }
            auto found = memo.constFind(cell->style);
            if (found == memo.cend()) {
                WorkbookCellStyle style = data.styles.at(cell->style);
                style.border.*facing = {};
                found = memo.insert(cell->style, data.styles.intern(style));
            }
            cell->style = found.value();
        }
    }
}

const WorkbookLine &WorkbookBorder::line() const
{
    static const WorkbookLine none;
    const WorkbookRect &r = m_range.rect();
    const WorkbookSheetData &sheet = m_range.Worksheet().data();
    const WorkbookStyles &styles = m_range.Worksheet().Parent().data().styles;
    auto at = [&](int row, int column) -> const WorkbookBorderStyle & {
        return styles.at(sheet.styleAt(row, column)).border;
    };
    switch (m_index) {
    case xl::EdgeLeft:
        return at(r.top, r.left).left;
    case xl::EdgeRight:
        return at(r.top, r.right).right;
    case xl::EdgeTop:
        return at(r.top, r.left).top;
    case xl::EdgeBottom:
        return at(r.bottom, r.left).bottom;
    case xl::InsideVertical:
        return r.columnCount() > 1 ? at(r.top, r.left).right : none;
    case xl::InsideHorizontal:
        return r.rowCount() > 1 ? at(r.top, r.left).bottom : none;
    case xl::DiagonalDown:
        return at(r.top, r.left).diagonalDown ? at(r.top, r.left).diagonal : none;
    case xl::DiagonalUp:
        return at(r.top, r.left).diagonalUp ? at(r.top, r.left).diagonal : none;
    default:
        break;
    }
    return none;
}

int WorkbookBorder::LineStyle() const
{
    return kindOf(line().style).first;
}

void WorkbookBorder::setLineStyle(int style)
{
    styleFor(style, xl::Thin); // refuses an unknown style before anything changes
    apply({style, std::nullopt, std::nullopt});
}

int WorkbookBorder::Weight() const
{
    return kindOf(line().style).second;
}

void WorkbookBorder::setWeight(int weight)
{
    if (weight != xl::Hairline && weight != xl::Thin && weight != xl::Medium && weight != xl::Thick) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not a line weight.").arg(weight));
    }
    apply({std::nullopt, weight, std::nullopt});
}

int WorkbookBorder::ColorIndex() const
{
    const WorkbookLine &l = line();
    if (!l.color.isSet() || l.color.kind == WorkbookColor::Kind::Auto) {
        return xl::ColorIndexAutomatic;
    }
    return WorkbookPalette::indexOf(l.color.resolvedRgb());
}

void WorkbookBorder::setColorIndex(int index)
{
    if (index == xl::ColorIndexAutomatic || index == xl::ColorIndexNone) {
        apply({std::nullopt, std::nullopt, WorkbookColor()});
        return;
    }
    if (index < 1 || index > 56) {
        throw Error(WorkbookError::ApplicationDefined, errorSource,
                    QStringLiteral("%1 is not a colour index.").arg(index));
    }
    apply({std::nullopt, std::nullopt, WorkbookColor::rgb(WorkbookPalette::rgb(index))});
}

long WorkbookBorder::Color() const
{
    return WorkbookPalette::toObjectColor(line().color.resolvedRgb());
}

void WorkbookBorder::setColor(long color)
{
    apply({std::nullopt, std::nullopt, WorkbookColor::rgb(WorkbookPalette::fromObjectColor(color))});
}

WorkbookBorder::Change WorkbookBorder::changeOf(int lineStyle, int weight, int colorIndex)
{
    styleFor(lineStyle, weight);
    WorkbookColor color;
    if (colorIndex != xl::ColorIndexAutomatic && colorIndex != xl::ColorIndexNone) {
        if (colorIndex < 1 || colorIndex > 56) {
            throw Error(WorkbookError::ApplicationDefined, errorSource,
                        QStringLiteral("%1 is not a colour index.").arg(colorIndex));
        }
        color = WorkbookColor::rgb(WorkbookPalette::rgb(colorIndex));
    }
    return {lineStyle, weight, color};
}

void WorkbookBorder::set(int lineStyle, int weight, int colorIndex)
{
    apply(changeOf(lineStyle, weight, colorIndex));
}

void WorkbookBorder::setAll(const WorkbookRange &range, const QList<Line> &lines)
{
    // One walk over the block for all of them: ruling a block of many thousand rows border by
    // border walked it once a border. A line taken off an edge also clears the neighbouring
    // cells' side, which only its own walk does.
    QList<std::pair<int, Change>> together;
    for (const Line &line : lines) {
        if (!validIndex(line.index)) {
            throw Error(WorkbookError::ApplicationDefined, errorSource,
                        QStringLiteral("%1 is not a border index.").arg(line.index));
        }
        const bool edge = line.index == xl::EdgeLeft || line.index == xl::EdgeRight
                          || line.index == xl::EdgeTop || line.index == xl::EdgeBottom;
        if (edge && line.lineStyle == xl::LineStyleNone) {
            WorkbookBorder(range, line.index).set(line.lineStyle, line.weight, line.colorIndex);
        } else {
            together.append({line.index, changeOf(line.lineStyle, line.weight, line.colorIndex)});
        }
    }
    if (together.isEmpty()) {
        return;
    }
    WorkbookRange(range).changeFormat([&together](WorkbookCellStyle &style, int zone) {
        for (const auto &[index, change] : std::as_const(together)) {
            changeCell(index, change, style, zone);
        }
    });
}
