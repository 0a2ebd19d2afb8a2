#pragma once

// Helpers of the workbook tests: golden files (tests/data/workbook/<name>, the expected
// WorkbookDump text; running with PARV_UPDATE_GOLDEN set writes the actual text as the new
// reference) and the error number an operation raises.

#include "Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <functional>

namespace WorkbookTestSupport {

inline QString goldenPath(const QString &name)
{
    const QString source = qEnvironmentVariable("PARV_SOURCE_DIR");
    if (!source.isEmpty()) {
        return source + QStringLiteral("/tests/data/workbook/") + name;
    }
    // This header lies in tests/platform.
    return QFileInfo(QString::fromUtf8(__FILE__))
        .absoluteDir()
        .filePath(QStringLiteral("../data/workbook/") + name);
}

/// The reference text for `actual` (which it becomes under PARV_UPDATE_GOLDEN).
inline QString expected(const QString &name, const QString &actual)
{
    QFile file(goldenPath(name));
    if (qEnvironmentVariableIsSet("PARV_UPDATE_GOLDEN") && file.open(QIODevice::WriteOnly)) {
        file.write(actual.toUtf8());
        return actual;
    }
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
