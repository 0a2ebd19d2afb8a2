#pragma once

#include "clsBK02_Autoform.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"

class QLabel;
class QPushButton;

/// "Th«ng b¸o": the automatic filling of BK02, shown modally over the BK02 window.
class frmBK02_Auto : public FormBase
{
    Q_OBJECT

public:
    explicit frmBK02_Auto(QWidget *parent = nullptr);
    ~frmBK02_Auto() override;

    Lazy<clsBK02_Autoform> objForm;

    /// lblSLTKX's caption as designed, before a proposal's date span is added.
    static QString designedCountCaption();

    QLabel *lblLanTL() const { return m_batch; }
    QLabel *lblSLTKX() const { return m_countCaption; }
    QLabel *lblSoTKX() const { return m_exports; }
    QPushButton *cmdYes() const { return m_yes; }
    QPushButton *cmdNo() const { return m_no; }

protected:
    void loadForm() override;
    void activateForm() override;

private:
    QLabel *m_batch;
    QLabel *m_countCaption;
    QLabel *m_exports;
    QPushButton *m_yes;
    QPushButton *m_no;
};
