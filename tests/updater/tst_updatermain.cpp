#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "common/update/CheckProcess.h"
#include "core/UpdaterSandbox.h"
#include "platform/widgets/VnText.h"
#include "updater/UpdaterProgram.h"
#include "updater/chameleonButton.h"
#include "updater/core/UpdateCycle.h"
#include "updater/frmMain.h"
#include "updater/frmThongBao.h"
#include "updater/frmThongtinSP.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

/// The updater's hidden main window: its load, the tray menu's commands and the product
/// information window.
class UpdaterMainTest : public QObject
{
    Q_OBJECT

    static std::unique_ptr<frmMain> startUpdater(ManualTickClock &clock)
    {
        UpdaterProgram::StartOptions options;
        options.anotherCopyRuns = [] { return false; };
        return UpdaterProgram::start(clock, options);
    }

private slots:
    void bytes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("version 1.1") << 257 << 1 << 1;
        QTest::newRow("version 2.2") << 0x0202 << 2 << 2;
        QTest::newRow("low only") << 0x00ff << 255 << 0;
        QTest::newRow("minus one") << -1 << 255 << 0;
        QTest::newRow("signed high byte") << -256 << 0 << 255;
        QTest::newRow("signed division truncates") << -32767 << 1 << 129;
    }
    void bytes()
    {
        QFETCH(int, value);
        QFETCH(int, lo);
        QFETCH(int, hi);
        QCOMPARE(frmMain::lobyte(qint16(value)), lo);
        QCOMPARE(frmMain::hibyte(qint16(value)), hi);
    }

    void loadStaysHiddenAndChecksOnce()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        UpdaterSandbox::setMachine(QStringLiteral("UserInfo"), QStringLiteral("Key_MADN"),
                                   QStringLiteral("0101"));
        sandbox.maker.setLatestDate(QStringLiteral("05/04/2013"));
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Auto Updater  ORIMX"));
        QCOMPARE(window->installedDateText(), QStringLiteral("05/04/2013"));
        QCOMPARE(UpdaterState::state().installedDateText, QStringLiteral("05/04/2013"));
        QCOMPARE(UpdaterState::state().helpPageAddress, window->helpPageAddress());
        QCOMPARE(window->helpPageAddress(),
                 QStringLiteral("http://") + sandbox.maker.hostAndPort()
                     + QStringLiteral("/orim/HelpOnLine.asp?MaDN=0101&LastUpdate=05/04/2013&TenDN="));
        QVERIFY(UpdaterState::state().AutoCheckEnabled);
        QVERIFY(!UpdaterState::state().ConnectFailed);
        QCOMPARE(sandbox.asked(), 1);
        QCOMPARE(window->cycle().tickCounter(), 1);
        QCOMPARE(clock.interval(), 60000);
        QCOMPARE(UpdaterSandbox::logText(), QString());
    }

    void secondCopyEndsBeforeAnything()
    {
        UpdaterSandbox sandbox;
        ManualTickClock clock;
        UpdaterProgram::StartOptions options;
        options.anotherCopyRuns = [] { return true; };
        QVERIFY(!UpdaterProgram::start(clock, options));
        QCOMPARE(sandbox.asked(), 0);
        QVERIFY(UpdaterState::state().installedDateText.isEmpty());
        // The real probe: this test program is no updater, so no copy of it runs.
        QVERIFY(!UpdaterProgram::imageName().isEmpty());
    }

    void secondCopyOfTheProgramEndsAtOnce()
    {
        // The program itself, copied into a folder of its own; its log and settings go to the
        // user's data folder, which is under that folder too.
        const QString built = QCoreApplication::applicationDirPath()
                              + QStringLiteral("/../../apps/AutoUpdateORIMX/") + UpdaterProgram::imageName();
        if (!QFile::exists(built)) {
            QSKIP("the updater program is not built beside the tests");
        }
        // The program finds its second copy by name among the machine's processes, so a copy
        // that another checkout's tests run on this machine would be taken for it.
        if (CheckProcess::IsProcessRunning(UpdaterProgram::imageName())) {
            QSKIP("another copy of the updater runs on this machine");
        }
        QTemporaryDir folder;
        const QString program = folder.filePath(UpdaterProgram::imageName());
        QVERIFY(QFile::copy(built, program));
        for (const char *table : {"TCVNVowels.txt", "UnicodeVowels.xml"}) {
            QVERIFY(QFile::copy(QFileInfo(built).dir().filePath(QLatin1String(table)),
                                folder.filePath(QLatin1String(table))));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.path());
        const QDir data(folder.filePath(QStringLiteral("NVQ/PARV_SX")));
        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        // Running once it has written the log of its first check (no LastUpdate there).
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(data.filePath(QStringLiteral("OrimErr.log"))), TestWait::ms);
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(program, {});
        QVERIFY(second.waitForFinished(TestWait::ms));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished(TestWait::ms));
        // Only the first copy checked.
        QFile log(data.filePath(QStringLiteral("OrimErr.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QCOMPARE(text.count("checkUpdateProduct()"), 1);
        // The updater's own version, which its start gives the log.
        QVERIFY(text.contains("\tV1.0\t"));
    }

    void serviceWithoutDateSetsConnectFailed()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        QVERIFY(UpdaterState::state().ConnectFailed); // the double answers Ok="no" without a date
        sandbox.maker.setLatestDate(QStringLiteral("05/04/2013"));
        clock.tick(10);
        QVERIFY(!UpdaterState::state().ConnectFailed);
    }

    void unreadableDatesAreLogged_data()
    {
        QTest::addColumn<QString>("lastUpdate");
        QTest::addColumn<QString>("dateDownload");
        QTest::newRow("LastUpdate absent") << ""
                                           << "";
        QTest::newRow("LastUpdate not a date") << "05-04-2013"
                                               << "";
        QTest::newRow("DateDownload not a date") << "05/04/2013"
                                                 << "hôm qua";
    }
    void unreadableDatesAreLogged()
    {
        QFETCH(QString, lastUpdate);
        QFETCH(QString, dateDownload);
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"), lastUpdate);
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("DateDownload"), dateDownload);
        sandbox.maker.setLatestDate(QStringLiteral("06/04/2013"));
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        QVERIFY(window);
        QVERIFY(!window->checkUpdateProduct());
        QVERIFY(UpdaterState::state().ConnectFailed);
        QVERIFY(!window->cycle().isBusy());
        QCOMPARE(UpdaterSandbox::logEntries().size(), 4); // the load's check and this one
        QVERIFY(UpdaterSandbox::logText().contains(
            QStringLiteral("Class:frmMain\\Function:checkUpdateProduct()\\")));
        QVERIFY(!QFile::exists(Updater::UpdateCycle::packagePath()));
        QCOMPARE(UpdaterSandbox::machine(QStringLiteral("ORIMVAR"), QStringLiteral("DateDownload")),
                 dateDownload);
    }

    void notices()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        sandbox.maker.setLatestDate(QStringLiteral("05/04/2013"));
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        const auto shownText = [](frmThongBao *notice) {
            const QString text = VnText::text(notice->lblThongBao);
            notice->close();
            return text;
        };

        // LastUpdate is read again for the installed-date notice.
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("06/04/2013"));
        frmThongBao *installed = window->showInstalledDateNotice();
        QVERIFY(installed);
        QCOMPARE(installed->lblURL->text(), window->helpPageAddress());
        QCOMPARE(shownText(installed), frmThongBao::installedDateMessage(QStringLiteral("06/04/2013")));

        // Nothing newer: the notice says so.
        frmThongBao *nothing = window->showCheckNotice();
        QVERIFY(nothing);
        QCOMPARE(shownText(nothing), frmThongBao::checkMessage(QStringLiteral("06/04/2013"), false));
        // The service answers, but without a date: not the connection's fault.
        sandbox.maker.setLatestDate(QString());
        frmThongBao *noDate = window->showCheckNotice();
        QVERIFY(noDate);
        QCOMPARE(shownText(noDate), frmThongBao::checkMessage(QStringLiteral("06/04/2013"), true, true));
        // An error page is an answer too.
        sandbox.maker.setLatestDate(QStringLiteral("07/04/2013"));
        sandbox.maker.setUpdateFailure(UpdaterSandbox::updaterPath(),
                                       MakerServicesDouble::UpdateFailure::ErrorStatus);
        frmThongBao *errorPage = window->showCheckNotice();
        QVERIFY(errorPage);
        QCOMPARE(shownText(errorPage), frmThongBao::checkMessage(QStringLiteral("06/04/2013"), true, true));
        // No answer from the service: a short wait, as nothing comes.
        sandbox.maker.setUpdateFailure(UpdaterSandbox::updaterPath(),
                                       MakerServicesDouble::UpdateFailure::NoAnswer);
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerTimeoutMs"),
                                   QStringLiteral("400"));
        frmThongBao *offline = window->showCheckNotice();
        QVERIFY(offline);
        QCOMPARE(shownText(offline), frmThongBao::checkMessage(QStringLiteral("06/04/2013"), true));
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("MakerTimeoutMs"),
                                   QStringLiteral("60000"));
        sandbox.maker.setUpdateFailure(UpdaterSandbox::updaterPath(),
                                       MakerServicesDouble::UpdateFailure::None);
        // A package downloaded: no notice.
        sandbox.maker.setLatestDate(QStringLiteral("07/04/2013"));
        QVERIFY(!window->showCheckNotice());
        QCOMPARE(UpdaterSandbox::machine(QStringLiteral("ORIMVAR"), QStringLiteral("DateDownload")),
                 QStringLiteral("07/04/2013"));
    }

    void exitAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("Yes") << int(MsgResult::Yes) << true;
        QTest::newRow("No") << int(MsgResult::No) << false;
    }
    void exitAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        UpdaterSandbox sandbox;
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        QSignalSpy exits(window.get(), &frmMain::exitRequested);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("B\u00b9n c\u00e3 ch\u00bec ch\u00ben tho\u00b8t kh\u00e1i "
                                             "ch\u00ad\u00acng tr\u00d7nh kh\u00abng?"),
                              answer);
        window->mnuExit->trigger();
        QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::YesNo | MsgStyle::Question);
        QCOMPARE(dialogs.shown().constFirst().title, QStringLiteral("Th\u00abng b\u00b8o"));
        QCOMPARE(exits.size(), ends ? 1 : 0);
        QCOMPARE(clock.isActive(), !ends);
    }

    void helpDocument()
    {
        UpdaterSandbox sandbox;
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("File Help"), MsgResult::Ok);
            window->mnuHelp->trigger();
            QCOMPARE(dialogs.shown().constFirst().style, MsgStyle::Information);
            QVERIFY(dialogs.openedDocuments().isEmpty());
        }
        QFile document(frmMain::helpDocumentPath());
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.close();
        ScriptedDialogs dialogs;
        window->mnuHelp->trigger();
        QCOMPARE(dialogs.openedDocuments(), QStringList{frmMain::helpDocumentPath()});
        QVERIFY(frmMain::helpDocumentPath().endsWith(QStringLiteral("/Help_AutoUpdateORIMX.doc")));
    }

    void trayMenu()
    {
        UpdaterSandbox sandbox;
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        QCOMPARE(VnText::title(window->mnuSystem), QStringLiteral("H\u00d6 th\u00e8ng"));
        QCOMPARE(window->mnuSystem->actions().size(), 3); // Tro giup, the separator, Thoat
        QVERIFY(window->mnuBreak1->isSeparator());
        QCOMPARE(VnText::text(window->mnuExit), QStringLiteral("Th&o\u00b8t"));
        window->trayNotification(frmMain::LeftButtonUp);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->mnuSystem->isVisible());
        window->trayNotification(frmMain::RightButtonUp);
        QVERIFY(window->mnuSystem->isVisible());
        window->mnuSystem->close();
        window->trayNotification(512); // a plain move: ignored
        QVERIFY(!window->mnuSystem->isVisible());
        QVERIFY(!window->isVisible());
    }

    void productInformation()
    {
        UpdaterSandbox sandbox;
        ManualTickClock clock;
        const std::unique_ptr<frmMain> window = startUpdater(clock);
        ScriptedDialogs dialogs;
        QString site;
        bool closedByButton = false;
        dialogs.expectModal(
            [&](QWidget *shown) {
                auto *form = qobject_cast<frmThongtinSP *>(shown);
                if (!form) {
                    return 0;
                }
                site = VnText::text(form->Label4);
                [&] {
                    QCOMPARE(VnText::windowTitle(form),
                             QStringLiteral("Th\u00abng tin s\u00b6n ph\u00c8m Auto Update 1.0"));
                    // The fixed 5610 x 3060 twips; wider only where the title needs it.
                    QCOMPARE(form->height(), 204);
                    QVERIFY(form->width() >= 374);
                    QCOMPARE(VnText::text(form->Label5), QStringLiteral("ORIMX"));
                    QVERIFY(form->Label5->font().bold());
                    QCOMPARE(VnText::text(form->Label1), QStringLiteral("AutoUpdate 1.0"));
                    QVERIFY(VnText::text(form->Label2)
                                .endsWith(QStringLiteral("C\u00abng Ngh\u00d6 Morvane   ")));
                    QVERIFY(form->Label3->isHidden());
                    QCOMPARE(form->cmDDong->Caption(), QStringLiteral("\u00a7\u00e3ng"));
                    QTest::mouseClick(form->Label4, Qt::LeftButton);
                }();
                QTest::mouseClick(form->cmDDong, Qt::LeftButton);
                closedByButton = !form->isVisible();
                return 1;
            },
            QStringLiteral("frmThongtinSP"));
        window->mnuThongTinSP->trigger();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(closedByButton);
        QCOMPARE(site, QStringLiteral("http://") + sandbox.maker.hostAndPort() + QStringLiteral("/"));
        QCOMPARE(dialogs.openedDocuments(), QStringList{site});
    }
};

PARV_TEST(UpdaterMainTest)
#include "tst_updatermain.moc"
