#pragma once

#include "clsSPXuatKhauINForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class DataGrid;
class DateInput;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

/// The product list for norm printing ("In định mức"), a child window of the main window: the
/// filters, the list with its marks, and the prints of the marked products.
class frmSPXuatKhauIN : public FormBase
{
    Q_OBJECT

public:
    explicit frmSPXuatKhauIN(QWidget *parent = nullptr);
    ~frmSPXuatKhauIN() override;

    Lazy<clsSPXuatKhauINForm> objForm;

    ComboList *cboTrangThaiDM() const { return m_cboTrangThaiDM; }
    QLineEdit *txtMA_SP1() const { return m_txtMA_SP1; }
    QLineEdit *txtTEN_SP1() const { return m_txtTEN_SP1; }
    QLineEdit *txtSoTN_DM() const { return m_txtSoTN_DM; }
    DateInput *txtDateFrom() const { return m_txtDateFrom; }
    DateInput *txtDateTo() const { return m_txtDateTo; }
    QPushButton *cmdTim1() const { return m_cmdTim1; }
    QCheckBox *chkAll() const { return m_chkAll; }
    DataGrid *grdSPSDList() const { return m_grdSPSDList; }
    QToolButton *command1() const { return m_command1; }
    QPushButton *cmdIn79() const { return m_cmdIn79; }
    QPushButton *cmdIn222() const { return m_cmdIn222; }
    QPushButton *cmdInDN() const { return m_cmdInDN; }
    QPushButton *cmdInExcel1() const { return m_cmdInExcel1; }
    QPushButton *cmdInExcel2() const { return m_cmdInExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;

private:
    void reload();

    ComboList *m_cboTrangThaiDM;
    QLineEdit *m_txtMA_SP1;
    QLineEdit *m_txtTEN_SP1;
    QLineEdit *m_txtSoTN_DM;
    DateInput *m_txtDateFrom;
    DateInput *m_txtDateTo;
    QPushButton *m_cmdTim1;
    QCheckBox *m_chkAll;
    DataGrid *m_grdSPSDList;
    QToolButton *m_command1;
    QPushButton *m_cmdIn79;
    QPushButton *m_cmdIn222;
    QPushButton *m_cmdInDN;
    QPushButton *m_cmdInExcel1;
    QPushButton *m_cmdInExcel2;
    QPushButton *m_cmDDong;
};
