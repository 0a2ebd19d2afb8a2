#pragma once

#include "LinkedListSchedule.h"
#include "ScheduleWindow.h"

class frmBK06;
class QPushButton;

/// Controller of frmBK06: the raw materials of business imports used in the products of the
/// batch's production exports (DNPLSDMAN).
class clsBK06Form : public ScheduleControllerOf<frmBK06, LinkedListScheduleController>
{
public:
    clsBK06Form();

    /// "-> Excel": the batch's stored rows into a new workbook.
    void KhaiBaoByExcel();
    /// "&In DM NPL" and "&In NPL Sö dông": the batch's stored rows into the two templates.
    void InBC06_A();
    void InBC06_B();
};

/// "BK06:B¶ng kª chi tiÕt l­îng NPL thuéc TK nhËp KD sö dông cho tê khai XSXXK thanh lý".
class frmBK06 : public ScheduleForm<frmBK06, clsBK06Form, LinkedListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK06(QWidget *parent = nullptr);

    QPushButton *cmdIN2() const { return m_cmdIN2; }

private:
    QPushButton *m_cmdIN2;
};
