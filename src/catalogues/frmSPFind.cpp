#include "frmSPFind.h"


frmSPFind::frmSPFind(QWidget *parent)
    : GoodsFindBox(Kind::Products, parent)
{}

frmSPFind::~frmSPFind() = default;
