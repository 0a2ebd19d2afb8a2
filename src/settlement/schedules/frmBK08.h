#pragma once

#include "LinkedListSchedule.h"
#include "ScheduleWindow.h"

class frmBK08;

/// Controller of frmBK08: the imported raw materials exported on processing-contract export
/// declarations (DNPLXGC).
class clsBK08Form : public ScheduleControllerOf<frmBK08, LinkedListScheduleController>
{
public:
    clsBK08Form();

    /// "-> Excel": the batch's stored rows into a new workbook.
    void KhaiBaoByExcel();
    /// "&In": the batch's stored rows into the schedule's template.
    void InBC08();
};

/// "BK08:B¶ng kª chi tiÕt l­îng NPL xuÊt theo lo¹i h×nh Gia c«ng".
class frmBK08 : public ScheduleForm<frmBK08, clsBK08Form, LinkedListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK08(QWidget *parent = nullptr);
};
