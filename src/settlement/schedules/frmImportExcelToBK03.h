#pragma once

#include "ScheduleImportWindow.h"

#include "platform/forms/Forms.h"

/// Controller of frmImportExcelToBK03: raw-material rows by declaration (F7) into BK03, BK04 and BK07.
class clsImportExcelToBK03frm : public ScheduleImportController
{
public:
    clsImportExcelToBK03frm();

protected:
    ScheduleImportWindow *window() const override;
};

/// The workbook import of raw-material rows by declaration (F7) into BK03, BK04 and BK07.
class frmImportExcelToBK03 : public ScheduleImportWindow
{
    Q_OBJECT

public:
    explicit frmImportExcelToBK03(QWidget *parent = nullptr);
    ~frmImportExcelToBK03() override;

    Lazy<clsImportExcelToBK03frm> objForm;

protected:
    ScheduleImportController *controller() override { return &objForm.get(); }
};
