#pragma once

#include <QString>

/// The program's settings, kept as the registry keeps them: text values under the key
/// "Software\NVQ\<app>\<section>", per user or machine-wide. On Windows this is the registry
/// itself; elsewhere two settings files, the user's under the user's configuration folder and
/// the machine's in the data folder. A value that is absent and one that is empty read the
/// same: as the default. Texts are kept exactly (TCVN3 characters included).
class Registry
{
public:
    enum class Hive { CurrentUser, LocalMachine };

    /// "Software\NVQ\<app>\<section>", or "Software\NVQ\<app>" for an empty section.
    static QString keyPath(const QString &app, const QString &section = {});

    /// The value, or def when it is absent, empty or not a text.
    static QString read(Hive hive, const QString &app, const QString &section, const QString &name,
                        const QString &def = {});
    /// Writes the value, creating the key. False, with lastError(), when the store refuses it.
    static bool write(Hive hive, const QString &app, const QString &section, const QString &name,
                      const QString &value);

    /// The same for a whole key path ("Software\NVQ\PARV_SX\Login"; '/' works as well).
    static QString readKey(Hive hive, const QString &keyPath, const QString &name, const QString &def = {});
    static bool writeKey(Hive hive, const QString &keyPath, const QString &name, const QString &value);
    /// Removes the value when it is there; nothing when the store has no folder.
    static void removeKey(Hive hive, const QString &keyPath, const QString &name);

    /// Why the last write of this thread failed; empty after a write that succeeded.
    static QString lastError();

    /// Keeps both hives as settings files in this folder instead (tests); the empty text goes
    /// back to the normal places.
    static void setStorageFolder(const QString &folder);
    static QString storageFolder();
    /// The settings file of a hive when the settings are kept in files; empty for the registry.
    static QString storageFile(Hive hive);
};
