#pragma once

#include <QTest>

/// How long a test waits for what is bound to happen (a list loaded, a window laid out, a
/// process started, a file written): far longer than it takes on a loaded machine. A condition
/// that holds ends the wait at once, so only a failing test waits this long.
namespace TestWait {
constexpr int ms = 120000;
}

#define PARV_TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestWait::ms)
#define PARV_TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestWait::ms)
