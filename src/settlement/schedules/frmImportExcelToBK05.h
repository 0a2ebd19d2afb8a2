#pragma once

#include "ScheduleImportWindow.h"

#include "platform/forms/Forms.h"

/// Controller of frmImportExcelToBK05: re-export rows (F7) into BK05 and BK08.
class clsImportExcelToBK05frm : public ScheduleImportController
{
public:
    clsImportExcelToBK05frm();

protected:
    ScheduleImportWindow *window() const override;
};

/// The workbook import of re-export rows (F7) into BK05 and BK08.
class frmImportExcelToBK05 : public ScheduleImportWindow
{
    Q_OBJECT

public:
    explicit frmImportExcelToBK05(QWidget *parent = nullptr);
    ~frmImportExcelToBK05() override;

    Lazy<clsImportExcelToBK05frm> objForm;

protected:
    ScheduleImportController *controller() override { return &objForm.get(); }
};
