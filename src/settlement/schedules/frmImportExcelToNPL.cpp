#include "frmImportExcelToNPL.h"

clsImportExcelToNPLfrm::clsImportExcelToNPLfrm()
    : ScheduleImportController(ImportWindowKinds::materials())
{}

ScheduleImportWindow *clsImportExcelToNPLfrm::window() const
{
    return Forms::instance<frmImportExcelToNPL>();
}

frmImportExcelToNPL::frmImportExcelToNPL(QWidget *parent)
    : ScheduleImportWindow(ImportWindowKinds::materials(), parent)
{}

frmImportExcelToNPL::~frmImportExcelToNPL() = default;
