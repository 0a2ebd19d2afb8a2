#pragma once

// Golden files: the kept text of an output under tests/data/<name>. Running a test with
// PARV_UPDATE_GOLDEN set writes the actual text as the new reference.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace GoldenFile {

inline QString path(const QString &name)
{
    const QString source = qEnvironmentVariable("PARV_SOURCE_DIR");
    if (!source.isEmpty()) {
        return source + QStringLiteral("/tests/data/") + name;
    }
    // This header lies in tests/support.
    return QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().filePath(QStringLiteral("../data/") + name);
}

/// The reference text for `actual` (which it becomes under PARV_UPDATE_GOLDEN); empty when there
/// is none.
inline QString expected(const QString &name, const QString &actual)
{
    QFile file(path(name));
    if (qEnvironmentVariableIsSet("PARV_UPDATE_GOLDEN") && file.open(QIODevice::WriteOnly)) {
        file.write(actual.toUtf8());
        return actual;
    }
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace GoldenFile
