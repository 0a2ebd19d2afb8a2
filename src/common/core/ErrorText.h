#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class Connection;
struct ProviderError;

/// The texts of an error, with no window: where it happened, what a refusal of the database
/// means in the program's words, and the error log's entry with secrets masked. The reporter that
/// shows an error to the user (ErrorReport.h) builds on them; the layers below the windows use
/// them alone.

/// The location text of a procedure: ErrorLocation(u"Class:clsUserListForm", u"Sub", u"LoadData")
/// gives "Class:clsUserListForm\Sub:LoadData()\".
QString ErrorLocation(QStringView object, QStringView kind, QStringView procedure);

/// Builds the error log text (module and procedure, description, ". SQL:" and the last SQL text,
/// then the provider errors of the connection, which are cleared), appends it to the error log,
/// and returns it followed by CR LF, "Logfile:" and the log file's path. Writing failures are
/// passed over. connection may be nullptr (no provider errors).
QString BuildErrorLog(const QString &moduleName, const QString &procName, Connection *connection,
                      const QString &description);

/// What a refusal of the database means, in the program's words (TCVN3), for each kind the data
/// layer tells apart (DatabaseFailure.h): a code that is there already, a text longer than its
/// column, a required value missing, a number out of range, a value of the wrong kind, a missing
/// or used related row, a row another workstation holds, a database that cannot be reached.
/// Empty when the errors name no such refusal.
QString ProviderRefusalText(const QList<ProviderError> &errors);

/// "PARV_SX_Err.log" in the data folder.
QString ErrorLogFilePath();

/// Masks secrets in a statement or connection text for the log (password=..., Password =...).
QString MaskSecrets(const QString &text);
