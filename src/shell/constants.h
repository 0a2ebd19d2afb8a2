#pragma once

#include <QLatin1String>

namespace Shell {

/// Caption of the main window as designed; the start-up adds the version to it.
inline constexpr QLatin1String MainCaption("ORIM-X");

} // namespace Shell
