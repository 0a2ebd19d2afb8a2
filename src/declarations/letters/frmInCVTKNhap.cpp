#include "frmInCVTKNhap.h"

frmInCVTKNhap::frmInCVTKNhap(QWidget *parent)
    : FormBase(parent)
{}
