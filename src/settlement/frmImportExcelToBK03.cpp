#include "frmImportExcelToBK03.h"
#include "frmImportExcelToBK05.h"

#include "platform/forms/WindowCatalog.h"

clsImportExcelToBK03frm::clsImportExcelToBK03frm()
    : ScheduleImportController(QStringLiteral("clsImportExcelToBK03frm"))
{}

ScheduleImportWindow *clsImportExcelToBK03frm::window() const
{
    return Forms::instance<frmImportExcelToBK03>();
}

frmImportExcelToBK03::frmImportExcelToBK03(QWidget *parent)
    : ScheduleImportWindow(QStringLiteral("frmImportExcelToBK03"),
                           QStringLiteral("NhËp danh s¸ch tõ file excel "), parent)
{}

frmImportExcelToBK03::~frmImportExcelToBK03() = default;

void frmImportExcelToBK03::open(const ScheduleImportSpec &spec, const ImportKeys &keys)
{
    frmImportExcelToBK03 *w = Forms::instance<frmImportExcelToBK03>();
    auto &c = w->objForm.get();
    c.Key_MADNCurr = keys.enterprise;
    c.Key_LanThanhLyID = keys.batchKey;
    c.Key_LAN_TL = keys.batchNumber;
    c.SoBK = spec.code;
    c.setSpec(spec);
    w->showModal();
}

namespace {

// F7 of BK03, BK04 and BK07 opens this window; that of BK05 and BK08 the re-export one.
struct Opener
{
    Opener()
    {
        ScheduleImports::setWindowOpener(ImportRoute::Second,
                                         [](const ScheduleImportSpec &spec, const ImportKeys &keys) {
                                             if (spec.list == ImportList::Exports) {
                                                 frmImportExcelToBK05::open(spec, keys);
                                             } else {
                                                 frmImportExcelToBK03::open(spec, keys);
                                             }
                                         });
    }
} opener;

} // namespace

PARV_REGISTER_WINDOW(frmImportExcelToBK03)
