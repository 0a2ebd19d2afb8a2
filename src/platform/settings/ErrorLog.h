#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

/// A log file that only grows: each entry is one line of date and time ("dd-MMM-yy hh:mm:ss"),
/// program, "V" + version, user, then every logged value, each followed by a tab, ended by
/// CR LF. A logged value may hold line breaks; the entry then spans several physical lines.
/// Both programs keep one; each sets its name and version at start (setProgramDefaults).
class ErrorLog
{
public:
    /// What Init may be given; every member left empty takes its default.
    struct InitArgs
    {
        std::optional<QString> sProg;
        std::optional<QString> sLogFile;
        std::optional<QString> sSYS;
        std::optional<QString> sVer;
        std::optional<QString> sUser;
        std::optional<bool> bAppend;
        std::optional<bool> bCreate;
        std::optional<bool> bMsg;
        std::optional<bool> bDebug;
        std::optional<qint16> iLogLevel;
    };

    /// Message type bits of LogIt: the low four bits are the level.
    static constexpr quint8 DebugOutput = 0x10;
    static constexpr quint8 MessageBox = 0x20;

    ErrorLog() = default;

    /// Applies the defaults (log file: data folder + program + ".log"; program: the executable's
    /// name, or the program's own when it has none; version: the program's major.minor; user "Anonymous"; append, create, message box and debug on;
    /// level 8), deletes the file when creating without append, and writes the line
    /// "Init", "...Logging Initialized...".
    void Init(const InitArgs &args = {});
    /// Writes one entry of the values when the type's level is not above LogLevel.
    /// Answers whether the entry reached the file.
    bool LogIt(quint8 iMsgType, const QVariantList &Args);
    /// Shows the message in a plain message box when ShowMsg is set.
    void DbgBox(const QString &sMsg) const;
    /// Where DbgBox shows its message: the windows' message box, which the window layer sets at
    /// start-up (the log itself has none). Unset, nothing is shown.
    static void setMessageBox(std::function<void(const QString &text)> show);
    /// Whether the message box is set (the program's wiring census asks).
    static bool hasMessageBox();
    /// The program's name (when the executable's is unknown) and major.minor version, which
    /// Init takes when not given others.
    static void setProgramDefaults(const QString &programName, const QString &majorMinor);
    /// Debug output (to the Qt debug channel).
    void DbgPrint(const QString &sMsg) const;
    /// The whole content of the log file (bytes as Latin-1 characters); empty when unreadable.
    QString Display() const;

    QString LogFile;
    QString System;
    QString Program;
    QString Version;
    QString User;
    bool Append = true;
    bool CreateFile = true;
    qint16 LogLevel = 8;
    bool ShowMsg = true;
    bool ShowDebug = true;

private:
    static bool DeleteLogFile(const QString &path);
};
