#pragma once

#include "Sandbox.h"
#include "SmallYear.h"

#include "common/core/GlobalState.h"
#include "transfer/windows/frmShowFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

/// The synthetic year, logged on as its enterprise at its office.
inline const SampleSettings kTransferYear = SmallYear::settings(45);

class TransferSandbox : public Sandbox
{
public:
    explicit TransferSandbox(TestDatabase &db)
        : Sandbox(db)
    {
        SmallYear::logOn();
        Global::state().TenHQ = QStringLiteral("Chi côc H¶i quan");
    }

    /// A folder of the sandbox (made when missing), ending in a separator.
    QString folderOf(const QString &name)
    {
        const QString p = path(name);
        QDir().mkpath(p);
        return QDir::cleanPath(p) + QLatin1Char('/');
    }

    static void write(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

/// Answers the folder picker by opening a folder and accepting it (an empty folder skips).
inline void expectFolder(ScriptedDialogs &dialogs, const QString &folder)
{
    dialogs.expectModal(
        [folder](QWidget *window) {
            auto *picker = qobject_cast<frmShowFolder *>(window);
            if (!picker) {
                return 0;
            }
            if (folder.isEmpty()) {
                picker->cmdExit()->click();
            } else {
                picker->setCurrentFolder(folder);
                picker->cmdChapNhan()->click();
            }
            return 0;
        },
        QStringLiteral("frmShowFolder"));
}
