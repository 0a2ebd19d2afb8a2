#include "frmImportDMFromExcellAll.h"

#include "platform/forms/WindowCatalog.h"

frmImportDMFromExcellAll::frmImportDMFromExcellAll(QWidget *parent)
    : frmImportDMFromExcel1(Kind::OpenNorm, parent)
{}

frmImportDMFromExcellAll::~frmImportDMFromExcellAll() = default;

PARV_REGISTER_WINDOW(frmImportDMFromExcellAll)
