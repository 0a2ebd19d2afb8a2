#include "FilterBar.h"

#include "DeadlineKinds.h"
#include "platform/grid/DataGrid.h"

FilterBar::FilterBar(DataGrid &grid, std::function<RecordsetPtr()> list)
    : m_grid(grid)
    , m_list(std::move(list))
{}

void FilterBar::setFilterText(int column, const QString &text)
{
    m_texts.insert(column, text);
}

QString FilterBar::GetFilter() const
{
    QList<std::pair<QString, QString>> columns;
    for (int k = 0; k < m_grid.columnCount(); ++k) {
        columns.append({m_grid.column(k).dataField, m_texts.value(k)});
    }
    return Deadlines::filterCriteria(columns);
}

void FilterBar::ClearFilter()
{
    if (const RecordsetPtr list = m_list()) {
        list->setFilter(QString());
    }
}

void FilterBar::FilterChange()
{
    const int column = m_grid.currentColumn();
    if (const RecordsetPtr list = m_list()) {
        list->setFilter(GetFilter());
    }
    m_grid.setCurrentColumn(column);
}

void FilterBar::OnOffLoc()
{
    if (m_on) {
        m_on = false;
        m_grid.setAllowUpdate(true);
        ClearFilter();
        const RecordsetPtr list = m_list();
        if (m_row != 0 && list && list->hasBookmark(m_row)) {
            list->setBookmark(m_row);
            m_grid.setCurrentColumn(m_column);
        }
    } else {
        m_on = true;
        FilterChange();
        m_grid.setAllowUpdate(false);
    }
}

void FilterBar::FilterSP()
{
    if (!m_on) {
        return;
    }
    FilterChange();
    const RecordsetPtr list = m_list();
    m_row = list && !list->eof() ? list->bookmark() : 0;
}

void FilterBar::RowChange()
{
    if (!m_on) {
        return;
    }
    const RecordsetPtr list = m_list();
    if (!list || list->eof()) {
        m_row = 0;
        return;
    }
    m_row = list->bookmark();
    m_column = m_grid.currentColumn();
}
