#pragma once

#include "ScheduleWindow.h"
#include "TwoListSchedule.h"

class frmBK04;

/// Controller of frmBK04: the raw materials of the batch's import declarations destroyed or
/// given away (DNPLXHMAN).
class clsBK04Form : public ScheduleControllerOf<frmBK04, TwoListScheduleController>
{
public:
    clsBK04Form();

    void InBC04();
};

/// "BK04:Danh s¸ch nguyªn phô liÖu huû, biÕu tÆng".
class frmBK04 : public ScheduleForm<frmBK04, clsBK04Form, TwoListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK04(QWidget *parent = nullptr);
};
