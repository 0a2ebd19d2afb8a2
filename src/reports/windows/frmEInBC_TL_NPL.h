#pragma once

#include "clsEInBC_TL_NPLForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

#include <QString>

class DataGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "In báo cáo thanh lý": the print parts of one paged settlement report of a batch, from which
/// the clerk writes the current part or the whole report. An opener sets the four keys and
/// shows the window modally (install()). Every event goes to objForm.
class frmEInBC_TL_NPL : public FormBase
{
    Q_OBJECT

public:
    explicit frmEInBC_TL_NPL(QWidget *parent = nullptr);
    ~frmEInBC_TL_NPL() override;

    /// Registers the window and makes it the paged reports' window, with the openers as the
    /// dossier's hooks.
    static void install();

    Lazy<clsEInBC_TL_NPLForm> objForm;

    /// Set by the opener before each showing.
    qint32 Key_LAN_TL = 0;
    QString Key_MA_BC;
    QString Key_From; // "TK": the parts are ranges of import declarations
    QString Key_TEN_BC;

    QLabel *LblLAN_TL() const { return m_LblLAN_TL; }
    QLabel *LblLOAI_BC() const { return m_LblLOAI_BC; }
    DataGrid *grdLAN_IN() const { return m_grdLAN_IN; }
    QLineEdit *txtSO_TRANG_IN() const { return m_txtSO_TRANG_IN; }
    QLineEdit *txtTONG_TRANG() const { return m_txtTONG_TRANG; }
    QPushButton *cmdSetTRANG_IN() const { return m_cmdSetTRANG_IN; }
    QPushButton *cmdINCUR() const { return m_cmdINCUR; }
    QPushButton *cmdINALL() const { return m_cmdINALL; }
    QCheckBox *chkKhongInLuongAm() const { return m_chkKhongInLuongAm; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    bool queryUnload() override;

private:
    QLabel *m_LblLAN_TL;
    QLabel *m_LblLOAI_BC;
    DataGrid *m_grdLAN_IN;
    QLineEdit *m_txtSO_TRANG_IN;
    QLineEdit *m_txtTONG_TRANG;
    QPushButton *m_cmdSetTRANG_IN;
    QPushButton *m_cmdINCUR;
    QPushButton *m_cmdINALL;
    QCheckBox *m_chkKhongInLuongAm;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
    QFrame *m_Frame1;
};
