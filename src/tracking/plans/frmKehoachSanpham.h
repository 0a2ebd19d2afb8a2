#pragma once

#include "PlanWindows.h"
#include "clsKehoachSanphamForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class DataGrid;
class DateInput;
class QPushButton;

/// The product plan list ("Danh s¸ch kÕ ho¹ch SX"); every event goes to objForm.
class frmKehoachSanpham : public FormBase
{
    Q_OBJECT

public:
    explicit frmKehoachSanpham(QWidget *parent = nullptr);
    /// The window of that kind of plan.
    frmKehoachSanpham(const PlanKind &kind, QWidget *parent);
    ~frmKehoachSanpham() override;

    PlanController<clsKehoachSanphamForm> objForm;

    DateInput *txtNGAY_AD() const { return m_from; }
    DateInput *txtNGAY_HH() const { return m_to; }
    ComboList *cmbSO_KH() const { return m_numbers; }
    /// The start year of the plans listed; the monthly list only.
    ComboList *cmbNam() const { return m_year; }
    DataGrid *grdData() const { return m_grid; }
    QPushButton *cmdLoc() const { return m_filter; }
    QPushButton *cmdAdd() const { return m_add; }
    QPushButton *cmbDetail() const { return m_detail; }
    QPushButton *cmdDong() const { return m_close; }

protected:
    void loadForm() override;
    void activateForm() override;
    void unloadForm() override;

private:
    DateInput *m_from;
    DateInput *m_to;
    ComboList *m_numbers;
    ComboList *m_year = nullptr;
    DataGrid *m_grid;
    QPushButton *m_filter;
    QPushButton *m_add;
    QPushButton *m_detail;
    QPushButton *m_close;
};
