#include "frmImportExcelToBK05.h"

#include "platform/forms/WindowCatalog.h"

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

namespace {

struct Opener
{
    Opener()
    {
        ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Exports,
                                         &openImportWindow<frmImportExcelToBK05>);
    }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToBK05)
