#pragma once

#include "GoodsFindBox.h"

/// The find box of the product grids ("T×m SP").
class frmSPFind : public GoodsFindBox
{
    Q_OBJECT

public:
    explicit frmSPFind(QWidget *parent = nullptr);
    ~frmSPFind() override;
};
