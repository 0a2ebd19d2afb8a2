#pragma once

// Golden files: the kept text of an output under tests/golden/<name>. Running a test with
// PARV_UPDATE_GOLDEN set writes the actual text as the new reference.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

namespace GoldenFile {

inline QString path(const QString &name)
{
    const QString source = qEnvironmentVariable("PARV_SOURCE_DIR");
    if (!source.isEmpty()) {
        return source + QStringLiteral("/tests/golden/") + name;
    }
    // This header lies in tests/support.
    return QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().filePath(QStringLiteral("../golden/") + name);
}

/// The command that runs the current test function (and row) again with PARV_UPDATE_GOLDEN set.
inline QString updateCommand()
{
    const QStringList args = QCoreApplication::arguments();
    QString command = QStringLiteral("PARV_UPDATE_GOLDEN=1 ") + QCoreApplication::applicationFilePath();
    // The test programs take the class to run as their first argument.
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        command += QLatin1Char(' ') + args.at(1);
    }
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    const char *row = QTest::currentDataTag();
    if (row && *row) {
        function += QLatin1Char(':') + QString::fromUtf8(row);
    }
    return command + QStringLiteral(" '") + function + QLatin1Char('\'');
}

/// The reference text for `actual` (which it becomes under PARV_UPDATE_GOLDEN); empty when there
/// is none. A reference that is missing or differs is told with the command that rewrites it.
inline QString expected(const QString &name, const QString &actual)
{
    QFile file(path(name));
    if (qEnvironmentVariableIsSet("PARV_UPDATE_GOLDEN") && file.open(QIODevice::WriteOnly)) {
        file.write(actual.toUtf8());
        return actual;
    }
    const QString kept = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (kept != actual) {
        qWarning("golden file %s %s; if the new output is right, %s rewrites it (then review git diff)",
                 qPrintable(QDir::cleanPath(file.fileName())), file.exists() ? "differs" : "is missing",
                 qPrintable(updateCommand()));
    }
    return kept;
}

} // namespace GoldenFile
