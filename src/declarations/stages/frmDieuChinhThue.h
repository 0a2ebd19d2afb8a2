#pragma once

#include "clsDieuChinhThueForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class DateInput;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "§iÒu chØnh thuÕ": one adjustment set of an import declaration, its header and its goods
/// lines in a grid of two parts (row number, code and name stay in view). Every event goes to
/// objForm.
class frmDieuChinhThue : public FormBase
{
    Q_OBJECT

public:
    explicit frmDieuChinhThue(QWidget *parent = nullptr);
    ~frmDieuChinhThue() override;

    Lazy<clsDieuChinhThueForm> objForm;

    QLineEdit *txtSoTK() const { return m_txtSoTK; }
    DateInput *txtNgayDK() const { return m_txtNgayDK; }
    QLineEdit *txtTenDVHQ() const { return m_txtTenDVHQ; }
    QLineEdit *txtMA_NT() const { return m_txtMA_NT; }
    QLineEdit *txtTYGIA_VND() const { return m_txtTYGIA_VND; }
    QLineEdit *txtLanDC() const { return m_txtLanDC; }
    QLineEdit *txtSoCT() const { return m_txtSoCT; }
    DateInput *txtNgayHL() const { return m_txtNgayHL; }
    QLineEdit *txtSNAHAN() const { return m_txtSNAHAN; }
    DataGrid *grdHangKB() const { return m_grdHangKB; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmdXoa() const { return m_cmdXoa; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;

private:
    void onGridKey(QKeyEvent *event);

    QLineEdit *m_txtSoTK;
    DateInput *m_txtNgayDK;
    QLineEdit *m_txtTenDVHQ;
    QLineEdit *m_txtMA_NT;
    QLineEdit *m_txtTYGIA_VND;
    QLineEdit *m_txtLanDC;
    QLineEdit *m_txtSoCT;
    DateInput *m_txtNgayHL;
    QLineEdit *m_txtSNAHAN;
    DataGrid *m_grdHangKB;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmdXoa;
    QPushButton *m_cmDDong;
    QToolButton *m_cmdExportExcel2;
};
