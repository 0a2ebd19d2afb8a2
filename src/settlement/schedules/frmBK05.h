#pragma once

#include "LinkedListSchedule.h"
#include "ScheduleWindow.h"

class frmBK05;

/// Controller of frmBK05: the imported raw materials that were re-exported (DNPLTXMAN).
class clsBk05Form : public ScheduleControllerOf<frmBK05, LinkedListScheduleController>
{
public:
    clsBk05Form();

    /// "-> Excel": the batch's stored rows into a new workbook.
    void KhaiBaoByExcel();
    /// "&In": the batch's stored rows into the schedule's template.
    void InBC05();
};

/// "BK05:B¶ng kª chi tiÕt l­îng NPL t¸i xuÊt".
class frmBK05 : public ScheduleForm<frmBK05, clsBk05Form, LinkedListScheduleWindow>
{
    Q_OBJECT

public:
    explicit frmBK05(QWidget *parent = nullptr);
};
