#pragma once

#include "DeadlineKinds.h"
#include "FilterBar.h"
#include "platform/data/Recordset.h"
#include "platform/grid/GridColumn.h"

#include <QString>
#include <memory>

class frmTheoDoiTK;

/// Controller of a deadline window (imports: clsTheoDoiTKNForm, exports: clsTheoDoiTKXForm, as
/// their kinds name them): the deadline list within the warning window, the list by settlement
/// state, their prints, and the filter bar over the deadline list that no control reaches.
class clsTheoDoiTKForm
{
public:
    clsTheoDoiTKForm(const DeadlineKind &kind, frmTheoDoiTK &form);

    const DeadlineKind &kind() const { return m_kind; }

    void InitForm();
    void LoadForm();
    void SetNgamDinh();
    void CloseForm();
    void Loc();
    void DanhSachTKPNT();
    void TrangThaiTLChanged();
    void InTKSapTHTL();
    void InTKTheoTTTL();
    QVariant UbcFetch(int bookmark, int column) const;
    QVariant UbcFetchTT(int bookmark, int column) const;
    /// Row style of the deadline list: a warning at 10 days left or fewer, whatever the window.
    void RSF(int bookmark, RowStyle &style) const;
    /// Every declaration of the kind, days counted from its adjustment set's effective date, into
    /// the deadline grid; the count label keeps its text.
    void LoadData();
    /// The latest batch number of the enterprise and office, whatever its state; 0 when none.
    qint16 GetLanTLMax() const;

    /// The filter bar over the deadline list, which no control reaches.
    FilterBar &filterBar() { return *m_filterBar; }

    RecordsetPtr deadlineList() const { return m_deadlines; }
    RecordsetPtr stateList() const { return m_states; }
    qint16 warningWindow() const { return m_window; }
    qint16 chosenState() const { return m_state; }
    bool isLoaded() const { return m_loaded; }

private:
    QString where(const char *kind, const char *member) const;
    void LoadTKSapToiHanTL();
    void LoadTKTheoTTThanhLy();
    void LoadTrangThaiTL();
    void InBCTK(const QString &title, const RecordsetPtr &list);

    const DeadlineKind &m_kind;
    frmTheoDoiTK &m_form;
    RecordsetPtr m_deadlines;
    RecordsetPtr m_states;
    bool m_loaded = false;
    qint16 m_window = 30;
    qint16 m_state = 0;
    std::unique_ptr<FilterBar> m_filterBar;
};
