#include "frmSPFind.h"

#include "platform/forms/WindowCatalog.h"

frmSPFind::frmSPFind(QWidget *parent)
    : GoodsFindBox(Kind::Products, parent)
{}

frmSPFind::~frmSPFind() = default;

PARV_REGISTER_WINDOW(frmSPFind)
