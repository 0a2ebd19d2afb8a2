#pragma once

#include "platform/forms/FormBase.h"

class QPushButton;
class QRadioButton;

/// "Thay ®æi tr¹ng th¸i b»ng tay": the state of the open list set by hand (modal).
class frmChangeStatusCT : public FormBase
{
    Q_OBJECT

public:
    explicit frmChangeStatusCT(QWidget *parent = nullptr);
    ~frmChangeStatusCT() override;

    /// The list table of the open list ("KBNPL", "KBSP" or "KBDM") and its state.
    QString Key_CT;
    qint16 Key_TrangThai = 0;

    QRadioButton *optChuaKB() const { return m_options[0]; }
    QRadioButton *optDaKB() const { return m_options[1]; }
    QRadioButton *optDaDuyet() const { return m_options[2]; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void loadForm() override;

private:
    void accept();

    QRadioButton *m_options[3];
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
