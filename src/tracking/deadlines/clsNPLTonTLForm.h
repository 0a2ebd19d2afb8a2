#pragma once

#include "FilterBar.h"
#include "platform/data/Recordset.h"

#include <QVariant>
#include <memory>

class frmNPLTonTL;

/// Controller of the window of raw-material stock after the latest settlement batch: the list,
/// its report, and the filter bar over it that no control reaches.
class clsNPLTonTLForm
{
public:
    explicit clsNPLTonTLForm(frmNPLTonTL &form);

    void InitForm();
    void LoadForm();
    void CloseForm();
    QVariant UbcFetch(int bookmark, int column) const;
    void InBC();

    /// The filter bar over the list, which no control reaches.
    FilterBar &filterBar() { return *m_filterBar; }

    RecordsetPtr list() const { return m_list; }
    qint32 batch() const { return m_batch; }

private:
    /// The latest batch run for the engine in use; 0 when none or after a reported failure.
    qint32 GetLanTLMax() const;
    void LoadData();

    frmNPLTonTL &m_form;
    RecordsetPtr m_list;
    bool m_loaded = false;
    qint32 m_batch = 0;
    std::unique_ptr<FilterBar> m_filterBar;
};
