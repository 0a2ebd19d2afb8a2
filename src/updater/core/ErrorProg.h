#pragma once

#include <QString>
#include <type_traits>

class Error;

/// The updater's error reporter: every error goes to "OrimErr.log" beside the program, and
/// nothing is shown (the updater runs unattended in the tray). A location text names the
/// procedure ("Module:AutoUpdatePro\Function:GetLastUpdate()\") in front of the description.
namespace Updater {

/// Writes the description to the log (after the updater's module and procedure lines) and
/// restores the default pointer. number, source, helpFile and helpContext are not used.
void ReportError(const QString &number, const QString &source, const QString &description,
                 const QString &helpFile = {}, const QString &helpContext = {});
/// ReportError for a raised Error, its description after the location text.
void ReportError(const Error &error, const QString &location);
/// ReportError for the exception being handled (call inside a catch block).
void ReportCurrentError(const QString &location);

/// Writes one report: the start entry and the error entry. The text gets "Class Module Name: "
/// and "Sub/Function: " lines in front when moduleName is given. Answers the logged text,
/// CR LF, "Logfile:" and the log's path.
QString BuildErrorLog(const QString &moduleName, const QString &procName, int number, const QString &text);

/// Gives the error log the updater's name and version (at start).
void installLog();

/// "OrimErr.log" in the program's data folder.
QString logFilePath();

/// Runs work; whatever it raises is reported with the location and goes no further. True
/// when the work ran through.
template<typename Work>
bool guarded(const QString &location, Work &&work)
{
    static_assert(std::is_void_v<std::invoke_result_t<Work &>>, "guarded work returns nothing");
    try {
        work();
        return true;
    } catch (...) {
        ReportCurrentError(location);
        return false;
    }
}

} // namespace Updater
