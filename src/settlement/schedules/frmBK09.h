#pragma once

#include "ScheduleWindow.h"
#include "TwoListSchedule.h"

class frmBK09;
class DateInput;
class NumberInput;
class QLineEdit;

/// Controller of frmBK09: the taxes paid per import declaration and raw material of the batch
/// (DCHITIETNT), with its two automatic fillings.
class clsBK09Form : public ScheduleControllerOf<frmBK09, TwoListScheduleController>
{
public:
    clsBK09Form();

    /// "All tax paid for the declaration": the current declaration's rows become the goods codes
    /// of its latest adjustment set, paid in full on the date in txtNgay_NT, and are saved.
    void LoadAllAuto();
    /// "Carry over from the previous batch": an empty schedule takes the previous batch's rows of
    /// the declarations also in this batch's BK01.
    void GetAuToNT();
    void InBK09A();
    void InBK09();

protected:
    void materialsLoaded() override;

private:
    void showTotal(double total);
};

/// "BK9:B¶ng kª chi tiÕt sè tiÒn thuÕ ®· nép thanh lý".
class frmBK09 : public ScheduleForm<frmBK09, clsBK09Form, TwoListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK09(QWidget *parent = nullptr);

    QLineEdit *txtToKhai() const { return m_txtToKhai; }
    DateInput *txtNgay_NT() const { return m_txtNgayNT; }
    NumberInput *txtTongTienThue() const { return m_txtTong; }
    QPushButton *cmdNopHT() const { return m_cmdNopHT; }
    QPushButton *cmdGetAuTo() const { return m_cmdGetAuTo; }
    QPushButton *cmdINTK() const { return m_cmdINTK; }

private:
    QLineEdit *m_txtToKhai;
    DateInput *m_txtNgayNT;
    NumberInput *m_txtTong;
    QPushButton *m_cmdNopHT;
    QPushButton *m_cmdGetAuTo;
    QPushButton *m_cmdINTK;
};
