#include "TestRegistry.h"
#include "common/update/PackageSignature.h"
#include "core/UpdaterSandbox.h"
#include "updater/UpdaterProgram.h"
#include "updater/core/UpdateCycle.h"
#include "updater/frmMain.h"

#include <QTest>

Q_DECLARE_METATYPE(MakerServicesDouble::Signature)
Q_DECLARE_METATYPE(MakerServicesDouble::UpdateFailure)

/// The update check end to end against the maker's double: which dates download, what the
/// package's signature decides, cut transfers, and the tray updater's tenth tick.
class UpdaterDownloadTest : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString dateDownload()
    {
        return UpdaterSandbox::machine(QStringLiteral("ORIMVAR"), QStringLiteral("DateDownload"));
    }
    static int packageGets(const UpdaterSandbox &sandbox)
    {
        return int(sandbox.maker.received(UpdaterSandbox::packagePath()).size());
    }

    using Sig = MakerServicesDouble::Signature;
    using Fail = MakerServicesDouble::UpdateFailure;
    static constexpr const char *LastUpdate = "05/04/2013";

    // A later date: the package is downloaded, kept and its date stored.
    static void downloads(const char *name, const char *downloaded, const char *latest,
                          Sig signature = Sig::Right)
    {
        QTest::newRow(name) << LastUpdate << downloaded << latest << Fail::None << signature << true << true
                            << latest << false << "";
    }
    // No later date: nothing is downloaded and DateDownload stays.
    static void staysAsIs(const char *name, const char *downloaded, const char *latest)
    {
        QTest::newRow(name) << LastUpdate << downloaded << latest << Fail::None << Sig::Right << false
                            << false << downloaded << false << "";
    }
    // The service or the package fails: nothing kept, ConnectFailed set, the log says why.
    static void fails(const char *name, const char *latest, Fail failure, Sig signature, const char *logged)
    {
        QTest::newRow(name) << LastUpdate << "" << latest << failure << signature << false << false << ""
                            << true << logged;
    }

private slots:
    void checkTable_data()
    {
        QTest::addColumn<QString>("lastUpdate");
        QTest::addColumn<QString>("downloaded");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<Fail>("failure");
        QTest::addColumn<Sig>("signature");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("packageKept");
        QTest::addColumn<QString>("downloadedAfter");
        QTest::addColumn<bool>("connectFailed");
        QTest::addColumn<QString>("logged");

        // Every row starts from LastUpdate 05/04/2013.
        downloads("later than LastUpdate, none downloaded", "", "06/04/2013");
        downloads("later than both", "06/04/2013", "07/04/2013");
        downloads("base64 signature", "", "06/04/2013", Sig::Base64);
        staysAsIs("equal to LastUpdate", "", "05/04/2013");
        staysAsIs("equal to DateDownload", "06/04/2013", "06/04/2013");
        staysAsIs("earlier than LastUpdate", "", "04/04/2013");
        downloads("DateDownload older than LastUpdate", "01/04/2013", "06/04/2013");
        fails("no date from the service", "", Fail::None, Sig::Right, "");
        fails("Ok Yes", "06/04/2013", Fail::CapitalYes, Sig::Right, "");
        fails("status 500", "06/04/2013", Fail::ErrorStatus, Sig::Right, "Function:SendRequest()");
        fails("date that is no date", "sau", Fail::None, Sig::Right, "Type mismatch");
        fails("Root with further text", "06/04/2013", Fail::FurtherText, Sig::Right, "Type mismatch");
        fails("wrong signature", "06/04/2013", Fail::None, Sig::Wrong, "does not check out");
        fails("signature by another key", "06/04/2013", Fail::None, Sig::OtherKey, "does not check out");
        fails("no signature", "06/04/2013", Fail::None, Sig::Missing, "is missing");
    }
    void checkTable()
    {
        QFETCH(QString, lastUpdate);
        QFETCH(QString, downloaded);
        QFETCH(QString, latest);
        QFETCH(MakerServicesDouble::UpdateFailure, failure);
        QFETCH(MakerServicesDouble::Signature, signature);
        QFETCH(bool, result);
        QFETCH(bool, packageKept);
        QFETCH(QString, downloadedAfter);
        QFETCH(bool, connectFailed);
        QFETCH(QString, logged);

        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"), lastUpdate);
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("DateDownload"), downloaded);
        sandbox.maker.setLatestDate(latest);
        sandbox.maker.setUpdateFailure(UpdaterSandbox::updaterPath(), failure);
        const QByteArray package = "the updater's package " + latest.toLatin1();
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), package, signature);

        ManualTickClock clock;
        Updater::UpdateCycle cycle(clock);
        QCOMPARE(cycle.checkUpdateProduct(), result);
        QCOMPARE(UpdaterState::state().ConnectFailed, connectFailed);
        QVERIFY(!cycle.isBusy());
        QCOMPARE(dateDownload(), downloadedAfter);
        if (packageKept) {
            QCOMPARE(read(Updater::UpdateCycle::packagePath()), package);
            QVERIFY(PackageSignature::verify(Updater::UpdateCycle::packagePath())
                    == PackageSignature::Result::Valid);
        }
        if (logged.isEmpty()) {
            QCOMPARE(UpdaterSandbox::logText(), QString());
        } else {
            QCOMPARE(UpdaterSandbox::logEntries().size(), 2);
            QVERIFY2(UpdaterSandbox::logText().contains(logged), qPrintable(UpdaterSandbox::logText()));
        }
    }

    // Only a complete, verified download replaces the older package and its signature.
    void cutTransferKeepsTheOlderPackage_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qint64>("cutAfter");
        QTest::newRow("cut after 5000 bytes") << 10000 << qint64(5000);
        QTest::newRow("empty 200 OK") << 0 << qint64(-1);
    }
    void cutTransferKeepsTheOlderPackage()
    {
        QFETCH(int, size);
        QFETCH(qint64, cutAfter);
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("DateDownload"),
                                   QStringLiteral("06/04/2013"));
        const QString older = Updater::UpdateCycle::packagePath();
        const QByteArray olderSignature
            = PackageSignature::sign("older package", MakerServicesDouble::testKey().privateSeed);
        for (const auto &[path, bytes] :
             {std::pair{older, QByteArray("older package")},
              std::pair{PackageSignature::signatureFile(older), olderSignature}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        sandbox.maker.setLatestDate(QStringLiteral("07/04/2013"));
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), QByteArray(size, 'p'));
        sandbox.maker.setDownloadCut(UpdaterSandbox::packagePath(), cutAfter);
        ManualTickClock clock;
        Updater::UpdateCycle cycle(clock);
        QVERIFY(cycle.checkUpdateProduct()); // a cut read raises nothing
        QCOMPARE(read(older), QByteArray("older package"));
        QCOMPARE(read(PackageSignature::signatureFile(older)), olderSignature);
        QCOMPARE(dateDownload(), QStringLiteral("06/04/2013"));
        QVERIFY(QFile::exists(Updater::UpdateCycle::temporaryPath()));
        QCOMPARE(UpdaterSandbox::logText(), QString());

        // The next check downloads again, whole this time.
        const QByteArray package(10000, 'p');
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), package);
        sandbox.maker.setDownloadCut(UpdaterSandbox::packagePath(), -1);
        QVERIFY(cycle.checkUpdateProduct());
        QCOMPARE(read(older), package);
        QCOMPARE(PackageSignature::verify(older), PackageSignature::Result::Valid);
        QCOMPARE(dateDownload(), QStringLiteral("07/04/2013"));
    }

    void staleSignatureDoesNotPass()
    {
        // A signature left from an earlier package must not stand in for one the site lacks.
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        sandbox.maker.setLatestDate(QStringLiteral("06/04/2013"));
        const QByteArray package = "same bytes";
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), package);
        ManualTickClock clock;
        Updater::UpdateCycle cycle(clock);
        QVERIFY(cycle.checkUpdateProduct());
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), package,
                                        MakerServicesDouble::Signature::Missing);
        sandbox.maker.setLatestDate(QStringLiteral("07/04/2013"));
        QVERIFY(!cycle.checkUpdateProduct());
        QCOMPARE(dateDownload(), QStringLiteral("06/04/2013"));
    }

    void trayUpdaterDownloadsOnTheTenthTick()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        sandbox.maker.setLatestDate(QStringLiteral("05/04/2013"));
        ManualTickClock clock;
        UpdaterProgram::StartOptions options;
        options.anotherCopyRuns = [] { return false; };
        const std::unique_ptr<frmMain> window = UpdaterProgram::start(clock, options);
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QCOMPARE(packageGets(sandbox), 0);

        // A newer package appears on the site.
        const QByteArray package = "the newer package\n";
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), package);
        sandbox.maker.setLatestDate(QStringLiteral("07/04/2013"));
        clock.tick(9);
        QCOMPARE(sandbox.asked(), 1);
        QVERIFY(!QFile::exists(Updater::UpdateCycle::packagePath()));
        clock.tick();
        QCOMPARE(sandbox.asked(), 2);
        QCOMPARE(read(Updater::UpdateCycle::packagePath()), package);
        QCOMPARE(dateDownload(), QStringLiteral("07/04/2013"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Auto Updater ORIMX"));
        QVERIFY(!window->isVisible());

        // Downloaded once: the next checks find nothing newer.
        clock.tick(10);
        QCOMPARE(sandbox.asked(), 3);
        QCOMPARE(packageGets(sandbox), 1);
        QCOMPARE(UpdaterSandbox::logText(), QString());
    }

    void trayUpdaterRefusesAWrongSignature()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        sandbox.maker.setLatestDate(QStringLiteral("05/04/2013"));
        ManualTickClock clock;
        UpdaterProgram::StartOptions options;
        options.anotherCopyRuns = [] { return false; };
        const std::unique_ptr<frmMain> window = UpdaterProgram::start(clock, options);
        sandbox.maker.setSignedDownload(UpdaterSandbox::packagePath(), "tampered",
                                        MakerServicesDouble::Signature::Wrong);
        sandbox.maker.setLatestDate(QStringLiteral("07/04/2013"));
        clock.tick(10);
        QCOMPARE(packageGets(sandbox), 1);
        QCOMPARE(dateDownload(), QString());
        const QStringList entries = UpdaterSandbox::logEntries();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries.at(1).contains(QStringLiteral("Class:frmMain\\Function:checkUpdateProduct()\\")));
        QVERIFY(entries.at(1).contains(QStringLiteral("signature does not check out")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Auto Updater ORIMX"));
        // Every tenth tick tries again, and refuses again.
        clock.tick(10);
        QCOMPARE(packageGets(sandbox), 2);
        QCOMPARE(dateDownload(), QString());
    }
};

PARV_TEST(UpdaterDownloadTest)
#include "tst_updaterdownload.moc"
