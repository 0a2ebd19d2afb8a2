#pragma once

#include "platform/data/Connection.h"

#include <QString>
#include <optional>

/// The DATABASE argument of the developer tools that work on a synthetic year.
namespace SampleDatabase {

/// Where the argument points: a PostgreSQL connection text "host=... port=... dbname=...
/// user=... [password=...]" when it holds a "=" (the password from PGPASSWORD when the text has
/// none), else an SQLite database file. nullopt with the reason in `error`.
std::optional<ConnectionSettings> settings(const QString &argument, QString *error);

/// The connection's provider errors, one a line.
QString errorsOf(const Connection &connection);

} // namespace SampleDatabase
