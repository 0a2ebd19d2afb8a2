#pragma once

#include "CorrectionWindow.h"
#include "clsSuaThanhLyForm.h"
#include "platform/forms/Forms.h"

/// "Söa l¹i lÇn thanh lý": the correction of first-engine dossiers.
class frmSuaThanhLy : public CorrectionWindow
{
    Q_OBJECT

public:
    explicit frmSuaThanhLy(QWidget *parent = nullptr);
    ~frmSuaThanhLy() override;

    Lazy<clsSuaThanhLyForm> objForm;

protected:
    CorrectionController &controller() override { return *objForm; }
};
