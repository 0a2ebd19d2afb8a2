#include "frmImportExcelToBK05.h"

#include "platform/forms/WindowCatalog.h"

clsImportExcelToBK05frm::clsImportExcelToBK05frm()
    : ScheduleImportController(QStringLiteral("clsImportExcelToBK05frm"))
{}

ScheduleImportWindow *clsImportExcelToBK05frm::window() const
{
    return Forms::instance<frmImportExcelToBK05>();
}

frmImportExcelToBK05::frmImportExcelToBK05(QWidget *parent)
    : ScheduleImportWindow(QStringLiteral("frmImportExcelToBK05"),
                           QStringLiteral("NhËp danh s¸ch tõ file excel "), parent)
{}

frmImportExcelToBK05::~frmImportExcelToBK05() = default;

void frmImportExcelToBK05::open(const ScheduleImportSpec &spec, const ImportKeys &keys)
{
    frmImportExcelToBK05 *w = Forms::instance<frmImportExcelToBK05>();
    auto &c = w->objForm.get();
    c.Key_MADNCurr = keys.enterprise;
    c.Key_LanThanhLyID = keys.batchKey;
    c.Key_LAN_TL = keys.batchNumber;
    c.SoBK = spec.code;
    c.setSpec(spec);
    w->showModal();
}

PARV_REGISTER_WINDOW(frmImportExcelToBK05)
