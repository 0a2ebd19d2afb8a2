#pragma once

#include "CheckListWindow.h"
#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

class DataGrid;
class QLabel;
class QPushButton;
class QToolButton;

/// The raw materials that the norms of a settlement batch's exported products use but that none
/// of its import declarations brings in. The opener hands over the list it opened and shows the
/// window modally; the window never changes the list.
class frmKiemTraNPLTL : public FormBase
{
    Q_OBJECT

public:
    explicit frmKiemTraNPLTL(QWidget *parent = nullptr);
    ~frmKiemTraNPLTL() override;

    /// Shows the program's window modally with the list (rows with MA_NPL and TEN_NPL) and
    /// returns when the user has closed it.
    static void showList(const CheckQuery &query, RecordsetPtr list);

    /// The statement that produced the list, kept with it.
    CheckQuery Key_SQL;
    /// The list, one row per raw material.
    RecordsetPtr oRsNPL;

    DataGrid *grdMaSP() const { return m_grdMaSP; }
    QLabel *Label1() const { return m_Label1; }
    QPushButton *cmdExcel() const { return m_cmdExcel; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void unloadForm() override;

private:
    QVariant fetch(int bookmark, int column) const;

    DataGrid *m_grdMaSP;
    QLabel *m_Label1;
    QPushButton *m_cmdExcel;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
};
