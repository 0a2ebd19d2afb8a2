#pragma once

#include "CheckListWindow.h"

/// The import declarations of a settlement batch whose latest tax adjustment takes effect after
/// the batch's start date. Shown without waiting, so it may stay open while the user corrects them.
class frmKiemTraNgayTL : public CheckListWindow
{
    Q_OBJECT

public:
    explicit frmKiemTraNgayTL(QWidget *parent = nullptr);
    ~frmKiemTraNgayTL() override;

    DataGrid *grdToKhaiList() const { return grid(); }
};
