#pragma once

#include "database/Schema.h"

#include <QList>
#include <QString>

class Connection;

/// The database's product mark and schema version, checked at every log-on, and the upgrade
/// that brings an older database to the program's version through the program's own numbered
/// upgrade steps.
namespace UpdateDBPro {

/// The schema version this program requires.
int requiredVersion();
/// Upgrades to another schema than the program's (tests); nullptr goes back to the program's.
void setSchema(const Schema *schema);

/// False, after telling the user, when the database belongs to another product. A database
/// without the mark, or one whose mark cannot be read, is accepted.
bool CheckDBType();
/// When the schema version differs from the required one, shows the upgrade window modally for
/// the database of the working connection; returns when it closes.
void CheckDBVersion();
/// The same for the database of that name.
void CheckDBVersionByName(const QString &databaseName);
/// The schema version of the working connection's database; 0 when it has none (the row is then
/// created with 0) or cannot be read.
int GetCurrDBVersion();

/// The outcome of an upgrade, for the window to show.
enum class UpgradeResult { Current, Upgraded, Created, Newer, Foreign, Failed };
struct UpgradeOutcome
{
    UpgradeResult result = UpgradeResult::Failed;
    /// When a step failed: what the database, left at the last step that completed, still lacks.
    QList<SchemaObject> missing;
};
/// Runs the upgrade steps of the database named (the working connection's when empty) up to the
/// required version. A database created from nothing gets its administrator asked for.
UpgradeOutcome RunUpgrade(const QString &databaseName);

} // namespace UpdateDBPro
