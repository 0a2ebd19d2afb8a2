#pragma once

#include "DeadlineKinds.h"
#include "clsTheoDoiTKForm.h"
#include "platform/forms/FormBase.h"

#include <memory>

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

/// A deadline window: two tabs, the declarations nearing their settlement deadline and those in
/// a chosen settlement state. frmTheoDoiTKN and frmTheoDoiTKX are its two kinds.
class frmTheoDoiTK : public FormBase
{
    Q_OBJECT

public:
    explicit frmTheoDoiTK(DeadlineDirection direction, QWidget *parent = nullptr);
    ~frmTheoDoiTK() override;

    clsTheoDoiTKForm &objForm() { return *m_controller; }

    QTabWidget *SSTab() const { return m_SSTab; }
    QLineEdit *txtSoNgay() const { return m_txtSoNgay; }
    QPushButton *cmdLoc() const { return m_cmdLoc; }
    QPushButton *In() const { return m_In; }
    QLabel *lbTongSo1() const { return m_lbTongSo1; }
    DataGrid *grdToKhai() const { return m_grdToKhai; }
    QComboBox *cboTrangThai() const { return m_cboTrangThai; }
    QPushButton *cmdINTKTT() const { return m_cmdINTKTT; }
    QLabel *lbTongSo2() const { return m_lbTongSo2; }
    DataGrid *grdToKhaiTT() const { return m_grdToKhaiTT; }
    /// Only the import window has it.
    QPushButton *cmdTKNT() const { return m_cmdTKNT; }
    QPushButton *cmdDong() const { return m_cmdDong; }
    QToolButton *cmdExportExcel1() const { return m_cmdExportExcel1; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    std::unique_ptr<clsTheoDoiTKForm> m_controller;
    QTabWidget *m_SSTab;
    QLineEdit *m_txtSoNgay;
    QPushButton *m_cmdLoc;
    QPushButton *m_In;
    QLabel *m_lbTongSo1;
    DataGrid *m_grdToKhai;
    QComboBox *m_cboTrangThai;
    QPushButton *m_cmdINTKTT;
    QLabel *m_lbTongSo2;
    DataGrid *m_grdToKhaiTT;
    QPushButton *m_cmdTKNT = nullptr;
    QPushButton *m_cmdDong;
    QToolButton *m_cmdExportExcel1;
    QToolButton *m_cmdExportExcel2;
};

/// "Theo dâi tê khai nhËp".
class frmTheoDoiTKN : public frmTheoDoiTK
{
    Q_OBJECT

public:
    explicit frmTheoDoiTKN(QWidget *parent = nullptr)
        : frmTheoDoiTK(DeadlineDirection::Import, parent)
    {}
};

/// "Theo dâi tê khai xuÊt".
class frmTheoDoiTKX : public frmTheoDoiTK
{
    Q_OBJECT

public:
    explicit frmTheoDoiTKX(QWidget *parent = nullptr)
        : frmTheoDoiTK(DeadlineDirection::Export, parent)
    {}
};
