#pragma once

#include <QDate>
#include <QString>

class Connection;

/// The program's start and its settings: Main, the settings loaded into the program-wide state
/// and written back after a log-on, the pending update package left by the updater, and the
/// embedded database of a first start.
namespace mdMain {

/// The start of the program. Answers false when the program ends here (an update package was
/// started); otherwise the main window is shown and its load is on its way.
bool Main();

/// Reads every setting into the program-wide state (Global::state()) with its default, and
/// writes the three registry defaults that are kept only in the registry.
void LoadSettings();

/// Writes LastUpdate; when the updater has left a newer package that has not run yet and whose
/// digest is the one the update service announced, ends the updater, starts the package and
/// answers true: the program must end. Otherwise answers false.
bool ApplyPendingUpdate();

/// After a successful log-on: the current enterprise into SDONVI when missing, the connection,
/// the user name and the dial-up values into the settings, and the first-use date once.
void SaveSettings();

/// The embedded database of a first start: creates it with the whole schema when its file does
/// not exist yet, and asks for the administrator's password while it has no user. Answers false
/// after telling the user when it could not be created (the program then runs on, logged off).
bool PrepareEmbeddedDatabase();

/// When the database has no user at all: asks for the password of the administrator "root" and
/// stores that user (level C0). Answers true when there is a user afterwards.
bool EnsureAdministrator(Connection &connection);

/// Writes a machine-wide setting of the program (section as in Setting) unless it already holds
/// that text: each write rewrites the settings file and waits for the disk.
void storeMachineSetting(const char *section, const QString &name, const QString &value);

/// A "dd/mm/yyyy" text as a date; invalid for any other text.
QDate dateFromText(const QString &text);
/// The file name the updater leaves the package under, in the Update folder.
QString updatePackagePath();

/// Names of the settings (sections and values) that more than this module read.
namespace Setting {
inline constexpr const char *UserInfo = "UserInfo";
inline constexpr const char *Login = "Login";
inline constexpr const char *NgamDinh = "NgamDinh";
inline constexpr const char *DialUp = "DialUp";
inline constexpr const char *Proxy = "Proxy";
inline constexpr const char *Backup = "Backup";
inline constexpr const char *HaiQuan = "HaiQuan";
inline constexpr const char *ORIMVAR = "ORIMVAR";
} // namespace Setting

} // namespace mdMain
