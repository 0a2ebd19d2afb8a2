#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

class DataGrid;
class QPushButton;
class QToolButton;

/// The raw materials that the norms of settled export products consume but that no first-engine
/// settlement of the enterprise and office has ever allocated. Read-only; the form handles its
/// own events.
class frmNPLXuatNoNhap : public FormBase
{
    Q_OBJECT

public:
    explicit frmNPLXuatNoNhap(QWidget *parent = nullptr);
    ~frmNPLXuatNoNhap() override;

    /// The list's query for the current enterprise and office: MA_NPL and TEN_NPL, distinct.
    static RecordsetPtr openList();

    DataGrid *grdNPL() const { return m_grid; }
    QToolButton *cmdExportExcel2() const { return m_export; }
    QPushButton *cmDDong() const { return m_close; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    DataGrid *m_grid;
    QToolButton *m_export;
    QPushButton *m_close;
    RecordsetPtr m_list;
};
