#include "WorkbookBorders.h"

namespace {
const QList<int> allLines{xl::EdgeLeft,  xl::EdgeTop,        xl::EdgeBottom,
                          xl::EdgeRight, xl::InsideVertical, xl::InsideHorizontal};
} // namespace

WorkbookBorders::WorkbookBorders(const WorkbookRange &range)
    : m_range(range)
{}

WorkbookBorder WorkbookBorders::Item(int index) const
{
    return WorkbookBorder(m_range, index);
}

// Each property is set on all the lines in one walk over the block: a report rules thousands of
// rows with one call.
void WorkbookBorders::setLineStyle(int style)
{
    WorkbookBorder(m_range, allLines).setLineStyle(style);
}

void WorkbookBorders::setWeight(int weight)
{
    WorkbookBorder(m_range, allLines).setWeight(weight);
}

void WorkbookBorders::setColorIndex(int index)
{
    WorkbookBorder(m_range, allLines).setColorIndex(index);
}

void WorkbookBorders::setColor(long color)
{
    WorkbookBorder(m_range, allLines).setColor(color);
}
