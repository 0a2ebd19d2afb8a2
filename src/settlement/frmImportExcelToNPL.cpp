#include "frmImportExcelToNPL.h"

#include "platform/forms/WindowCatalog.h"

clsImportExcelToNPLfrm::clsImportExcelToNPLfrm()
    : ScheduleImportController(QStringLiteral("clsImportExcelToNPLfrm"))
{}

ScheduleImportWindow *clsImportExcelToNPLfrm::window() const
{
    return Forms::instance<frmImportExcelToNPL>();
}

frmImportExcelToNPL::frmImportExcelToNPL(QWidget *parent)
    : ScheduleImportWindow(QStringLiteral("frmImportExcelToNPL"),
                           QStringLiteral("NhËp danh s¸ch nguyªn phô liÖu tõ file excel"), parent)
{}

frmImportExcelToNPL::~frmImportExcelToNPL() = default;

void frmImportExcelToNPL::open(const ScheduleImportSpec &spec, const ImportKeys &keys)
{
    frmImportExcelToNPL *w = Forms::instance<frmImportExcelToNPL>();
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
    Opener() { ScheduleImports::setWindowOpener(ImportRoute::Materials, &frmImportExcelToNPL::open); }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToNPL)
