#pragma once

#include <QIcon>

class QWidget;

/// The icon every window of the program shows.
namespace FormIcons {

/// The program's icon, drawn so that no image file has to travel with the program.
QIcon programIcon();

/// Gives the window the program's icon.
void setProgramIcon(QWidget *window);

} // namespace FormIcons
