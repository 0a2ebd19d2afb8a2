#pragma once

#include "platform/forms/FormBase.h"

class DateInput;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

/// "In c«ng v¨n cña tê khai nhËp": the official letters of one import declaration, shown
/// modally over its window. The export contract number and the expected import date are loaded
/// at every showing; the letter buttons print with Key_DTOKHAIMDID.
class frmInCVTKNhap : public FormBase
{
    Q_OBJECT

public:
    explicit frmInCVTKNhap(QWidget *parent = nullptr);
    ~frmInCVTKNhap() override;

    qint32 Key_DTOKHAIMDID = 0;

    QGroupBox *Frame1() const { return m_frame; }
    QLabel *Label1() const { return m_label1; }
    QLineEdit *txtSoHDXK() const { return m_txtSoHDXK; }
    QLabel *Label2() const { return m_label2; }
    DateInput *txtNGAYDKNHAP() const { return m_txtNGAYDKNHAP; }
    QTabWidget *SSTab1() const { return m_tabs; }
    QPushButton *cmdincvxnk() const { return m_cmdincvxnk; }
    QPushButton *cmdinKTH() const { return m_cmdinKTH; }
    QPushButton *cmdinCCK() const { return m_cmdinCCK; }
    QPushButton *cmdNPL() const { return m_cmdNPL; }
    QPushButton *cmdinCK() const { return m_cmdinCK; }
    QPushButton *cmdCVCK_QX() const { return m_cmdCVCK_QX; }
    QPushButton *cmDDong() const { return m_cmDDong; }

    /// The customer's short name in the caption of cmdCVCK_QX: the machine-wide setting
    /// "CustomerShortName" of the program key's section "Letters" (TCVN3), empty when absent.
    static QString customerShortName();

protected:
    void loadForm() override;

private:
    QGroupBox *m_frame;
    QLabel *m_label1;
    QLineEdit *m_txtSoHDXK;
    QLabel *m_label2;
    DateInput *m_txtNGAYDKNHAP;
    QTabWidget *m_tabs;
    QPushButton *m_cmdincvxnk;
    QPushButton *m_cmdinKTH;
    QPushButton *m_cmdinCCK;
    QPushButton *m_cmdNPL;
    QPushButton *m_cmdinCK;
    QPushButton *m_cmdCVCK_QX;
    QPushButton *m_cmDDong;
};
