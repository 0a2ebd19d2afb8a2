#pragma once

#include "StockViewController.h"

/// Controller of frmTheoDoiTonNPL: the ticked declarations' declared lines, those in a
/// settlement with what its latest batch left.
class clsTheoDoiTonNPL : public StockViewController
{
public:
    explicit clsTheoDoiTonNPL(StockViewWindow &form);

    static const StockViewKind &kind();
};
