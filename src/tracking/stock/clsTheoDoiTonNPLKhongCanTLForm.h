#pragma once

#include "StockViewController.h"

/// Controller of frmTheoDoiTonNPLKhongCanTL: the settlement's stock, the ticked declarations'
/// inspected lines and what stands on declarations not yet registered.
class clsTheoDoiTonNPLKhongCanTLForm : public StockViewController
{
public:
    explicit clsTheoDoiTonNPLKhongCanTLForm(StockViewWindow &form);

    static const StockViewKind &kind();
};
