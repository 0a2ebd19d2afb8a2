#include "frmImportDMFromExcellAll.h"


frmImportDMFromExcellAll::frmImportDMFromExcellAll(QWidget *parent)
    : frmImportDMFromExcel1(Kind::OpenNorm, parent)
{}

frmImportDMFromExcellAll::~frmImportDMFromExcellAll() = default;
