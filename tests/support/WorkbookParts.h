#pragma once

// Saved workbooks compared part by part, as unzip gives the parts' bytes.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace WorkbookParts {

/// The unzip program; empty when the machine has none (the caller skips).
inline QString unzip()
{
    return QStandardPaths::findExecutable(QStringLiteral("unzip"));
}

inline QByteArray part(const QString &file, const QString &name)
{
    // unzip takes a name as a pattern: "[Content_Types].xml" would match no part.
    QString pattern = name;
    pattern.replace(QLatin1Char('['), QStringLiteral("\\[")).replace(QLatin1Char(']'), QStringLiteral("\\]"));
    QProcess read;
    read.start(unzip(), {QStringLiteral("-p"), file, pattern});
    read.waitForFinished(60000);
    return read.readAllStandardOutput();
}

/// The parts' names in the order the file holds them.
inline QStringList names(const QString &file)
{
    QProcess list;
    list.start(unzip(), {QStringLiteral("-Z1"), file});
    list.waitForFinished(60000);
    return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

/// The parts of `a`, by name, that `b` does not hold byte for byte, and "(parts)" when the two
/// hold other parts; docProps (the time of the save) aside. A workbook with no styles part counts
/// as one part differing.
inline QStringList differing(const QString &a, const QString &b)
{
    const QStringList parts = names(a);
    QStringList differ;
    if (!parts.contains(QStringLiteral("xl/styles.xml"))) {
        differ << QStringLiteral("xl/styles.xml");
    }
    if (names(b) != parts) {
        differ << QStringLiteral("(parts)");
    }
    for (const QString &name : parts) {
        if (!name.startsWith(QStringLiteral("docProps/")) && part(a, name) != part(b, name)) {
            differ << name;
        }
    }
    return differ;
}

} // namespace WorkbookParts
