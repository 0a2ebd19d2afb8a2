#pragma once

#include "ScheduleImportWindow.h"

#include "platform/forms/Forms.h"

/// Controller of frmImportExcelToNPL: raw-material and product rows (F6) into BK03-BK08.
class clsImportExcelToNPLfrm : public ScheduleImportController
{
public:
    clsImportExcelToNPLfrm();

protected:
    ScheduleImportWindow *window() const override;
};

/// The workbook import of raw-material and product rows (F6) into BK03-BK08.
class frmImportExcelToNPL : public ScheduleImportWindow
{
    Q_OBJECT

public:
    explicit frmImportExcelToNPL(QWidget *parent = nullptr);
    ~frmImportExcelToNPL() override;

    Lazy<clsImportExcelToNPLfrm> objForm;

protected:
    ScheduleImportController *controller() override { return &objForm.get(); }
};
