#include "frmImportExcelToBK05.h"

clsImportExcelToBK05frm::clsImportExcelToBK05frm()
    : ScheduleImportController(ImportWindowKinds::reExports())
{}

ScheduleImportWindow *clsImportExcelToBK05frm::window() const
{
    return Forms::instance<frmImportExcelToBK05>();
}

frmImportExcelToBK05::frmImportExcelToBK05(QWidget *parent)
    : ScheduleImportWindow(ImportWindowKinds::reExports(), parent)
{}

frmImportExcelToBK05::~frmImportExcelToBK05() = default;
