#pragma once

#include "clsSNhaNhapKhauForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QLineEdit;
class QPushButton;
class QToolButton;

/// The trading-partner catalogue ("Danh môc ®èi t¸c"), shown modally by whoever opens it: the
/// main menu, or a window that wants a partner and set objForm->Key_SelectDM first.
class frmS_NhaNhapKhau : public FormBase
{
    Q_OBJECT

public:
    explicit frmS_NhaNhapKhau(QWidget *parent = nullptr);
    ~frmS_NhaNhapKhau() override;

    Lazy<clsSNhaNhapKhauForm> objForm;

    DataGrid *grdSNhaNhapKhau() const { return m_grdSNhaNhapKhau; }
    QLineEdit *txtTen() const { return m_txtTen; }
    QPushButton *cmdFind() const { return m_cmdFind; }
    QPushButton *cmdSelect() const { return m_cmdSelect; }
    QPushButton *cmdAddnew() const { return m_cmdAddnew; }
    QPushButton *cmdXoa() const { return m_cmdXoa; }
    QPushButton *cmdGhi() const { return m_cmdGhi; }
    QPushButton *cmDDong() const { return m_cmDDong; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;

private:
    DataGrid *m_grdSNhaNhapKhau;
    QLineEdit *m_txtTen;
    QPushButton *m_cmdFind;
    QPushButton *m_cmdSelect;
    QPushButton *m_cmdAddnew;
    QPushButton *m_cmdXoa;
    QPushButton *m_cmdGhi;
    QPushButton *m_cmDDong;
    QToolButton *m_cmdExportExcel2;
};
