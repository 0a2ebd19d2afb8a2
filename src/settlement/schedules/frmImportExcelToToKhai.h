#pragma once

#include "ScheduleImportWindow.h"

#include "platform/forms/Forms.h"

/// Controller of frmImportExcelToToKhai: declaration rows (F6) into the declaration lists of BK01-BK09.
class clsImportExcelToTokhaifrm : public ScheduleImportController
{
public:
    clsImportExcelToTokhaifrm();

protected:
    ScheduleImportWindow *window() const override;
};

/// The workbook import of declaration rows (F6) into the declaration lists of BK01-BK09.
class frmImportExcelToToKhai : public ScheduleImportWindow
{
    Q_OBJECT

public:
    explicit frmImportExcelToToKhai(QWidget *parent = nullptr);
    ~frmImportExcelToToKhai() override;

    Lazy<clsImportExcelToTokhaifrm> objForm;

protected:
    ScheduleImportController *controller() override { return &objForm.get(); }
};
