#pragma once

#include "Schema.h"
#include "platform/data/Connection.h"

#include <optional>

/// Opens the program's database and brings it to the schema version the program works with:
/// an empty database gets the whole schema, an older one runs the numbered upgrade steps (each
/// adds what the database lacks of the schema at its version, in its own transaction that writes
/// the version row last), a newer or foreign one is reported and left as it is.
class DatabaseSetup
{
public:
    enum class Status {
        Created,  // the database was empty and now holds the schema
        Current,  // already at the program's version
        Upgraded, // upgraded from an older version
        Newer,    // at a version above the program's: left alone
        Foreign,  // not a database of this program: left alone
        Failed,   // could not be opened, created or upgraded (the connection holds the errors)
    };
    struct Result
    {
        Result() = default;
        Result(Status status, int foundVersion, QString message)
            : status(status)
            , foundVersion(foundVersion)
            , message(std::move(message))
        {}

        Status status = Status::Failed;
        /// The version found before anything was done (-1 when none could be read).
        int foundVersion = -1;
        /// A sentence for the user when the status is not Created, Current or Upgraded.
        QString message;
        /// When an upgrade step failed: what the database, left at the last step that completed,
        /// still lacks of the schema.
        QList<SchemaObject> missing;
    };

    /// Registers the program's SQL functions and stored procedures, opens the connection and
    /// prepares the database.
    /// The connection stays open unless the status is Failed.
    static Result open(Connection &connection, const ConnectionSettings &settings,
                       const Schema &schema = Schema::program());
    /// Prepares the database of an open connection.
    static Result prepare(Connection &connection, const Schema &schema = Schema::program());

    /// True when the database holds tables but is not this program's: no parameter table, or one
    /// that marks another product. Reads only.
    static bool isForeign(Connection &connection);

    /// The DBVERSION row of SYSPARA; nullopt when there is none or it cannot be read.
    static std::optional<int> version(Connection &connection);

    /// Puts an SQLite file in write-ahead mode, so that one program writes while others read. The
    /// mode is stored in the file: call it only once the file is known to be this program's.
    /// Nothing to do on PostgreSQL.
    static bool useSharedJournal(Connection &connection);

private:
    static bool create(Connection &connection, const Schema &schema);
    static bool upgradeStep(Connection &connection, const Schema &schema, int version);
    static void addMissingIndexes(Connection &connection, const Schema &schema);
};
