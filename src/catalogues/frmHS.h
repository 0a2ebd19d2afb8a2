#pragma once

#include "TariffLookup.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

/// The import tariff ("BiÓu thuÕ nhËp khÈu "), a child window of the main window: chapters,
/// groups and tariff lines with their rates, and a search by HS code and description.
class frmHS : public FormBase
{
    Q_OBJECT

public:
    explicit frmHS(QWidget *parent = nullptr);
    ~frmHS() override;

    Lazy<TariffLookup> objForm;

    QTabWidget *SSTab1() const { return m_SSTab1; }
    DataGrid *grdChuongList() const { return m_grdChuongList; }
    DataGrid *grdNhomList() const { return m_grdNhomList; }
    DataGrid *grdMatHangList() const { return m_grdMatHangList; }
    QLineEdit *txtMaHS() const { return m_txtMaHS; }
    QLineEdit *txtTenHang() const { return m_txtTenHang; }
    QPushButton *cmdTim() const { return m_cmdTim; }
    QPlainTextEdit *txtChuongDetail() const { return m_txtChuongDetail; }
    QPlainTextEdit *txtMoTa() const { return m_txtMoTa; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    QTabWidget *m_SSTab1;
    DataGrid *m_grdChuongList;
    DataGrid *m_grdNhomList;
    DataGrid *m_grdMatHangList;
    QLineEdit *m_txtMaHS;
    QLineEdit *m_txtTenHang;
    QPushButton *m_cmdTim;
    QPlainTextEdit *m_txtChuongDetail;
    QPlainTextEdit *m_txtMoTa;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmDDong;
    bool m_created = true;
};
