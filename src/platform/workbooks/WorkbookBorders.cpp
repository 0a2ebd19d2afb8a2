#include "WorkbookBorders.h"

namespace {
constexpr int allLines[]
    = {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical, xl::InsideHorizontal};
} // namespace

WorkbookBorders::WorkbookBorders(const WorkbookRange &range)
    : m_range(range)
{}

WorkbookBorder WorkbookBorders::Item(int index) const
{
    return WorkbookBorder(m_range, index);
}

void WorkbookBorders::setLineStyle(int style)
{
    for (int index : allLines) {
        WorkbookBorder(m_range, index).setLineStyle(style);
    }
}

void WorkbookBorders::setWeight(int weight)
{
    for (int index : allLines) {
        WorkbookBorder(m_range, index).setWeight(weight);
    }
}

void WorkbookBorders::setColorIndex(int index)
{
    for (int line : allLines) {
        WorkbookBorder(m_range, line).setColorIndex(index);
    }
}

void WorkbookBorders::setColor(long color)
{
    for (int index : allLines) {
        WorkbookBorder(m_range, index).setColor(color);
    }
}
