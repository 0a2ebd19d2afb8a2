#pragma once

#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFile>
#include <QString>

// The failures every declaration form is tried with, set up on its template and its copy.
namespace FormFailures {

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(content);
    return true;
}

/// "template missing", "unreadable template", "copy in use" (the copy `copyName` in "Tempts",
/// holding `copyContent`, open in the desktop's spreadsheet program: its lock file beside it) or
/// "no layout sheet" ("Sheet3" renamed). Any other failure leaves everything as it is. False
/// when the files could not be set up.
inline bool arrange(const QString &failure, const QString &templatePath, const QString &copyName,
                    const QByteArray &copyContent = {})
{
    if (failure == QLatin1String("template missing")) {
        return QFile::remove(templatePath);
    }
    if (failure == QLatin1String("unreadable template")) {
        return writeFile(templatePath, "not a workbook");
    }
    if (failure == QLatin1String("copy in use")) {
        const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
        return QDir().mkpath(tempts.path()) && writeFile(tempts.filePath(copyName), copyContent)
               && writeFile(tempts.filePath(QStringLiteral(".~lock.") + copyName + QLatin1Char('#')), {});
    }
    if (failure == QLatin1String("no layout sheet")) {
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(templatePath);
        book.Worksheets(QStringLiteral("Sheet3")).setName(QStringLiteral("Mau"));
        book.Save();
    }
    return true;
}

} // namespace FormFailures
