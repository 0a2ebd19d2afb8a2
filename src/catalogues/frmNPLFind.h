#pragma once

#include "GoodsFindBox.h"

/// The find box of the raw-material grids ("T×m NPL").
class frmNPLFind : public GoodsFindBox
{
    Q_OBJECT

public:
    explicit frmNPLFind(QWidget *parent = nullptr);
    ~frmNPLFind() override;
};
