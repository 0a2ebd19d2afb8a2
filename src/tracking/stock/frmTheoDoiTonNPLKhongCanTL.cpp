#include "frmTheoDoiTonNPLKhongCanTL.h"

frmTheoDoiTonNPLKhongCanTL::frmTheoDoiTonNPLKhongCanTL(QWidget *parent)
    : StockViewWindow(clsTheoDoiTonNPLKhongCanTLForm::kind(), parent)
{
    setController(std::make_unique<clsTheoDoiTonNPLKhongCanTLForm>(*this));
}
