#include "frmImportExcelToToKhai.h"

clsImportExcelToTokhaifrm::clsImportExcelToTokhaifrm()
    : ScheduleImportController(ImportWindowKinds::declarations())
{}

ScheduleImportWindow *clsImportExcelToTokhaifrm::window() const
{
    return Forms::instance<frmImportExcelToToKhai>();
}

frmImportExcelToToKhai::frmImportExcelToToKhai(QWidget *parent)
    : ScheduleImportWindow(ImportWindowKinds::declarations(), parent)
{}

frmImportExcelToToKhai::~frmImportExcelToToKhai() = default;
