#pragma once

#include "platform/data/Recordset.h"

#include <QHash>
#include <QString>
#include <functional>

class DataGrid;

/// The filter bar over a list grid: a text typed under each column narrows the list to the rows
/// whose field begins with it; switching the bar off shows every row again and returns to the row
/// it stood on. The list keeps its numbering (a filter does not renumber).
class FilterBar
{
public:
    FilterBar(DataGrid &grid, std::function<RecordsetPtr()> list);

    /// The text typed under a grid column.
    void setFilterText(int column, const QString &text);
    bool isOn() const { return m_on; }

    void FilterChange();
    void OnOffLoc();
    void FilterSP();
    void RowChange();
    QString GetFilter() const;
    void ClearFilter();

private:
    DataGrid &m_grid;
    std::function<RecordsetPtr()> m_list;
    bool m_on = false;
    QHash<int, QString> m_texts;
    int m_row = 0;
    int m_column = 0;
};
