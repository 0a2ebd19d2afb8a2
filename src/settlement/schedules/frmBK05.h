#pragma once

#include "LinkedListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK05: the imported raw materials that were re-exported (DNPLTXMAN).
class clsBk05Form : public LinkedListScheduleController
{
public:
    clsBk05Form();

    /// "-> Excel": the batch's stored rows into a new workbook.
    void KhaiBaoByExcel();
    /// "&In": the batch's stored rows into the schedule's template.
    void InBC05();

protected:
    LinkedListScheduleWindow *window() const override;
};

/// "BK05:B¶ng kª chi tiÕt l­îng NPL t¸i xuÊt".
class frmBK05 : public LinkedListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK05(QWidget *parent = nullptr);
    ~frmBK05() override;

    Lazy<clsBk05Form> objForm;

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    LinkedListScheduleController *controller() override { return &objForm.get(); }
};
