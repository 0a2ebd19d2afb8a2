#pragma once

#include "NormMaterialPicker.h"
#include "clsChonNPLChoSPForm.h"
#include "platform/forms/Forms.h"

/// "Chän danh s¸ch NPL ": the imported raw-material picker of the norms window, shown modally.
class frmChonNPLChoSP : public NormMaterialPickerWindow
{
    Q_OBJECT

public:
    explicit frmChonNPLChoSP(QWidget *parent = nullptr);
    ~frmChonNPLChoSP() override;

    Lazy<clsChonNPLChoSPForm> objForm;

protected:
    TwoListPicker *controller() override { return &objForm.get(); }
};
