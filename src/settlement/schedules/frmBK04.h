#pragma once

#include "TwoListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK04: the raw materials of the batch's import declarations destroyed or
/// given away (DNPLXHMAN).
class clsBK04Form : public TwoListScheduleController
{
public:
    clsBK04Form();

    void InBC04();

protected:
    TwoListScheduleWindow *window() const override;
};

/// "BK04:Danh s¸ch nguyªn phô liÖu huû, biÕu tÆng".
class frmBK04 : public TwoListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK04(QWidget *parent = nullptr);
    ~frmBK04() override;

    Lazy<clsBK04Form> objForm;

    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    TwoListScheduleController *controller() override { return &objForm.get(); }
};
