#pragma once

#include <QIcon>

namespace Updater {

/// The updater's own icon (the program's icon resource), painted so it needs no file.
QIcon programIcon();

} // namespace Updater
