#pragma once

#include "platform/forms/FormBase.h"

/// The official letters window of an import declaration.
class frmInCVTKNhap : public FormBase
{
    Q_OBJECT

public:
    explicit frmInCVTKNhap(QWidget *parent = nullptr);

    qint32 Key_DTOKHAIMDID = 0;
};
