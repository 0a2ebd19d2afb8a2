#pragma once

#include "clsBK01_Autoform.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class QLabel;
class QPushButton;

/// "Th«ng b¸o": the automatic filling of BK01, shown modally over the BK01 window.
class frmBK01_Auto : public FormBase
{
    Q_OBJECT

public:
    explicit frmBK01_Auto(QWidget *parent = nullptr);
    ~frmBK01_Auto() override;

    Lazy<clsBK01_Autoform> objForm;

    QLabel *lblLanTL() const { return m_batch; }
    QLabel *lblSoTKX() const { return m_exports; }
    QLabel *lblTKN() const { return m_neverSettled; }
    QLabel *lblTKNTon() const { return m_withStock; }
    QPushButton *cmdYes() const { return m_yes; }
    QPushButton *cmdNo() const { return m_no; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    QLabel *m_batch;
    QLabel *m_exports;
    QLabel *m_neverSettled;
    QLabel *m_withStock;
    QPushButton *m_yes;
    QPushButton *m_no;
};
