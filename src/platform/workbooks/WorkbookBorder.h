#pragma once

#include "WorkbookRange.h"

struct WorkbookLine;

/// One border of a range by index: xl::EdgeLeft/Top/Bottom/Right, xl::InsideVertical and
/// xl::InsideHorizontal (lines between the block's cells), xl::DiagonalDown and xl::DiagonalUp.
/// Setting a weight or colour on a border without a line draws a continuous line; setting the
/// line style xl::LineStyleNone removes it (also from the neighbouring cell's facing side).
class WorkbookBorder
{
public:
    WorkbookBorder(const WorkbookRange &range, int index);

    int LineStyle() const;
    void setLineStyle(int style);
    int Weight() const;
    void setWeight(int weight);
    int ColorIndex() const;
    void setColorIndex(int index);
    long Color() const;
    void setColor(long color);
    /// Line style, weight and colour index in one go (xl::LineStyleNone removes the line).
    void set(int lineStyle, int weight, int colorIndex = xl::ColorIndexAutomatic);

private:
    struct Change;
    void apply(const Change &change);
    const WorkbookLine &line() const;

    WorkbookRange m_range;
    int m_index;
};
