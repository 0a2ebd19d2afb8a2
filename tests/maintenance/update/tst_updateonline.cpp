#include "TestRegistry.h"
#include "TestWait.h"
#include "UpdateWindowSandbox.h"

#include "common/core/constants.h"
#include "common/update/PackageSignature.h"
#include "maintenance/update/constants.h"
#include "maintenance/update/frmUpdateOnline.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

namespace T = UpdateText;
using Failure = MakerServicesDouble::UpdateFailure;
using Signature = MakerServicesDouble::Signature;

const QString UpdatePath = QString::fromUtf16(MakerServicesDouble::UpdatePath);
const QString PackagePath = QString::fromUtf16(MakerServicesDouble::PackagePath);

QString checked(const QString &latest)
{
    return T::version + T::productCode + T::inUseUpdated + CommonText::buildDate + T::lineBreak + T::version
           + T::productCode + T::latestUpdated + latest;
}
const QString Newer
    = checked(QStringLiteral("06/04/2013")) + T::lineBreak + T::lineBreak + T::closeOthersFirst;
const QString NoDate = checked({}) + T::lineBreak + T::lineBreak + T::noInformation + T::checkFirewall;
// The service answered, but gave no date: the connection is not blamed.
const QString AnsweredWithoutDate = checked({}) + T::lineBreak + T::lineBreak + T::answeredWithoutDate;

frmUpdateOnline *openWindow()
{
    frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
    window->show();
    return window;
}

} // namespace

class UpdateOnlineTest : public QObject
{
    Q_OBJECT

private slots:
    // The check runs once the window has appeared, and its texts follow the service's answer.
    void versionCheck_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("06/04/2013 is newer") << "06/04/2013" << int(Failure::None) << Newer << true;
        QTest::newRow("05/04/2013 is the build date")
            << "05/04/2013" << int(Failure::None)
            << checked(QStringLiteral("05/04/2013")) + T::lineBreak + T::upToDate << false;
        QTest::newRow("an older date")
            << "01/01/2013" << int(Failure::None)
            << checked(QStringLiteral("01/01/2013")) + T::lineBreak + T::upToDate << false;
        QTest::newRow("no date") << "" << int(Failure::None) << AnsweredWithoutDate << false;
        QTest::newRow("Ok Yes") << "06/04/2013" << int(Failure::CapitalYes) << AnsweredWithoutDate << false;
        QTest::newRow("not XML") << "06/04/2013" << int(Failure::NotXml) << AnsweredWithoutDate << false;
        QTest::newRow("status 500") << "06/04/2013" << int(Failure::ErrorStatus) << AnsweredWithoutDate
                                    << false;
        QTest::newRow("time-out") << "06/04/2013" << int(Failure::NoAnswer) << NoDate << false;
    }
    void versionCheck()
    {
        QFETCH(QString, date);
        QFETCH(int, failure);
        QFETCH(QString, message);
        QFETCH(bool, enabled);
        UpdateWindowSandbox box;
        box.maker.setLatestDate(date);
        box.maker.setUpdateFailure(UpdatePath, Failure(failure));
        if (Failure(failure) == Failure::NoAnswer) {
            SiteSandbox::quickTimeOut();
        }
        frmUpdateOnline *window = openWindow();
        QVERIFY(!window->cmdCapNhat()->isEnabled());
        QVERIFY(window->Timer1()->isActive());
        // The bound only ends a check that never finishes.
        QTRY_VERIFY_WITH_TIMEOUT(!window->Timer1()->isActive() && !window->message().isEmpty(), TestWait::ms);
        QCOMPARE(window->message(), message);
        QCOMPARE(window->cmdCapNhat()->isEnabled(), enabled);
        QVERIFY(window->cmdRefresh()->isEnabled());
        QCOMPARE(window->txtMsg()->toPlainText(),
                 VnText::toScreen(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // The request went out as the service expects it and its copy was kept.
        const XmlDocument sent = box.maker.lastUpdateRequest(UpdatePath);
        QCOMPARE(sent.selectSingleNode(QStringLiteral("Root/Function")).text(),
                 QStringLiteral("GetLastUpdate"));
        QCOMPARE(sent.selectSingleNode(QStringLiteral("Root/SanPham")).text(), QStringLiteral("ORIM_X"));
        QCOMPARE(sent.selectSingleNode(QStringLiteral("Root/Demo")).text(), QStringLiteral("Yes"));
        QCOMPARE(SiteSandbox::read(AppPaths::dataFolder() + QStringLiteral("/send.xml")),
                 box.maker.received(UpdatePath).constLast().body);
    }

    // A window closed before its first check asks nothing.
    void closedBeforeTheCheck()
    {
        UpdateWindowSandbox box;
        frmUpdateOnline *window = openWindow();
        // Its check falls due at the next pass of the event loop: only the closing stops it.
        window->Timer1()->setInterval(0);
        window->close();
        QVERIFY(!window->Timer1()->isActive());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(box.maker.received().isEmpty());
    }

    // Root with the date and further text: no date, and the error window says why.
    void unreadableDateIsReported()
    {
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        box.maker.setUpdateFailure(UpdatePath, Failure::FurtherText);
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("form:frmUpdateOnline\\Sub:ThongBaoPhienBanMoi()")),
                 qPrintable(shown));
        QVERIFY(!window->cmdCapNhat()->isEnabled());
    }

    // Refresh asks again: a service that now gives no date disables the command.
    void refreshAfterANewerVersion()
    {
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        QVERIFY(window->cmdCapNhat()->isEnabled());
        box.maker.setUpdateFailure(UpdatePath, Failure::NotXml);
        QTest::mouseClick(window->cmdRefresh(), Qt::LeftButton);
        QCOMPARE(window->message(), AnsweredWithoutDate);
        QVERIFY(!window->cmdCapNhat()->isEnabled());
        QCOMPARE(window->latestDate(), QDate(2013, 4, 6)); // kept from the check that had one
    }

    // The package comes whole with its signature, the program ends in order and the package runs.
    void downloadAndHandOver()
    {
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        box.maker.setDownloadPieces(PackagePath, 4096, 0);
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QCOMPARE(SiteSandbox::read(package), recorderProgram());
        QCOMPARE(SiteSandbox::read(UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdateTempt.exe"))),
                 recorderProgram());
        QCOMPARE(PackageSignature::verify(package), PackageSignature::Result::Valid);
        QCOMPARE(window->message(), Newer + T::lineBreak + T::downloading + T::productCode + T::update
                                        + T::lineBreak + T::runUpdate + T::productCode + T::update);
        QCOMPARE(VnText::text(window->lblTotalByte()),
                 PackageDownload::kilobytesText(recorderProgram().size()));
        QCOMPARE(window->ProgressBar1()->value(), window->ProgressBar1()->maximum());
        QCOMPARE(SiteSandbox::machineValue(QStringLiteral("ORIM_X"), QStringLiteral("DateDownloadOnline")),
                 QStringLiteral("06/04/2013"));
        QCOMPARE(box.ended, QStringList{mdShell::executableFileName(QStringLiteral("AutoUpdateORIMX"))});
        QVERIFY(box.programEnded());
        QVERIFY(window->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(package), TestWait::ms);
    }

    // A package whose signature does not check out starts and ends nothing; the user is told.
    void refusedSignature_data()
    {
        QTest::addColumn<int>("signature");
        QTest::addColumn<int>("result");
        QTest::newRow("wrong") << int(Signature::Wrong) << int(PackageSignature::Result::Invalid);
        QTest::newRow("missing") << int(Signature::Missing) << int(PackageSignature::Result::Missing);
        QTest::newRow("by another key") << int(Signature::OtherKey) << int(PackageSignature::Result::Invalid);
    }
    void refusedSignature()
    {
        QFETCH(int, signature);
        QFETCH(int, result);
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        box.maker.setSignedDownload(PackagePath, recorderProgram(), Signature(signature));
        // A signature left by an earlier download does not pass for the new package.
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QVERIFY(SiteSandbox::writeSigned(package, "an older package"));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(PackageSignature::refusalText(PackageSignature::Result(result)), MsgResult::Ok);
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(box.ended.isEmpty());
        QVERIFY(!box.programEnded());
        QVERIFY(window->isVisible());
        QVERIFY(!window->cmdCapNhat()->isEnabled());
        QVERIFY(!window->cmdRefresh()->isEnabled());
        QVERIFY(box.started.isEmpty());
        QVERIFY(!UpdateWindowSandbox::ran(package));
        QCOMPARE(SiteSandbox::read(package), QByteArray("an older package")); // kept, not started
    }

    // A transfer cut part-way leaves the older package, which is the one checked and started.
    void cutTransferStartsTheOlderPackage()
    {
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        box.maker.setSignedDownload(PackagePath, recorderProgram() + QByteArray(20000, 'x'));
        box.maker.setDownloadCut(PackagePath, 5000);
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QVERIFY(SiteSandbox::writeSigned(package, recorderProgram()));
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        QCOMPARE(SiteSandbox::read(package), recorderProgram());
        QCOMPARE(
            SiteSandbox::read(UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdateTempt.exe"))).size(),
            5000);
        QVERIFY(SiteSandbox::machineValue(QStringLiteral("ORIM_X"), QStringLiteral("DateDownloadOnline"))
                    .isEmpty());
        QVERIFY(box.programEnded());
        QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(package), TestWait::ms);
    }

    // A window with unsaved changes asks; Cancel keeps the program with nothing started, says so
    // and why, and leaves the update to be started again.
    void unsavedWindowAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("cancel") << int(MsgResult::Cancel) << false;
        QTest::newRow("do not save") << int(MsgResult::No) << true;
    }
    void unsavedWindowAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        UnsavedWindow *declaration = Forms::instance<UnsavedWindow>();
        declaration->show();
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QString(), answer);
        if (!ends) {
            dialogs.expectMessage(UpdateText::notStartedWindowKept, MsgResult::Ok);
        }
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        QCOMPARE(dialogs.pending(), 0);
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QCOMPARE(box.programEnded(), ends);
        QCOMPARE(declaration->isVisible(), !ends);
        QCOMPARE(window->isVisible(), !ends);
        QCOMPARE(box.ended.size(), ends ? 1 : 0);
        if (ends) {
            QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(package), TestWait::ms);
        } else {
            QVERIFY(box.started.isEmpty());
            QVERIFY(!UpdateWindowSandbox::ran(package));
            QVERIFY(window->cmdCapNhat()->isEnabled());
            QVERIFY(window->cmdRefresh()->isEnabled());
            QVERIFY(
                window->txtMsg()->toPlainText().endsWith(VnText::toScreen(UpdateText::notStartedWindowKept)));
        }
    }

    // Closing the window during the download stops it: the older package stays, nothing starts.
    void closingStopsTheDownload()
    {
        UpdateWindowSandbox box;
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        box.maker.setSignedDownload(PackagePath, QByteArray(200000, 'p'));
        box.maker.setDownloadPieces(PackagePath, 4096, 20);
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QVERIFY(SiteSandbox::writeSigned(package, "an older package"));
        frmUpdateOnline *window = Forms::instance<frmUpdateOnline>();
        window->show();
        window->Timer1()->stop();
        window->ThongBaoPhienBanMoi();
        // Closed as the package's request arrives: the transfer is under way then, however slowly
        // the machine runs.
        bool closed = false;
        QObject::connect(&box.maker, &ServiceDouble::requestReceived, window,
                         [&closed, window](const ReceivedRequest &request) {
                             if (closed || request.path.compare(PackagePath, Qt::CaseInsensitive) != 0) {
                                 return;
                             }
                             closed = true;
                             QVERIFY(window->isDownloading());
                             QTest::mouseClick(window->cmDDong(), Qt::LeftButton);
                         });
        QTest::mouseClick(window->cmdCapNhat(), Qt::LeftButton);
        QVERIFY(closed);
        QVERIFY(window->isHidden());
        QVERIFY(!window->isDownloading());
        QCOMPARE(SiteSandbox::read(package), QByteArray("an older package"));
        QVERIFY(!box.programEnded());
        QVERIFY(box.ended.isEmpty());
    }
};

PARV_TEST(UpdateOnlineTest)
#include "tst_updateonline.moc"
