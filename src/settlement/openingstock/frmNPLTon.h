#pragma once

#include "clsNPLTonForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

/// The opening-stock window, a child window of the main window: the list of opening-stock
/// declarations with its quick search and ticks, and the buttons of the templates, the imports
/// and the deletion.
class frmNPLTon : public FormBase
{
    Q_OBJECT

public:
    explicit frmNPLTon(QWidget *parent = nullptr);
    ~frmNPLTon() override;

    Lazy<clsNPLTonForm> objForm;

    DataGrid *grdData() const { return m_grdData; }
    QLineEdit *txtMA_NPL() const { return m_txtMA_NPL; }
    QCheckBox *chkAll() const { return m_chkAll; }
    QPushButton *cmdDetail() const { return m_cmdDetail; }
    QPushButton *cmdDelete() const { return m_cmdDelete; }
    QPushButton *cmdExcel() const { return m_cmdExcel; }
    QPushButton *cmdChonFile() const { return m_cmdChonFile; }
    QPushButton *cmdExcel2() const { return m_cmdExcel2; }
    QPushButton *cmdChonFile2() const { return m_cmdChonFile2; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    DataGrid *m_grdData;
    QLineEdit *m_txtMA_NPL;
    QCheckBox *m_chkAll;
    QPushButton *m_cmdDetail;
    QPushButton *m_cmdDelete;
    QPushButton *m_cmdExcel;
    QPushButton *m_cmdChonFile;
    QPushButton *m_cmdExcel2;
    QPushButton *m_cmdChonFile2;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmdDong;
};
