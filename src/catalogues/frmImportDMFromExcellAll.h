#pragma once

#include "frmImportDMFromExcel1.h"

/// The layout form of the import of lines into the norm open in the norms window (F12): the
/// form of frmImportDMFromExcel1 without the product column, its layout kept under "PARV_SX",
/// section "INV".
class frmImportDMFromExcellAll : public frmImportDMFromExcel1
{
    Q_OBJECT

public:
    explicit frmImportDMFromExcellAll(QWidget *parent = nullptr);
    ~frmImportDMFromExcellAll() override;
};
