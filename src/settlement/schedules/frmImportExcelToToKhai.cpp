#include "frmImportExcelToToKhai.h"

#include "platform/forms/WindowCatalog.h"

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

namespace {

struct Opener
{
    Opener()
    {
        ScheduleImports::setWindowOpener(ImportRoute::Declarations,
                                         &openImportWindow<frmImportExcelToToKhai>);
    }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToToKhai)
