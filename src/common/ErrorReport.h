#pragma once

#include "common/core/ErrorText.h"

#include <QString>
#include <type_traits>

class Connection;
class Error;

/// The one common error reporter; the error log text is in ErrorText.h.
///
/// Every procedure's error handler hands its error here. A location text names the procedure
/// ("Class:clsUserListForm\Sub:LoadData()\") and goes directly in front of the description.
/// In C++ a handler that only reports is guarded(); one that does more is a catch block:
///
///     guarded(QStringLiteral("Class:clsUserListForm\\Sub:LoadData()\\"), [&] { ... });
///     try { ... } catch (...) { m_rows.reset(); ReportCurrentError(location); }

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

/// Runs work; whatever it raises (an Error, a std::exception, anything else) is reported as
/// ReportCurrentError reports it, with the location, and goes no further. True when the work
/// ran through. The work returns nothing, so a value it meant to return is never lost here.
template<typename Work>
bool guarded(const QString &location, Work &&work)
{
    static_assert(std::is_void_v<std::invoke_result_t<Work &>>, "guarded work returns nothing");
    try {
        work();
        return true;
    } catch (...) {
        ReportCurrentError(location);
        return false;
    }
}
