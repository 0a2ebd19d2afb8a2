#pragma once

#include "PackageWindow.h"

/// The remote-help tool's download: fetches it into the Update folder, closes and starts it;
/// the program goes on running and the updater is not touched.
class frmUpdateTeamview : public PackageWindow
{
    Q_OBJECT

public:
    explicit frmUpdateTeamview(QWidget *parent = nullptr)
        : PackageWindow(PackageWindows::teamview(), parent)
    {}
};
