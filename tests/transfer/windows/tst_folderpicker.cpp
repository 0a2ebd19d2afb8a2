#include "TestRegistry.h"
#include "tst_transferwindowsfixture.h"

#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "transfer/windows/frmShowInfo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString stored()
{
    return GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                          QStringLiteral("ExportPath"));
}

// Opens the picker, notes where it starts, then lets `act` close it.
QString choose(ScriptedDialogs &dialogs, QString *startedOn, const std::function<void(frmShowFolder *)> &act)
{
    dialogs.expectModal(
        [startedOn, act](QWidget *window) {
            auto *picker = qobject_cast<frmShowFolder *>(window);
            if (startedOn) {
                *startedOn = picker->currentFolder();
            }
            act(picker);
            return 0;
        },
        QStringLiteral("frmShowFolder"));
    return frmShowFolder::choose();
}

} // namespace

/// The export folder picker: what it hands back, what it remembers, and skipping.
class FolderPickerTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptedFolderEndsInASeparator_data()
    {
        QTest::addColumn<bool>("root");
        QTest::newRow("a folder") << false;
        QTest::newRow("the root") << true;
    }

    void acceptedFolderEndsInASeparator()
    {
        QFETCH(bool, root);
        Sandbox box;
        ScriptedDialogs dialogs;
        const QString folder = root ? QDir::rootPath() : QDir::cleanPath(box.path(QStringLiteral("Data")));
        QDir().mkpath(folder);
        const QString chosen = choose(dialogs, nullptr, [&](frmShowFolder *picker) {
            QVERIFY(picker->setCurrentFolder(folder));
            QCOMPARE(QDir::fromNativeSeparators(picker->txtFolder()->text()), folder);
            picker->cmdChapNhan()->click();
        });
        QCOMPARE(chosen, root ? folder : folder + QLatin1Char('/'));
        // Stored without the separator, except at the root.
        QCOMPARE(QDir::fromNativeSeparators(stored()), folder);
    }

    void opensOnTheFolderAcceptedLast()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        QString startedOn;
        // Nothing stored yet: the working folder.
        choose(dialogs, &startedOn, [](frmShowFolder *picker) { picker->cmdExit()->click(); });
        QCOMPARE(startedOn, QDir::cleanPath(QDir::currentPath()));
        const QString folder = QDir::cleanPath(box.path(QStringLiteral("Out")));
        QDir().mkpath(folder);
        choose(dialogs, nullptr, [&](frmShowFolder *picker) {
            picker->setCurrentFolder(folder);
            picker->cmdChapNhan()->click();
        });
        choose(dialogs, &startedOn, [](frmShowFolder *picker) { picker->cmdExit()->click(); });
        QCOMPARE(startedOn, folder);
        QVERIFY(Forms::instance<frmShowFolder>()->txtFolder()->isReadOnly());
    }

    // "&Bá qua" and the close box both hand back nothing and leave the stored folder alone, also
    // after an earlier opening handed one back.
    void skippingGivesNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("skip button") << false;
        QTest::newRow("close box") << true;
    }

    void skippingGivesNothing()
    {
        QFETCH(bool, closeBox);
        Sandbox box;
        ScriptedDialogs dialogs;
        const QString folder = QDir::cleanPath(box.path(QStringLiteral("Kept")));
        QDir().mkpath(folder);
        QCOMPARE(choose(dialogs, nullptr,
                        [&](frmShowFolder *picker) {
                            picker->setCurrentFolder(folder);
                            picker->cmdChapNhan()->click();
                        }),
                 folder + QLatin1Char('/'));
        const QString other = QDir::cleanPath(box.path(QStringLiteral("Other")));
        QDir().mkpath(other);
        const QString chosen = choose(dialogs, nullptr, [&](frmShowFolder *picker) {
            picker->setCurrentFolder(other);
            if (closeBox) {
                picker->close();
            } else {
                picker->cmdExit()->click();
            }
        });
        QVERIFY(chosen.isEmpty());
        QCOMPARE(QDir::fromNativeSeparators(stored()), folder);
    }

    void aStoredFolderThatIsGoneIsReported()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        SaveSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), QStringLiteral("ExportPath"),
                        box.path(QStringLiteral("Gone")));
        QString shown;
        QString startedOn;
        // The load reports before the picker shows.
        expectErrorWindow(dialogs, &shown);
        dialogs.expectModal(
            [&](QWidget *window) {
                startedOn = qobject_cast<frmShowFolder *>(window)->currentFolder();
                return 0;
            },
            QStringLiteral("frmShowFolder"));
        QVERIFY(frmShowFolder::choose().isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("Gone")), qPrintable(shown));
        QCOMPARE(startedOn, QDir::cleanPath(QDir::currentPath()));
    }

    void resultBoxShowsTheLinesReadOnly()
    {
        Sandbox box;
        ScriptedDialogs dialogs;
        QString shown;
        bool readOnly = false;
        dialogs.expectModal(
            [&](QWidget *window) {
                auto *info = qobject_cast<frmShowInfo *>(window);
                shown = info->txtMsg()->toPlainText();
                readOnly = info->txtMsg()->isReadOnly();
                info->cmdDong()->click();
                return 0;
            },
            QStringLiteral("frmShowInfo"));
        frmShowInfo::showText(QStringLiteral("1. a\r\n2. b\r\n"));
        QCOMPARE(shown, QStringLiteral("1. a\n2. b\n"));
        QVERIFY(readOnly);
    }
};

PARV_TEST(FolderPickerTest)
#include "tst_folderpicker.moc"
