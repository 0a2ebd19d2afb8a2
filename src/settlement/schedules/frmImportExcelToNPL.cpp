#include "frmImportExcelToNPL.h"

#include "platform/forms/WindowCatalog.h"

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

namespace {

struct Opener
{
    Opener()
    {
        ScheduleImports::setWindowOpener(ImportRoute::Materials, &openImportWindow<frmImportExcelToNPL>);
    }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToNPL)
