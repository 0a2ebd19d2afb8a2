#pragma once

#include "clsChonSPChepDMForm.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class ComboList;
class QPushButton;

/// "Chän m· s¶n phÈm ®Ó chÐp ®Þnh møc": picks the product whose norm the norms window's product
/// takes over; shown modally by the norms window.
class frmChonSPChepDM : public FormBase
{
    Q_OBJECT

public:
    explicit frmChonSPChepDM(QWidget *parent = nullptr);
    ~frmChonSPChepDM() override;

    Lazy<clsChonSPChepDMForm> objForm;

    ComboList *cboSPList() const { return m_products; }
    QPushButton *cmdChon() const { return m_choose; }
    QPushButton *cmdBoQua() const { return m_cancel; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    ComboList *m_products;
    QPushButton *m_choose;
    QPushButton *m_cancel;
};
