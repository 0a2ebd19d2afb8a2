#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Connection;

/// The full backup of the working database into one file. SQLite writes a consistent copy of
/// the open database; PostgreSQL's dump program writes the server's database in its archive
/// form (readable by its restore program), the password handed over in its environment only.
/// Either way a new file is written beside the chosen one and takes its place only once it is
/// complete, so a failed backup leaves the earlier file as it was; what an earlier backup to the
/// same file left there unfinished (a killed program's partial file and journal) is removed first.
namespace DatabaseBackup {

enum class Outcome {
    Done,
    Failed,       ///< the file could not be written; the reason is in the error text
    OverDatabase, ///< the chosen file is the database itself: nothing written
};

/// The folder followed by "SXXK_" day "_" month "_" year ".BAK", day and month without
/// leading zeros.
QString defaultFileName(const QString &folder, const QDate &day);
/// The file name up to and including its last separator (either slash); empty without one.
QString folderOf(const QString &fileName);
/// The name of the connection's database and of the machine it lives on, for the question.
QString databaseName(const Connection &connection);
QString serverName(const Connection &connection);

/// Backs the connection's database up into fileName, replacing a file of that name.
/// On PostgreSQL the dump logs on with password when one is given (the remembered password,
/// which a change of the login's password since the connection opened has replaced).
Outcome backUp(Connection &connection, const QString &fileName, QString *error,
               const std::optional<QString> &password = std::nullopt);

} // namespace DatabaseBackup
