#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class SampleYear;

/// Puts a sample year into a database of the program's schema and tells what a database holds,
/// so that two runs can be compared.
class SampleWriter
{
public:
    struct TableSummary
    {
        QString table;
        qint64 rows = 0;
        QString checksum; // MD5 of the table's rows, whatever order the database keeps them in
    };

    /// Writes the enterprise, its customs office, department and gates (unless the database has
    /// them already), its catalogue lists, raw materials, products and norms, and its declarations
    /// with their goods lines, all in one transaction. Registered declarations are written as
    /// sent and then moved through their stages by the program's stage writer, which gives them
    /// their number, their inspected and taxed lines and adjustment set 0. Bills of lading go with
    /// their declarations, with their containers. A year with a settlement also gets its
    /// carried-over stock lines, the day gap and its dossier with the schedule list and schedules
    /// BK01-BK09. Amended versions come last, with their own lines and bills, outside the
    /// settlement's lists. Refuses a database that already holds declarations, raw materials,
    /// products, norms, dossiers or stock lines. False with the reason in `error`; nothing is
    /// written then.
    static bool write(Connection &connection, const SampleYear &year, QString *error);

    /// The tables write() fills.
    static QStringList tables();
    /// Row count and checksum of each of those tables; nullopt with the reason when one cannot
    /// be read.
    static std::optional<QList<TableSummary>> summary(Connection &connection, QString *error);
};
