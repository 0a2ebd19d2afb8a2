#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace Updater {

/// The updater's copy of the program's error log: a file that only grows, one entry a line of
/// date and time ("dd-MMM-yy hh:mm:ss"), program, "V" + version, user, then every logged value,
/// each followed by a tab, ended by CR LF. The defaults are the updater's own (version 1.0).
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

    /// Applies the defaults (log file: data folder + program + ".log"; program: the executable's
    /// name; version "1.0"; user "Anonymous"; append, create, message box and debug on; level 8),
    /// deletes the file when creating without append, and writes the entry "Init",
    /// "...Logging Initialized...".
    void Init(const InitArgs &args = {});
    /// Writes one entry of the values when the type's level is not above LogLevel.
    /// Answers whether the entry reached the file.
    bool LogIt(quint8 iMsgType, const QVariantList &Args);
    /// Shows the message through the box the windows set, when ShowMsg is set.
    void DbgBox(const QString &sMsg) const;
    static void setMessageBox(std::function<void(const QString &text)> show);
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
};

} // namespace Updater
