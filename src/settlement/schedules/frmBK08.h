#pragma once

#include "LinkedListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK08: the imported raw materials exported on processing-contract export
/// declarations (DNPLXGC).
class clsBK08Form : public LinkedListScheduleController
{
public:
    clsBK08Form();

    /// "-> Excel": the batch's stored rows into a new workbook.
    void KhaiBaoByExcel();
    /// "&In": the batch's stored rows into the schedule's template.
    void InBC08();

protected:
    LinkedListScheduleWindow *window() const override;
};

/// "BK08:B¶ng kª chi tiÕt l­îng NPL xuÊt theo lo¹i h×nh Gia c«ng".
class frmBK08 : public LinkedListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK08(QWidget *parent = nullptr);
    ~frmBK08() override;

    Lazy<clsBK08Form> objForm;

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    LinkedListScheduleController *controller() override { return &objForm.get(); }
};
