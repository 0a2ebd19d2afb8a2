#pragma once

#include "ScheduleImportWindow.h"

#include "platform/forms/Forms.h"

/// Controller of frmImportExcelToBK09: the taxes paid (F6) on the current declaration into BK09.
class clsImportExcelToBK09frm : public ScheduleImportController
{
public:
    clsImportExcelToBK09frm();

protected:
    ScheduleImportWindow *window() const override;
};

/// The workbook import of the taxes paid (F6) on the current declaration into BK09.
class frmImportExcelToBK09 : public ScheduleImportWindow
{
    Q_OBJECT

public:
    explicit frmImportExcelToBK09(QWidget *parent = nullptr);
    ~frmImportExcelToBK09() override;

    Lazy<clsImportExcelToBK09frm> objForm;

protected:
    ScheduleImportController *controller() override { return &objForm.get(); }
};
