#include "frmChangeVanPW_Qe.h"

#include "platform/forms/WindowCatalog.h"

frmChangeVanPW_Qe::frmChangeVanPW_Qe(QWidget *parent)
    : frmChangeVanPW(true, parent)
{}

PARV_REGISTER_WINDOW(frmChangeVanPW_Qe)
