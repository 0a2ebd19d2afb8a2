#pragma once

#include "common/core/ProgramConnections.h"

#include <QString>
#include <QVariantList>

/// The two program-wide connections (ProgramConnections.h) and the plain statement runners.
///
/// Statements carry '?' placeholders and their values travel as bound parameters, in order; the
/// statement text (never the values) is kept in gsLastSQL for the error log. A failure is
/// reported through the common error reporter, whose window the user sees.

/// (Re)opens the working connection from the settings. False after one error report.
/// On success the database panel of the status bar shows "CSDL:" + server + "\" + database.
bool OpenConnection();
/// The same for the second connection.
bool OpenConnectionRoot();

/// Runs a statement on the working connection. A failure is reported through ReportError with
/// "Sub:ExecuteSQL\" and the answer is false; the caller stops there.
bool ExecuteSQL(const QString &sql, const QVariantList &params = {});
/// The same on the second connection ("Sub:ExecuteSQLRoot\").
bool ExecuteSQLRoot(const QString &sql, const QVariantList &params = {});
