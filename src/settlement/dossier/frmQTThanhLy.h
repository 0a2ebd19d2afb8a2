#pragma once

#include "clsQTThanhLyForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class DataGrid;
class QLineEdit;
class QPushButton;
class QToolButton;

/// "Qu¸ tr×nh thanh lý": the settlement dossiers of the enterprise at the office, from which one
/// opens in the dossier window. Every event goes to objForm.
class frmQTThanhLy : public FormBase
{
    Q_OBJECT

public:
    explicit frmQTThanhLy(QWidget *parent = nullptr);
    ~frmQTThanhLy() override;

    Lazy<clsQTThanhLyForm> objForm;

    QLineEdit *txtMa_HQ() const { return m_txtMa_HQ; }
    QLineEdit *txtTenDVHQ() const { return m_txtTenDVHQ; }
    ComboList *cboTrangThaiTL() const { return m_cboTrangThaiTL; }
    DataGrid *grdQTTL() const { return m_grdQTTL; }
    QToolButton *cmdExportExcel2() const { return m_cmdExportExcel2; }
    QPushButton *cmdChiTiet() const { return m_cmdChiTiet; }
    QPushButton *cmDDong() const { return m_cmDDong; }

protected:
    void loadForm() override;
    void activateForm() override;
    void keyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_txtMa_HQ = nullptr;
    QLineEdit *m_txtTenDVHQ = nullptr;
    ComboList *m_cboTrangThaiTL = nullptr;
    DataGrid *m_grdQTTL = nullptr;
    QToolButton *m_cmdExportExcel2 = nullptr;
    QPushButton *m_cmdChiTiet = nullptr;
    QPushButton *m_cmDDong = nullptr;
};
