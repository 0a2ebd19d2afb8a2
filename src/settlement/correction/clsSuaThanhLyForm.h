#pragma once

#include "CorrectionController.h"

/// Controller of frmSuaThanhLy: the correction with the first engine.
class clsSuaThanhLyForm : public CorrectionController
{
public:
    clsSuaThanhLyForm()
        : CorrectionController(CorrectionKind::first())
    {}
};
