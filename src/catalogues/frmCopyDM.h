#pragma once

#include "clsCopyDMForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QPushButton;
class QToolButton;

/// The copy-norms window ("ChÐp ®Þnh møc") between two processing contracts: the target's
/// products without norms on the left, those chosen for the copy on the right. Nothing in the
/// program opens it; a caller sets objForm's two contract keys and shows it.
class frmCopyDM : public FormBase
{
    Q_OBJECT

public:
    explicit frmCopyDM(QWidget *parent = nullptr);
    ~frmCopyDM() override;

    Lazy<clsCopyDMForm> objForm;

    DataGrid *grdSPChuaDM() const { return m_grdSPChuaDM; }
    DataGrid *grdSPchepDM() const { return m_grdSPchepDM; }
    QPushButton *cmdAddone() const { return m_cmdAddone; }
    QPushButton *cmdAddAll() const { return m_cmdAddAll; }
    QPushButton *cmdRemoveOne() const { return m_cmdRemoveOne; }
    QPushButton *cmdRemoveAll() const { return m_cmdRemoveAll; }
    QPushButton *cmdChep() const { return m_cmdChep; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    /// Copies the not-chosen list (cmdExportExcel2) and the chosen list (cmdExportExcel1).
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QToolButton *cmdExportExcel1() const { return m_cmdExportExcel1; }

protected:
    void loadForm() override;
    void unloadForm() override;

private:
    DataGrid *m_grdSPChuaDM;
    DataGrid *m_grdSPchepDM;
    QPushButton *m_cmdAddone;
    QPushButton *m_cmdAddAll;
    QPushButton *m_cmdRemoveOne;
    QPushButton *m_cmdRemoveAll;
    QPushButton *m_cmdChep;
    QPushButton *m_cmDDong;
    QToolButton *m_cmdExportExcel2;
    QToolButton *m_cmdExportExcel1;
};
