#pragma once

#include "platform/data/Recordset.h"

#include <QHash>
#include <QVariant>

class frmNPLTonTL;

/// Controller of the window of raw-material stock after the latest settlement batch: the list,
/// its report, and the filter bar over it that no control reaches.
class clsNPLTonTLForm
{
public:
    explicit clsNPLTonTLForm(frmNPLTonTL &form);

    void InitForm();
    void LoadForm();
    QVariant UbcFetch(int bookmark, int column) const;
    void InBC();

    // The filter bar.
    void setFilterText(int column, const QString &text);
    bool isFilterOn() const { return m_filterOn; }
    void FilterChange();
    void OnOffLoc();
    void FilterSP();
    void RowChange();
    QString GetFilter() const;
    void ClearFilter();

    RecordsetPtr list() const { return m_list; }
    qint32 batch() const { return m_batch; }

private:
    void LoadData();

    frmNPLTonTL &m_form;
    RecordsetPtr m_list;
    bool m_loaded = false;
    qint32 m_batch = 0;
    bool m_filterOn = false;
    QHash<int, QString> m_filterTexts;
    int m_rememberedRow = 0;
    int m_rememberedColumn = 0;
};
