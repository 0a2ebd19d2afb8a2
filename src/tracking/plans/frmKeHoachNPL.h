#pragma once

#include "PlanWindows.h"
#include "clsKeHoachNPLForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class DataGrid;
class DateInput;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;

/// The raw-material plan ("KÕ ho¹ch nguyªn phô liÖu"); every event goes to objForm.
class frmKeHoachNPL : public FormBase
{
    Q_OBJECT

public:
    explicit frmKeHoachNPL(QWidget *parent = nullptr);
    /// The window of that kind of plan.
    frmKeHoachNPL(const PlanKind &kind, QWidget *parent);
    ~frmKeHoachNPL() override;

    PlanController<clsKeHoachNPLForm> objForm;

    QLineEdit *txtSo_KH() const { return m_number; }
    QLineEdit *txtNgay_DK() const { return m_registered; }
    QLineEdit *txtNGUOI_DK() const { return m_by; }
    QLineEdit *txtTu_ngay() const { return m_from; }
    QLineEdit *txtDen_ngay() const { return m_to; }
    QLineEdit *txtGhi_chu() const { return m_note; }
    ComboList *cmbSO_KH() const { return m_plans; }
    /// The year box of a kind that chooses its plans by year; null otherwise.
    ComboList *cmbNam() const { return m_year; }
    DateInput *txtNGAY_AD() const { return m_chooseFrom; }
    DateInput *txtNGAY_HH() const { return m_chooseTo; }
    QPushButton *cmbTinh() const { return m_compute; }
    QPushButton *cmdLoc() const { return m_filter; }
    QPushButton *cmdSave() const { return m_save; }
    QPushButton *cmdInEXCEL() const { return m_print; }
    QPushButton *cmdDong() const { return m_close; }
    QTabWidget *SSTab1() const { return m_tabs; }
    DataGrid *grdData() const { return m_grid; }
    DataGrid *grdDataNam() const { return m_products; }

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void unloadForm() override;

private:
    void print();
    /// Enter or Right on column `from` goes on to the scrolling part's first column; Left there
    /// comes back to the fixed part's last one.
    void crossSplit(DataGrid *grid, int from, QKeyEvent *event);

    QLineEdit *m_number;
    QLineEdit *m_registered;
    QLineEdit *m_by;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_note;
    ComboList *m_plans;
    ComboList *m_year = nullptr;
    DateInput *m_chooseFrom;
    DateInput *m_chooseTo;
    QPushButton *m_compute;
    QPushButton *m_filter;
    QPushButton *m_save;
    QPushButton *m_print;
    QPushButton *m_close;
    QTabWidget *m_tabs;
    DataGrid *m_grid;
    DataGrid *m_products;
};
