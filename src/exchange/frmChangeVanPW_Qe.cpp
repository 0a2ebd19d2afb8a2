#include "frmChangeVanPW_Qe.h"


frmChangeVanPW_Qe::frmChangeVanPW_Qe(QWidget *parent)
    : frmChangeVanPW(true, parent)
{}
