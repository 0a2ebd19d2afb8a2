#include "frmTheoDoiTonNPL.h"

frmTheoDoiTonNPL::frmTheoDoiTonNPL(QWidget *parent)
    : StockViewWindow(clsTheoDoiTonNPL::kind(), parent)
{
    setController(std::make_unique<clsTheoDoiTonNPL>(*this));
}
