#pragma once

#include "TwoListSchedule.h"
#include "platform/forms/Forms.h"

/// Controller of frmBK07: the raw materials of the batch's import declarations on which tax is
/// paid (DNPLNTMAN).
class clsBK07Form : public TwoListScheduleController
{
public:
    clsBK07Form();

    void InBC07();

protected:
    TwoListScheduleWindow *window() const override;
};

/// "BK07:Danh s¸ch nguyªn phô liÖu nép thuÕ".
class frmBK07 : public TwoListScheduleWindow
{
    Q_OBJECT

public:
    explicit frmBK07(QWidget *parent = nullptr);
    ~frmBK07() override;

    Lazy<clsBK07Form> objForm;

    /// The dossier window's button: the batch's keys, then the window modally.
    static void open(qint32 batchKey, qint32 batchNumber, qint16 batchState);

protected:
    TwoListScheduleController *controller() override { return &objForm.get(); }
};
