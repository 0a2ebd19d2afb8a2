#pragma once

#include "NormMaterialPicker.h"

/// The picker of domestically supplied raw materials, hidden ones offered too (norms window).
class clsChonNPLVNChoSPForm : public NormMaterialPicker
{
public:
    clsChonNPLVNChoSPForm()
        : NormMaterialPicker(QStringLiteral("clsChonNPLVNChoSPForm"), true)
    {}
};
