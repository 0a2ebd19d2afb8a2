#pragma once

#include "clsNPLTonTLForm.h"
#include "platform/forms/FormBase.h"

#include <memory>

class DataGrid;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "Nguyªn phô liÖu tån sau thanh lý": the raw-material stock the latest batch leaves.
class frmNPLTonTL : public FormBase
{
    Q_OBJECT

public:
    explicit frmNPLTonTL(QWidget *parent = nullptr);
    ~frmNPLTonTL() override;

    clsNPLTonTLForm &objForm() { return *m_controller; }

    QLineEdit *txtLanTL() const { return m_txtLanTL; }
    DataGrid *grdNPLTon() const { return m_grdNPLTon; }
    QPushButton *cmdIn() const { return m_cmdIn; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmdDong() const { return m_cmdDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;

private:
    std::unique_ptr<clsNPLTonTLForm> m_controller;
    QLineEdit *m_txtLanTL;
    DataGrid *m_grdNPLTon;
    QPushButton *m_cmdIn;
    QToolButton *m_cmdExportExcel2;
    QPushButton *m_cmdDong;
};
