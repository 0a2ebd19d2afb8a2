#pragma once

#include "clsQuaTrinhDCForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class DateInput;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "Qu¸ tr×nh ®iÒu chØnh thuÕ": the adjustment sets of one import declaration. Every event goes
/// to objForm.
class frmQuaTrinhDC : public FormBase
{
    Q_OBJECT

public:
    /// The import declaration window's adjustment button and the main menu's adjustment chooser lead
    /// here (the stages' install()).
    static void installLinks();

    explicit frmQuaTrinhDC(QWidget *parent = nullptr);
    ~frmQuaTrinhDC() override;

    Lazy<clsQuaTrinhDCForm> objForm;

    /// Shows the history of the declaration modally (the declaration windows' button, the
    /// declaration chooser): `direction` "N", `origin` "TK" or "CHONTK".
    static void open(qint32 key, const QString &direction, const QString &origin);

    QLineEdit *txtTenDVHQ() const { return m_txtTenDVHQ; }
    QLineEdit *txtSoTK() const { return m_txtSoTK; }
    DateInput *txtNgayDK() const { return m_txtNgayDK; }
    DataGrid *grdDC() const { return m_grdDC; }
    QPushButton *cmdThemDCmoi() const { return m_cmdThemDCmoi; }
    QPushButton *cmdSuaDC() const { return m_cmdSuaDC; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;

private:
    QLineEdit *m_txtTenDVHQ;
    QLineEdit *m_txtSoTK;
    DateInput *m_txtNgayDK;
    DataGrid *m_grdDC;
    QPushButton *m_cmdThemDCmoi;
    QPushButton *m_cmdSuaDC;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
};
