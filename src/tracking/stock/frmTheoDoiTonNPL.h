#pragma once

#include "StockViewWindow.h"
#include "clsTheoDoiTonNPL.h"

/// "Xem Tån Nguyªn liÖu kh«ng cÇn thanh lý" of the raw-material list window: the ticked
/// declarations' declared lines, those in a settlement with what its latest batch left. Opens
/// maximised.
class frmTheoDoiTonNPL : public StockViewWindow
{
    Q_OBJECT

public:
    explicit frmTheoDoiTonNPL(QWidget *parent = nullptr);

    clsTheoDoiTonNPL &objForm() { return static_cast<clsTheoDoiTonNPL &>(StockViewWindow::objForm()); }
};
