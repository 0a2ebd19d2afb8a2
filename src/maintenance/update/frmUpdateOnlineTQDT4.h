#pragma once

#include "PackageWindow.h"

/// The upgrade to the version-4 edition ORIM_EX4 (customs offices under circular 196):
/// downloads its package from the maker's second site and hands over to it.
class frmUpdateOnlineTQDT4 : public PackageWindow
{
    Q_OBJECT

public:
    explicit frmUpdateOnlineTQDT4(QWidget *parent = nullptr)
        : PackageWindow(PackageWindows::tqdt4(), parent)
    {}
};
