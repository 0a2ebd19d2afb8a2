#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// Rights by user level, applied as the enabled state of the main window's menu entries, and
/// the log-on facts in the main window's status bar.
///
/// Levels: "C0" full rights, "C1" procedures and settlement, "C2" procedures only; any other
/// text (lower case and blanks included) is no user.
namespace PhanQuyenMenu {

/// Sets every entry of the rights table for the level; an unknown level locks the menus.
void SetMenuRights(const QString &level);
/// The no-user state: only what is needed to log on again or to leave.
void LockMenus();
/// Panel 1: the registered enterprise; panel 3: the user; panel 4: today's date.
void ShowStatusInfo();

/// The entries the rights table sets, in its order.
QStringList rightsEntries();
/// What the table gives an entry for a level: enabled, disabled, or nullopt when the level's
/// column leaves it as it was (also for entries outside the table). An unknown level gives the
/// no-user column.
std::optional<bool> rightFor(const QString &entry, const QString &level);

} // namespace PhanQuyenMenu
