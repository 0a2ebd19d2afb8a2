#pragma once

// Helpers of the workbook tests: golden files (tests/golden/platform/workbooks/<name>, the expected
// WorkbookDump text; running with PARV_UPDATE_GOLDEN set writes the actual text as the new
// reference) and the error number an operation raises.

#include "GoldenFile.h"
#include "platform/core/Error.h"

#include <QString>
#include <QTest>
#include <functional>

namespace WorkbookTestSupport {

inline QString goldenPath(const QString &name)
{
    return GoldenFile::path(QStringLiteral("platform/workbooks/") + name);
}

/// The reference text for `actual` (which it becomes under PARV_UPDATE_GOLDEN).
inline QString expected(const QString &name, const QString &actual)
{
    return GoldenFile::expected(QStringLiteral("platform/workbooks/") + name, actual);
}

/// The number of the Error an action raises, 0 when it raises none.
inline long errorNumberOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.number();
    }
    return 0;
}

} // namespace WorkbookTestSupport
