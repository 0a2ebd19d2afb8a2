#include "frmNPLFind.h"

#include "platform/forms/WindowCatalog.h"

frmNPLFind::frmNPLFind(QWidget *parent)
    : GoodsFindBox(Kind::RawMaterials, parent)
{}

frmNPLFind::~frmNPLFind() = default;

PARV_REGISTER_WINDOW(frmNPLFind)
