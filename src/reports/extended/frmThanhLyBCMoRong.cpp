#include "frmThanhLyBCMoRong.h"

#include "clsThanhLyBCMoRongForm.h"

frmThanhLyBCMoRong::frmThanhLyBCMoRong(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmThanhLyBCMoRong"));
}

frmThanhLyBCMoRong::~frmThanhLyBCMoRong() = default;

// Registered once the window is built.
void frmThanhLyBCMoRong::install() {}
