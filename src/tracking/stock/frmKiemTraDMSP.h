#pragma once

#include "platform/data/Recordset.h"
#include "platform/forms/FormBase.h"

class DataGrid;
class QPushButton;
class QToolButton;

/// "KiÓm tra ®Þnh møc s¶n phÈm": the enterprise's exported products that have no norm yet, read
/// once when the window loads; shown modally from the menu and from the settlement dossier.
class frmKiemTraDMSP : public FormBase
{
    Q_OBJECT

public:
    explicit frmKiemTraDMSP(QWidget *parent = nullptr);

    DataGrid *grdSP() const { return m_grdSP; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    RecordsetPtr list() const { return m_list; }

    /// The signed list (InBC); false when nothing was written.
    bool InBC();

protected:
    void loadForm() override;
    void unloadForm() override;

private:
    /// Reads the list once, when the window loads.
    void LoadSP();

    DataGrid *m_grdSP;
    QPushButton *m_cmdIn;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
    RecordsetPtr m_list;
};
