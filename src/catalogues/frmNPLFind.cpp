#include "frmNPLFind.h"


frmNPLFind::frmNPLFind(QWidget *parent)
    : GoodsFindBox(Kind::RawMaterials, parent)
{}

frmNPLFind::~frmNPLFind() = default;
