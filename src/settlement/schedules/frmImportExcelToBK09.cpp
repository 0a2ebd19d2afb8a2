#include "frmImportExcelToBK09.h"

clsImportExcelToBK09frm::clsImportExcelToBK09frm()
    : ScheduleImportController(ImportWindowKinds::paidTaxes())
{}

ScheduleImportWindow *clsImportExcelToBK09frm::window() const
{
    return Forms::instance<frmImportExcelToBK09>();
}

frmImportExcelToBK09::frmImportExcelToBK09(QWidget *parent)
    : ScheduleImportWindow(ImportWindowKinds::paidTaxes(), parent)
{}

frmImportExcelToBK09::~frmImportExcelToBK09() = default;
