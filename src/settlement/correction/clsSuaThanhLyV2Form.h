#pragma once

#include "CorrectionController.h"

/// Controller of frmSuaThanhLyV2: the correction with the second engine.
class clsSuaThanhLyV2Form : public CorrectionController
{
public:
    clsSuaThanhLyV2Form()
        : CorrectionController(CorrectionKind::second())
    {}
};
