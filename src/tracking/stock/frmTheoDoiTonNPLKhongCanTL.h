#pragma once

#include "StockViewWindow.h"
#include "clsTheoDoiTonNPLKhongCanTLForm.h"

/// "Xem tån nguyªn phô liÖu kh«ng cÇn thanh lý": the settlement's stock, the ticked declarations'
/// inspected lines and what stands on declarations not yet registered.
class frmTheoDoiTonNPLKhongCanTL : public StockViewWindow
{
    Q_OBJECT

public:
    explicit frmTheoDoiTonNPLKhongCanTL(QWidget *parent = nullptr);

    clsTheoDoiTonNPLKhongCanTLForm &objForm()
    {
        return static_cast<clsTheoDoiTonNPLKhongCanTLForm &>(StockViewWindow::objForm());
    }
};
