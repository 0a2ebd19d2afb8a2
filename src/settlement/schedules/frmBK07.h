#pragma once

#include "ScheduleWindow.h"
#include "TwoListSchedule.h"

class frmBK07;

/// Controller of frmBK07: the raw materials of the batch's import declarations on which tax is
/// paid (DNPLNTMAN).
class clsBK07Form : public ScheduleControllerOf<frmBK07, TwoListScheduleController>
{
public:
    clsBK07Form();

    void InBC07();
};

/// "BK07:Danh s¸ch nguyªn phô liÖu nép thuÕ".
class frmBK07 : public ScheduleForm<frmBK07, clsBK07Form, TwoListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK07(QWidget *parent = nullptr);
};
