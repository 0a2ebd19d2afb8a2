#pragma once

#include "platform/grid/GridColumn.h"

#include <QString>

/// A column of a search window's list: shown, never edited.
inline GridColumn searchListColumn(const QString &caption, const char *field, int width)
{
    GridColumn c;
    c.caption = caption;
    c.dataField = QString::fromLatin1(field);
    c.width = width;
    c.readOnly = true;
    return c;
}
