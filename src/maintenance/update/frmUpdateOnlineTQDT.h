#pragma once

#include "PackageWindow.h"

/// The upgrade to the electronic-clearance edition ORIM_EX3: downloads its package and hands
/// over to it.
class frmUpdateOnlineTQDT : public PackageWindow
{
    Q_OBJECT

public:
    explicit frmUpdateOnlineTQDT(QWidget *parent = nullptr)
        : PackageWindow(PackageWindows::tqdt(), parent)
    {}
};
