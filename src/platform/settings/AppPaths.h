#pragma once

#include <QString>

/// Where the program keeps its files: one data folder, the user's data folder (shared by the
/// program and its updater), with the program's sub-folders under it. A program folder that
/// already holds data of an earlier run (settings file or database) stays the data folder.
class AppPaths
{
public:
    enum class Folder { Template, Tempts, Reports, Helps, Update, MsgLogs };

    /// The data folder (created when missing). Chosen once per run unless set.
    static QString dataFolder();
    /// Puts the data folder elsewhere (tests); the empty text goes back to the automatic choice.
    static void setDataFolder(const QString &folder);

    /// A sub-folder of the data folder, created when missing. Raises Error when it cannot be.
    /// Template is the program's own folder of templates when the data folder was chosen
    /// automatically and holds none.
    static QString folder(Folder which);
    /// The sub-folder's name as the program spells it ("Template", "Tempts", ...).
    static QString folderName(Folder which);

    /// The file of the embedded database of that name in the data folder. Raises Error for a
    /// name that is not a plain file name (path separators, "..").
    static QString databaseFile(const QString &databaseName = QStringLiteral("SXXK"));
};
