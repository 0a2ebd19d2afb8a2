#pragma once

#include <QString>
#include <functional>

class QWidget;

/// Where the common services reach windows and features of later layers (the main window, the
/// maintenance windows, the catalogue importer). Each layer installs its handler at start; a hook
/// left empty does the least its caller needs (documented per hook). Global::reset() clears them.
namespace CommonHooks {
/// Sets a status-bar panel's text (panel 1 to 4, TCVN3). Empty: nothing shown.
std::function<void(int panel, const QString &text)> &statusPanel();
/// The error report window: sends the report text and the error log to the maker. Empty: nothing.
std::function<void(const QString &errorDescription)> &sendErrorReport();
/// The browser window showing an address. Empty: the desktop's browser through the dialog seam.
std::function<void(const QString &url)> &showBrowser();
/// The comment window, modal. Empty: nothing.
std::function<void()> &sendComment();
/// The remote-help download window, modal. Empty: nothing.
std::function<void()> &updateTeamView();
/// Whether a downloaded tool checks out against the digest the update service announced.
/// Empty: nothing is trusted, so the tool is fetched again through updateTeamView.
std::function<bool(const QString &path)> &verifyDownloadedTool();
/// Restores the saved system fonts, then the saved regional formats. Empty: nothing.
std::function<void()> &restoreEnvironment();
/// Imports a catalogue table from the maker's catalogue service; answers the text for the user.
/// Empty: a sentence that the service is not available.
std::function<QString(const QString &table, const QString &keyColumn)> &importCatalogue();
/// Clears every hook.
void clear();
} // namespace CommonHooks
