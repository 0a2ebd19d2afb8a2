#pragma once

#include "platform/data/Recordset.h"

#include <QVariant>

class frmToKhaiPhaiNopThue;
struct RowStyle;

/// Controller of the window of import declarations owing tax next month: the list (every row
/// marked in the list only), a declaration's detail and the owing-tax report.
class clsToKhaiPhaiNopThueForm
{
public:
    explicit clsToKhaiPhaiNopThueForm(frmToKhaiPhaiNopThue &form);

    void InitForm();
    void SetNgamDinh() {}
    void LoadForm();
    void CloseForm();
    QVariant UbcFetch(int bookmark, int column) const;
    /// The row's style: marked rows warn, unmarked ones are normal.
    void RSF(int bookmark, RowStyle &style) const;
    void TKDetail();
    void InBC();

    RecordsetPtr list() const { return m_list; }
    bool isLoaded() const { return m_loaded; }

private:
    void LoadTKSapToiHanTL();
    /// The latest batch run for the engine in use; 0 when none or after a reported failure.
    qint32 GetLanTLMax() const;

    frmToKhaiPhaiNopThue &m_form;
    RecordsetPtr m_list;
    bool m_loaded = false;
    qint16 m_window = 30;
};
