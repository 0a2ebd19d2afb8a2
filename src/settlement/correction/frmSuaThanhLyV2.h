#pragma once

#include "CorrectionWindow.h"
#include "clsSuaThanhLyV2Form.h"
#include "platform/forms/Forms.h"

/// "Söa l¹i lÇn thanh lý v2": the correction of second-engine dossiers.
class frmSuaThanhLyV2 : public CorrectionWindow
{
    Q_OBJECT

public:
    explicit frmSuaThanhLyV2(QWidget *parent = nullptr);
    ~frmSuaThanhLyV2() override;

    Lazy<clsSuaThanhLyV2Form> objForm;

protected:
    CorrectionController &controller() override { return *objForm; }
};
