#pragma once

#include "WorkbookBorder.h"

/// The borders of a range together: setting a property sets it on the four edges and the
/// inside lines (not the diagonals), as the object model's Borders collection does.
class WorkbookBorders
{
public:
    explicit WorkbookBorders(const WorkbookRange &range);

    WorkbookBorder Item(int index) const;
    WorkbookBorder operator()(int index) const { return Item(index); }
    void setLineStyle(int style);
    void setWeight(int weight);
    void setColorIndex(int index);
    void setColor(long color);

private:
    WorkbookRange m_range;
};
