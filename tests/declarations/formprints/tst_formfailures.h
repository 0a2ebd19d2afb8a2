#pragma once

#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "common/core/ErrorText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <QList>

#include <functional>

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

/// One failure a form is tried with: its name for `arrange`, the message it shows (TCVN3; empty:
/// the error's own description) and the message's style.
struct Case
{
    const char *failure;
    QString message;
    int style;
};

/// What every print of a declaration tells alike: no declaration chosen, the template missing, the
/// copy in use and the template unreadable (its message naming `templateName`, "X.xls").
inline QList<Case> commonCases(const QString &templateName)
{
    return {
        {"no row",
         QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
         MsgStyle::Exclamation},
        {"template missing", QString(), MsgStyle::Critical},
        {"copy in use", QStringLiteral("H\u00b7y \u00ae\u00e3ng c\u00b8c file Excel \u00aeang m\u00eb"),
         MsgStyle::Exclamation},
        {"unreadable template",
         QStringLiteral("B\u00b9n h\u00b7y ki\u00d3m tra l\u00b9i file c\u00cau h\u00d7nh Excel ")
             + templateName,
         MsgStyle::Exclamation},
    };
}

/// The columns kind, failure, message and style, a row a database and case.
inline void addRows(const QList<Case> &cases)
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("style");
    for (const auto &[kindName, kind] : TestDatabase::kinds()) {
        for (const Case &c : cases) {
            QTest::newRow(qPrintable(kindName + QLatin1Char(' ') + QLatin1String(c.failure)))
                << kind << QString::fromLatin1(c.failure) << c.message << c.style;
        }
    }
}

/// A template file of the program's "Template" folder, as the workbook layer names it.
inline QString templateFile(const QString &name)
{
    return Workbook::filePath(QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name));
}

/// A failed print as the user sees it: the one message expected, shown with `style`'s icon, no
/// workbook shown; and the failure in the error log under `place` exactly when `logged`.
inline void verifyTold(const ScriptedDialogs &dialogs, int style, const QString &place, bool logged)
{
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().constFirst().style & 0xF0, style & 0xF0);
    // Nothing half-filled reaches the user.
    QVERIFY(dialogs.openedDocuments().isEmpty());
    QFile log(ErrorLogFilePath());
    const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    QCOMPARE(text.contains(place), logged);
}

/// The print of declaration `key` (of a key without its row for "no row") after `failure` was
/// arranged on `templatePath` and the copy `copyName`: it fails and tells `message`, as
/// verifyTold checks with `style` and `place` (a missing declaration is no failure to log).
inline void tryPrint(const QString &failure, const QString &message, int style, qint32 key,
                     const QString &templatePath, const QString &copyName,
                     const std::function<bool(qint32 key)> &print, const QString &place)
{
    const bool noRow = failure == QLatin1String("no row");
    QVERIFY(arrange(failure, templatePath, copyName));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(message, MsgResult::Ok);
    QVERIFY(!print(noRow ? key + 1000 : key));
    verifyTold(dialogs, style, place, !noRow);
}

} // namespace FormFailures
