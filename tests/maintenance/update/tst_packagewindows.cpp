#include "TestRegistry.h"
#include "TestWait.h"
#include "UpdateWindowSandbox.h"

#include "common/ExchangeGuards.h"
#include "common/core/CommonHooks.h"
#include "exchange/frmThongBao1.h"
#include "exchange/frmThongBao196.h"
#include "maintenance/update/constants.h"
#include "maintenance/update/frmUpdateOnline.h"
#include "maintenance/update/frmUpdateOnlineTQDT.h"
#include "maintenance/update/frmUpdateOnlineTQDT4.h"
#include "maintenance/update/frmUpdateTeamview.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

namespace T = UpdateText;
using Ending = PackageWindowSpec::Ending;

PackageWindow *open(const QString &name)
{
    auto *window = qobject_cast<PackageWindow *>(WindowCatalog::create(name));
    if (window) {
        window->show();
        if (auto *online = qobject_cast<frmUpdateOnline *>(window)) {
            online->Timer1()->stop(); // these rows look at the download, not the version check
        }
    }
    return window;
}

int linesOf(const QByteArray &text)
{
    return int(text.count('\n'));
}

} // namespace

class PackageWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The four windows differ by their row only.
    void rows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("designText");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("temporary");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("advancingReads");
        QTest::addColumn<bool>("enabledAtLoad");
        const QString tq = T::lineBreak + T::downloading + T::productCode + T::update;
        QTest::newRow("frmUpdateOnline")
            << "frmUpdateOnline" << T::onlineCaption << QString() << "/orim/ORIMXUpdate.EXE"
            << "ORIMXUpdateTempt.exe"
            << "ORIMXUpdate.exe" << 6000 << 1463 << false;
        QTest::newRow("frmUpdateOnlineTQDT") << "frmUpdateOnlineTQDT" << T::tqdtCaption
                                             << T::tqdtNote + T::lineBreak << "/orimTQ/ORIMXUpdateTQ.EXE"
                                             << "ORIMXUpdateTemptTQ.exe"
                                             << "ORIMXUpdateTQ.exe" << 6000 << 1463 << true;
        QTest::newRow("frmUpdateOnlineTQDT4") << "frmUpdateOnlineTQDT4" << T::tqdt4Caption
                                              << T::tqdt4Note + T::lineBreak << "/orimTQ/ORIM_EX4Update_X.EXE"
                                              << "ORIM_EX4Update_XTempt.exe"
                                              << "ORIM_EX4Update_X.exe" << 14000 << 3414 << true;
        QTest::newRow("frmUpdateTeamview")
            << "frmUpdateTeamview" << T::teamviewCaption
            << T::teamviewMissing + T::lineBreak + T::teamviewChoose + T::lineBreak << "/TeamViewerQS.exe"
            << "TeamViewerQSTempt.exe"
            << "TeamViewerQS.exe" << 6000 << 1463 << true;
    }
    void rows()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, designText);
        QFETCH(QString, path);
        QFETCH(QString, temporary);
        QFETCH(QString, final);
        QFETCH(int, maximum);
        QFETCH(int, advancingReads);
        QFETCH(bool, enabledAtLoad);
        UpdateWindowSandbox box;
        PackageWindow *window = open(name);
        QVERIFY(window);
        QCOMPARE(window->objectName(), name);
        QCOMPARE(VnText::windowTitle(window), caption);
        QCOMPARE(window->message(), designText);
        QCOMPARE(VnText::text(window->Label1()), T::note);
        QCOMPARE(VnText::text(window->cmdCapNhat()), T::execute);
        QCOMPARE(VnText::text(window->cmDDong()), T::close);
        QCOMPARE(VnText::text(window->lblTotalByte()), T::totalByte);
        QVERIFY(window->Picture1()->isHidden());
        QVERIFY(window->ProgressBar1()->isHidden());
        QVERIFY(window->lblTotalByte()->isHidden());
        QCOMPARE(window->cmdCapNhat()->isEnabled(), enabledAtLoad);
        QVERIFY(window->cmDDong()->isEnabled());
        QCOMPARE(window->ProgressBar1()->maximum(), maximum);
        QCOMPARE(window->downloadAddress(), box.maker.url(path));
        QCOMPARE(QFileInfo(window->temporaryPath()).fileName(), temporary);
        QCOMPARE(window->finalPath(), UpdateWindowSandbox::updateFile(final));
        // The bar counts reads: it stops just below its maximum after the row's number of reads.
        float last = 0;
        for (int read = 1; read <= advancingReads + 20; ++read) {
            window->countRead(qint64(read) * 4096);
            if (read <= advancingReads) {
                QVERIFY2(window->progressValue() > last, qPrintable(QString::number(read)));
            } else {
                QCOMPARE(window->progressValue(), last);
            }
            last = window->progressValue();
        }
        QVERIFY(last < float(maximum));
        QCOMPARE(VnText::text(window->lblTotalByte()),
                 PackageDownload::kilobytesText(qint64(advancingReads + 20) * 4096));
    }

    // The edition packages hand over as the online update does; the remote-help window closes
    // and starts the tool while the program goes on.
    void command_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<bool>("handsOver");
        const QString runUpdate = T::lineBreak + T::runUpdate + T::productCode + T::update;
        const QString downloading = T::lineBreak + T::downloading + T::productCode + T::update;
        QTest::newRow("frmUpdateOnlineTQDT") << "frmUpdateOnlineTQDT" << downloading + runUpdate << true;
        QTest::newRow("frmUpdateOnlineTQDT4") << "frmUpdateOnlineTQDT4" << downloading + runUpdate << true;
        QTest::newRow("frmUpdateTeamview") << "frmUpdateTeamview" << T::lineBreak + T::runDownload << false;
    }
    void command()
    {
        QFETCH(QString, name);
        QFETCH(QString, endText);
        QFETCH(bool, handsOver);
        UpdateWindowSandbox box;
        PackageWindow *window = open(name);
        const QString design = window->message();
        const QString file = window->finalPath();
        QVERIFY(SiteSandbox::writeSigned(file, "an older package, replaced"));
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        QCOMPARE(window->message(), design + endText);
        QCOMPARE(SiteSandbox::read(file), recorderProgram());
        QCOMPARE(box.programEnded(), handsOver);
        QCOMPARE(box.ended.size(), handsOver ? 1 : 0);
        QVERIFY(window->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(file), TestWait::ms);
    }

    // The version-4 package comes from the maker's second site when one is set.
    void secondSite()
    {
        UpdateWindowSandbox box;
        MakerServicesDouble second;
        second.start();
        second.setSignedDownload(QString::fromUtf16(MakerServicesDouble::PackageEX4Path), recorderProgram());
        SiteSandbox::setMachine(QStringLiteral("MakerHost4"), second.hostAndPort());
        PackageWindow *window = open(QStringLiteral("frmUpdateOnlineTQDT4"));
        QCOMPARE(window->downloadAddress(),
                 second.url(QString::fromUtf16(MakerServicesDouble::PackageEX4Path)));
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        QCOMPARE(second.received().size(), 2); // the package and its signature
        QVERIFY(box.maker.received().isEmpty());
        QVERIFY(box.programEnded());
        QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(window->finalPath()), TestWait::ms);
    }

    // Remote help: a tool that checks out starts at once; one that does not is fetched again.
    void remoteHelp()
    {
        UpdateWindowSandbox box;
        const QString tool = TeamViewerPath();
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [](QWidget *window) {
                QTest::mouseClick(static_cast<PackageWindow *>(window)->cmdCapNhat(), Qt::LeftButton);
                return 0;
            },
            QStringLiteral("frmUpdateTeamview"));
        TroGiupTeamView(); // nothing there yet: the download window
        QCOMPARE(dialogs.pending(), 0);
        // The download window starts the checked copy.
        QTRY_COMPARE_WITH_TIMEOUT(
            linesOf(SiteSandbox::read(UpdateWindowSandbox::copyOf(tool) + QStringLiteral(".ran"))), 1,
            TestWait::ms);
        TroGiupTeamView(); // downloaded and signed: started directly
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(SiteSandbox::read(tool + QStringLiteral(".ran"))), 1, TestWait::ms);
        QVERIFY(!box.programEnded());
        QVERIFY(box.ended.isEmpty());

        // Changed since it was downloaded: not started, fetched again instead.
        QVERIFY(SiteSandbox::write(tool, recorderProgram() + "changed"));
        QVERIFY(!CommonHooks::verifyDownloadedTool()(tool));
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmUpdateTeamview"));
        TroGiupTeamView();
        QCOMPARE(dialogs.pending(), 0);
    }

    // The notices open their windows by name.
    void opened()
    {
        UpdateWindowSandbox box;
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmUpdateOnlineTQDT4"));
        QVERIFY(frmThongBao196::openUpgradeWindow());
        frmThongBao196::openUpgradeWindow()();
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmUpdateOnline"));
        QTest::mouseClick(Forms::instance<frmThongBao1>()->cmdOK(), Qt::LeftButton);
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(PackageWindowsTest)
#include "tst_packagewindows.moc"
