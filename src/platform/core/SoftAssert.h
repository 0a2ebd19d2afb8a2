#pragma once

#include <QString>
#include <QtGlobal>
#include <source_location>

/// Checks a condition that must never fail and gives whether it holds. A failure is logged with
/// the condition, file and line, and the caller takes its way out, so the program goes on instead
/// of crashing on it or passing over it in silence:
///
///     if (!PARV_CHECK(row)) {
///         return;
///     }
#define PARV_CHECK(cond) SoftAssert::holds(static_cast<bool>(cond), #cond, __FILE__, __LINE__)

namespace SoftAssert {
/// Logs (category "parv.assert", as a warning) that the condition failed at that place.
void failed(const char *condition, const char *file, int line);
/// The same for a condition written out at run time (a control looked up by name, say); the
/// place is the caller's when the default argument is left.
void failed(const QString &condition, std::source_location where = std::source_location::current());

inline bool holds(bool condition, const char *text, const char *file, int line)
{
    if (Q_UNLIKELY(!condition)) {
        failed(text, file, line);
    }
    return condition;
}
} // namespace SoftAssert
