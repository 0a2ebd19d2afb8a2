#pragma once

#include "WorkbookRange.h"

struct WorkbookLine;
struct WorkbookCellStyle;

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

    struct Line
    {
        int index;
        int lineStyle;
        int weight;
        int colorIndex = xl::ColorIndexAutomatic;
    };
    /// Several borders of a range set as set() does, one after the other.
    static void setAll(const WorkbookRange &range, const QList<Line> &lines);

private:
    friend class WorkbookBorders;
    /// The borders `indices` together: a change is made to all of them in one walk over the block.
    WorkbookBorder(const WorkbookRange &range, const QList<int> &indices);
    struct Change;
    static Change changeOf(int lineStyle, int weight, int colorIndex);
    static void changeCell(int index, const Change &change, WorkbookCellStyle &style, int zone);
    void apply(const Change &change);
    const WorkbookLine &line() const;

    WorkbookRange m_range;
    int m_index;
    QList<int> m_together;
};
