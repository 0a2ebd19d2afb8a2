#pragma once

#include "NormMaterialPicker.h"

/// The picker of imported raw materials shown in pickers (norms window).
class clsChonNPLChoSPForm : public NormMaterialPicker
{
public:
    clsChonNPLChoSPForm()
        : NormMaterialPicker(QStringLiteral("clsChonNPLChoSPForm"), false)
    {}
};
