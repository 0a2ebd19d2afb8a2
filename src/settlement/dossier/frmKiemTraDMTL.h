#pragma once

#include "CheckListWindow.h"

/// The products exported on a settlement batch's production-export declarations that have no
/// consumption norm. Shown modally: the check goes on when the user has closed it.
class frmKiemTraDMTL : public CheckListWindow
{
    Q_OBJECT

public:
    explicit frmKiemTraDMTL(QWidget *parent = nullptr);
    ~frmKiemTraDMTL() override;

    DataGrid *grdMaSP() const { return grid(); }
};
