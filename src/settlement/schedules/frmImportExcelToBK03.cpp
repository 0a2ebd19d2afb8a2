#include "frmImportExcelToBK03.h"

clsImportExcelToBK03frm::clsImportExcelToBK03frm()
    : ScheduleImportController(ImportWindowKinds::materialsByDeclaration())
{}

ScheduleImportWindow *clsImportExcelToBK03frm::window() const
{
    return Forms::instance<frmImportExcelToBK03>();
}

frmImportExcelToBK03::frmImportExcelToBK03(QWidget *parent)
    : ScheduleImportWindow(ImportWindowKinds::materialsByDeclaration(), parent)
{}

frmImportExcelToBK03::~frmImportExcelToBK03() = default;
