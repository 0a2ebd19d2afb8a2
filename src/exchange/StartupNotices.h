#pragma once

#include <QString>
#include <functional>

/// The notices shown after log-on until the user switches them off, and their switch-off values.
/// The notice windows themselves are shown through the hook.
namespace StartupNotices {

enum class Notice {
    NewSettlementVersion, // frmThongBaoTT: per user, HienThongBao
    HsCodes8,             // frmThongBao4: ThongBao03012012
    EnvironmentTax,       // frmThongBao5: ThongBao20012012
    DeclarationForm15     // frmThongBao6: ThongBao26032012
};

/// The window's name, the registry value that switches it off.
QString windowName(Notice notice);
QString switchOffValue(Notice notice);

/// Shown at start-up when its value is not exactly "1" (read now).
bool isDue(Notice notice);
/// Writes "1" into the notice's value (per user for the settlement notice, else machine-wide).
void switchOff(Notice notice);

/// The main window's load: the settlement notice when due, then the backup reminder, then the
/// three notices when due, each read just before, then the version-4 check. showNotice shows a
/// notice modally and returns when it has closed.
void runAtStart(const std::function<void(Notice)> &showNotice, const std::function<void()> &backupReminder,
                const std::function<void()> &officeCheck);

/// Shows the notice's window modally, with every button.
void showNotice(Notice notice);
/// The HS-code notice without its switch-off button (menu, and the declarations' check of HS
/// codes that are not 8 digits long).
void showHsCodeNotice();

} // namespace StartupNotices
