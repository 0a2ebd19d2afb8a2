#include "frmImportExcelToBK09.h"

#include "platform/forms/WindowCatalog.h"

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

namespace {

struct Opener
{
    Opener()
    {
        ScheduleImports::setWindowOpener(ImportRoute::PaidTaxes, &openImportWindow<frmImportExcelToBK09>);
    }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToBK09)
