#pragma once

#include "PlanWindows.h"
#include "clsKehoachSanphamDetailForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class DataGrid;
class DateInput;
class QLineEdit;
class QPushButton;

/// The product plan editor ("CËp nhËt kÕ ho¹ch s¶n xuÊt"); every event goes to objForm.
class frmKehoachSanphamDetail : public FormBase
{
    Q_OBJECT

public:
    explicit frmKehoachSanphamDetail(QWidget *parent = nullptr);
    /// The window of that kind of plan.
    frmKehoachSanphamDetail(const PlanKind &kind, QWidget *parent);
    ~frmKehoachSanphamDetail() override;

    PlanController<clsKehoachSanphamDetailForm> objForm;

    QLineEdit *txtSO_KH() const { return m_number; }
    DateInput *txtNGAY_AD() const { return m_from; }
    DateInput *txtNGAY_HH() const { return m_to; }
    DateInput *txtNGAY_DK() const { return m_registered; }
    QLineEdit *txtNGUOI_DK() const { return m_by; }
    QLineEdit *txtGHI_CHU() const { return m_note; }
    DataGrid *grdData() const { return m_grid; }
    QPushButton *cmdKHNPL() const { return m_materials; }
    QPushButton *cmdDelete() const { return m_delete; }
    QPushButton *cmdIN() const { return m_print; }
    QPushButton *cmdAdd() const { return m_add; }
    QPushButton *cmdSave() const { return m_save; }
    QPushButton *cmdDong() const { return m_close; }

    /// The product codes of the code column (code, name; TCVN3) and the units (code, name).
    void setProducts(const QList<std::pair<QString, QString>> &products);
    void setUnits(const QList<std::pair<QString, QString>> &units);

protected:
    void loadForm() override;
    void activateForm() override;
    bool queryUnload() override;
    void keyDown(QKeyEvent *event) override;

private:
    const PlanKind &m_planKind;
    QLineEdit *m_number;
    DateInput *m_from;
    DateInput *m_to;
    DateInput *m_registered;
    QLineEdit *m_by;
    QLineEdit *m_note;
    DataGrid *m_grid;
    QPushButton *m_materials;
    QPushButton *m_delete;
    QPushButton *m_print;
    QPushButton *m_add;
    QPushButton *m_save;
    QPushButton *m_close;
};
