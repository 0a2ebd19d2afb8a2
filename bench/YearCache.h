#pragma once

// The synthetic year written into a bench's new database, or copied from the one kept for the same
// settings when PARV_BENCH_YEARS names a folder (scripts/bench-year sets it): writing a year of
// scale 2 takes longer than most cases it serves. On SQLite the kept year is a file in that folder,
// on PostgreSQL a database named after the folder and the year, used as a template. The first
// bench to need a year writes it and keeps it; the rest copy it. Links parv_sampledata.

#include "BenchSupport.h"
#include "SampleWriter.h"
#include "SampleYear.h"
#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace BenchSupport {

/// The folder of kept years (PARV_BENCH_YEARS); empty when years are written afresh.
inline QString yearFolder()
{
    return qEnvironmentVariable("PARV_BENCH_YEARS");
}

/// A year's name in the folder: its seed, scale and what it holds beyond the plain year.
inline QString yearKey(const SampleSettings &s)
{
    return QStringLiteral("s%1_x%2_%3%4%5%6")
        .arg(s.seed)
        .arg(QString::number(s.scale).replace(QLatin1Char('.'), QLatin1Char('p')))
        .arg(s.settlement ? QStringLiteral("t") : QStringLiteral("n"))
        .arg(s.amendments ? QStringLiteral("a") : QString())
        .arg(s.declaredSchedules ? QString() : QStringLiteral("u"))
        .arg(s.engine);
}

namespace detail {

// Names of hexadecimal digits and the key's letters only: nothing to quote.
inline QString keptDatabase(const QString &folder, const SampleSettings &s)
{
    const QByteArray digest
        = QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("parv_year_%1_%2").arg(QString::fromLatin1(digest.left(8)), yearKey(s));
}

inline bool serverHas(Connection &admin, const QString &database)
{
    return admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {database})
               .toInt()
           == 1;
}

// A PostgreSQL copy of a whole database; its files copied as they are, where the server can.
inline QString copyStatement(Connection &admin, const QString &to, const QString &from)
{
    const bool fileCopy
        = admin.scalar(QStringLiteral("SELECT current_setting('server_version_num')")).toInt() >= 150000;
    return QStringLiteral("CREATE DATABASE ") + to + QStringLiteral(" TEMPLATE ") + from
           + (fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString());
}

} // namespace detail

/// Opens the new database at `settings` (made by MadeDatabase or a new SQLite file) with the year
/// of `sample` in it; `year`, when given, is that year already built. False, with the writer's text
/// in `error` where it has one, when the database could not be made or the year not written.
inline bool openYear(Connection &connection, const ConnectionSettings &settings, const SampleSettings &sample,
                     QString *error, const SampleYear *year = nullptr)
{
    const QString folder = yearFolder();
    const auto writeHere = [&] {
        return DatabaseSetup::open(connection, settings).status == DatabaseSetup::Status::Created
               && (year ? SampleWriter::write(connection, *year, error)
                        : SampleWriter::write(connection, SampleYear(sample), error));
    };
    const auto openCopy
        = [&] { return DatabaseSetup::open(connection, settings).status == DatabaseSetup::Status::Current; };
    if (folder.isEmpty()) {
        return writeHere();
    }
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder of kept years %1 cannot be made").arg(folder);
        return false;
    }
    const QString key = yearKey(sample);
    const bool sqlite = settings.kind == DatabaseKind::SQLite;
    // One maker a year; a maker that died leaves the lock stale, however long a year takes.
    QLockFile lock(QDir(folder).filePath(key + (sqlite ? QStringLiteral("-sqlite") : QStringLiteral("-pg"))
                                         + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);
    if (!lock.lock()) {
        *error = QStringLiteral("the lock of the kept year %1 cannot be taken").arg(key);
        return false;
    }
    if (sqlite) {
        const QString kept = QDir(folder).filePath(key + QStringLiteral(".sqlite"));
        if (QFileInfo::exists(kept)) {
            return QFile::copy(kept, settings.file) && openCopy();
        }
        const QString part = kept + QStringLiteral(".part");
        QFile::remove(part);
        return writeHere() && connection.execute(QStringLiteral("VACUUM INTO ?"), {part})
               && QFile::rename(part, kept);
    }
    std::optional<ConnectionSettings> server = postgresServer();
    Connection admin;
    if (!server || !admin.open(*server)) {
        *error = QStringLiteral("the PostgreSQL server cannot be reached");
        return false;
    }
    const QString kept = detail::keptDatabase(folder, sample);
    if (detail::serverHas(admin, kept)) {
        return admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + settings.database)
               && admin.execute(detail::copyStatement(admin, settings.database, kept)) && openCopy();
    }
    if (!writeHere()) {
        return false;
    }
    // A template may have no one connected to it while it is copied.
    connection.close();
    const QString part = kept + QStringLiteral("_part");
    return admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + part)
           && admin.execute(detail::copyStatement(admin, part, settings.database))
           && admin.execute(QStringLiteral("ALTER DATABASE ") + part + QStringLiteral(" RENAME TO ") + kept)
           && openCopy();
}

} // namespace BenchSupport
