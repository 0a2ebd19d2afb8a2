#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

class DataGrid;
class QLabel;
class QPushButton;
class QToolButton;

/// The raw-material codes that disagree between the declared and the inspected goods lines of a
/// settlement batch's import declarations, in two lists the user reads (and may copy to a
/// workbook) before the settlement run goes on. The opener hands both lists over and shows the
/// window modally; the window never changes them.
class frmKiemTraNPLKiemHoaTL : public FormBase
{
    Q_OBJECT

public:
    explicit frmKiemTraNPLKiemHoaTL(QWidget *parent = nullptr);
    ~frmKiemTraNPLKiemHoaTL() override;

    /// Shows the program's window modally with the two lists (rows with MA_NPL_SP, TEN_HANG, SOTK,
    /// MA_LH and NamDK) and returns when the user has closed it.
    static void showLists(RecordsetPtr declaredNotInspected, RecordsetPtr inspectedNotDeclared);

    /// Goods lines whose code is declared but not inspected (upper grid).
    RecordsetPtr oRsNPL1;
    /// Goods lines whose code is inspected but not declared (lower grid).
    RecordsetPtr oRsNPL2;

    DataGrid *grdMaSP() const { return m_grdMaSP; }
    DataGrid *grdMaSP1() const { return m_grdMaSP1; }
    QLabel *Label1() const { return m_Label1; }
    QLabel *Label2() const { return m_Label2; }
    /// Copies the upper list (cmdExportExcel2) and the lower list (cmdExportExcel1).
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QToolButton *cmdExportExcel1() const { return m_cmdExportExcel1; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void unloadForm() override;

private:
    QVariant fetch(const DataGrid *grid, int bookmark, int column) const;

    DataGrid *m_grdMaSP;
    DataGrid *m_grdMaSP1;
    QLabel *m_Label1;
    QLabel *m_Label2;
    QToolButton *m_cmdExportExcel2;
    QToolButton *m_cmdExportExcel1;
    QPushButton *m_cmDDong;
};
