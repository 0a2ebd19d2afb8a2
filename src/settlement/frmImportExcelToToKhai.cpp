#include "frmImportExcelToToKhai.h"

#include "platform/forms/WindowCatalog.h"

clsImportExcelToTokhaifrm::clsImportExcelToTokhaifrm()
    : ScheduleImportController(QStringLiteral("clsImportExcelToTokhaifrm"))
{}

ScheduleImportWindow *clsImportExcelToTokhaifrm::window() const
{
    return Forms::instance<frmImportExcelToToKhai>();
}

frmImportExcelToToKhai::frmImportExcelToToKhai(QWidget *parent)
    : ScheduleImportWindow(QStringLiteral("frmImportExcelToToKhai"),
                           QStringLiteral("NhËp danh s¸ch tê khai tõ file excel"), parent)
{}

frmImportExcelToToKhai::~frmImportExcelToToKhai() = default;

void frmImportExcelToToKhai::open(const ScheduleImportSpec &spec, const ImportKeys &keys)
{
    frmImportExcelToToKhai *w = Forms::instance<frmImportExcelToToKhai>();
    auto &c = w->objForm.get();
    c.Key_MADNCurr = keys.enterprise;
    c.Key_LanThanhLyID = keys.batchKey;
    c.Key_LAN_TL = keys.batchNumber;
    c.SoBK = spec.code;
    c.setSpec(spec);
    w->showModal();
}

namespace {

struct Opener
{
    Opener() { ScheduleImports::setWindowOpener(ImportRoute::Declarations, &frmImportExcelToToKhai::open); }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToToKhai)
