#pragma once

// What several benchmarks share.

#include "database/DatabaseSetup.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/Registry.h"
#include "platform/text/Tcvn3.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace BenchSupport {

/// Widgets need an application; the other benchmarks of this program run without one.
inline void ensureApplication()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "parv_bench";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    // the character tables: beside the program, else in the source tree
    if (!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/TCVNVowels.txt"))) {
        Tcvn3::setTableFolder(
            QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../resources")));
    }
}

/// Every message is answered at once, as a clerk pressing OK; nothing opens.
class OkDialogs : public DialogService
{
public:
    int messageBox(const QString &, int, const QString &) override { return MsgResult::Ok; }
    QString inputBox(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    int showModal(QWidget *) override { return 0; }
    bool openDocument(const QString &) override { return false; }
    bool choosePrinter(QPrinter *) override { return false; }
};

/// A new program database (SQLite file `fileName`) in `dir`, with the program's data folder and
/// settings there too. True when it was created.
inline bool createProgramDatabase(const QTemporaryDir &dir, Connection &connection, const QString &fileName)
{
    AppPaths::setDataFolder(dir.path());
    Registry::setStorageFolder(dir.filePath(QStringLiteral("settings")));
    ConnectionSettings settings;
    settings.kind = DatabaseKind::SQLite;
    settings.file = dir.filePath(fileName);
    return DatabaseSetup::open(connection, settings).status == DatabaseSetup::Status::Created;
}

} // namespace BenchSupport
