#include "frmImportExcelToBK03.h"

#include "platform/forms/WindowCatalog.h"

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

namespace {

struct Opener
{
    Opener()
    {
        ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Materials,
                                         &openImportWindow<frmImportExcelToBK03>);
    }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToBK03)
