#pragma once

#include "ErrorText.h"

#include <QString>

class Connection;
class Error;

/// The one common error reporter; the error log text is in ErrorText.h.
///
/// Every procedure's error handler hands its error here. A location text names the procedure
/// ("Class:clsUserListForm\Sub:LoadData()\") and goes directly in front of the description.
/// In C++ an error handler is a catch block:
///
///     try { ... } catch (...) {
///     ReportCurrentError(QStringLiteral("Class:clsUserListForm\\Sub:LoadData()\\")); }

/// Writes the error to the error log, restores the default mouse pointer and shows the error
/// details window modally; when the user agrees there, opens the error report window.
/// number and helpContext as decimal text; only number and description are used.
void ReportError(const QString &number, const QString &source, const QString &description,
                 const QString &helpFile = {}, const QString &helpContext = {});
/// ReportError whose error log lists the provider errors of that connection (the second
/// connection's failures, say) instead of the working connection's.
void ReportErrorOn(Connection *connection, const QString &number, const QString &source,
                   const QString &description);
/// ReportError for a raised Error, its description after the location text.
void ReportError(const Error &error, const QString &location = {});
/// ReportError for the exception being handled (call inside a catch block): an Error with its
/// number, a std::exception with its what(), anything else as an unknown error.
void ReportCurrentError(const QString &location = {});
