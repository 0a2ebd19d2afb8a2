#pragma once

#include "WorkbookRange.h"

/// The fill of a range: a solid colour or none.
class WorkbookInterior
{
public:
    explicit WorkbookInterior(const WorkbookRange &range);

    /// RGB as red + green*256 + blue*65536; white (16777215) when there is no fill.
    long Color() const;
    void setColor(long color);
    /// A number of the standard palette; xl::ColorIndexNone removes the fill.
    int ColorIndex() const;
    void setColorIndex(int index);
    /// xl::PatternSolid or xl::PatternNone.
    int Pattern() const;
    void setPattern(int pattern);

private:
    WorkbookRange m_range;
};
