#pragma once

#include <QLatin1String>

namespace Shell {

/// Caption of the main window as designed; the start-up adds the version to it.
inline constexpr QLatin1String MainCaption("ORIM-X");

/// Status-bar panels of the main window, numbered as the program numbers them.
inline constexpr int PanelEnterprise = 1;
inline constexpr int PanelDatabase = 2;
inline constexpr int PanelUser = 3;
inline constexpr int PanelLogonDate = 4;
inline constexpr int PanelCount = 4;

} // namespace Shell
