#pragma once

#include "NormMaterialPicker.h"
#include "clsChonNPLVNChoSPForm.h"
#include "platform/forms/Forms.h"

/// "Chän danh s¸ch NPL ": the domestic raw-material picker of the norms window, shown modally.
class frmChonNPLVNChoSP : public NormMaterialPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLVNChoSP(QWidget *parent = nullptr);
    ~frmChonNPLVNChoSP() override;

    Lazy<clsChonNPLVNChoSPForm> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};
