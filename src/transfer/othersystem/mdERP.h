#pragma once

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <QString>
#include <QVariantList>

#include <functional>

/// The other system's database, which keeps declarations in this system's tables (DToKhaiMD,
/// DHangMDDK): its settings (machine-wide, section "LoginERP" of the program key) and one
/// connection of its own beside the working connection. Only the window that takes declarations
/// from there uses it: it loads the settings and connects when it loads and closes when it goes.
///
/// The other system is a PostgreSQL server; the server setting is its host, with the port after
/// a comma or a colon ("dbhost,5433"). Values reach its statements as bound parameters.
namespace mdERP {

/// The other system's settings, kept program-wide from the moment they are loaded or saved.
struct ERPSettings
{
    QString userId;
    /// Deciphered; only its enciphered form is stored, and it is never logged or shown.
    QString password;
    QString databaseName;
    QString serverName;
};

/// The settings in memory.
ERPSettings &settings();
/// Set by ConnectERP once the connection is open; the window clears it when it loads.
bool &connected();

/// Reads the four values, the password deciphered under the program's cipher key. A stored
/// password that does not decipher raises Error.
void LoadERPSettings();
/// Takes the settings and stores them, the password enciphered. False when the store refused a
/// value (the settings in memory are the new ones all the same).
bool SaveERPSettings(const ERPSettings &values);

/// Where the settings lead: the PostgreSQL server, database, login and password.
ConnectionSettings connectionSettings(const ERPSettings &values);
/// Where ConnectERP goes instead of connectionSettings(), while set (tests put the other system
/// on an SQLite file).
std::function<ConnectionSettings(const ERPSettings &)> &connectionSettingsHook();

/// Opens the connection when the server setting is not empty (nothing otherwise). Raises Error
/// when it cannot; its text names no password.
void ConnectERP();
/// A recordset on the other system's connection; the text becomes the last SQL text. On a
/// failure the error is reported and the error log text shown, `ok` is false and the answer
/// nullptr.
RecordsetPtr OpenRsERP(const QString &sql, const QVariantList &params = {}, bool *ok = nullptr);
/// Runs a statement on the other system's connection. A failure is reported under `location`
/// and answers false.
bool ExecuteERP(const QString &sql, const QVariantList &params, const QString &location);
/// Closes the connection when it was opened and lets it go; the next use starts a new one.
void CloseERP();

/// The other system's connection (created closed at its first use).
Connection &connection();

/// Back to the start: no settings, no connection (tests).
void reset();

} // namespace mdERP
