#include "SiteSandbox.h"
#include "TestRegistry.h"

#include "common/update/PackageDownload.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QString Path = QStringLiteral("/orim/ORIMXUpdate.EXE");

QByteArray package(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        bytes[i] = char((i * 7) % 251);
    }
    return bytes;
}

struct Folder
{
    explicit Folder(SiteSandbox &box)
        : files{box.path(QStringLiteral("Tempt.exe")), box.path(QStringLiteral("Final.exe"))}
    {}
    PackageDownload::Files files;
};

} // namespace

class PackageDownloadTest : public QObject
{
    Q_OBJECT

private slots:
    // A complete transfer, whole or in pieces, replaces the final file; the temporary one stays.
    void complete_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pieceBytes");
        QTest::newRow("whole") << 20000 << 0;
        QTest::newRow("in pieces") << 10000 << 1000;
        QTest::newRow("0 bytes") << 0 << 0;
    }
    void complete()
    {
        QFETCH(int, size);
        QFETCH(int, pieceBytes);
        SiteSandbox box;
        const Folder folder(box);
        QVERIFY(SiteSandbox::write(folder.files.final, "an older package"));
        QVERIFY(SiteSandbox::write(folder.files.temporary, "an older attempt that is longer than the rest"));
        const QByteArray content = package(size);
        box.maker.setDownload(Path, content);
        int lastReads = 0;
        qint64 lastTotal = 0;
        if (pieceBytes > 0) {
            // Each piece goes once the one before is read: a client that runs late on a busy
            // machine still sees them apart.
            box.maker.setDownloadPieces(Path, pieceBytes, 1, [&](qint64 sent) { return lastTotal >= sent; });
        }
        const bool complete
            = PackageDownload::CopyURLToFile(box.maker.url(Path), folder.files, [&](qint64 total, int reads) {
                  lastTotal = total;
                  lastReads = reads;
                  return true;
              });
        QVERIFY(complete);
        QCOMPARE(SiteSandbox::read(folder.files.final), content);
        QCOMPARE(SiteSandbox::read(folder.files.temporary), content);
        QCOMPARE(lastTotal, qint64(size));
        QVERIFY(lastReads >= (size + 4095) / 4096);
        if (pieceBytes > 0) {
            QVERIFY(lastReads >= size / pieceBytes);
        }
        QVERIFY(!QFileInfo::exists(folder.files.final + QStringLiteral(".part")));
    }

    // A transfer that is not complete leaves the older package as it was.
    void notComplete_data()
    {
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<bool>("errorStatus");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("limitMB"); // MakerMaxDownloadMB; empty: unset
        QTest::newRow("cut after 5000 bytes") << qint64(5000) << false << false << 12000 << QString();
        QTest::newRow("cut before any byte") << qint64(0) << false << false << 12000 << QString();
        QTest::newRow("error status") << qint64(-1) << true << false << 12000 << QString();
        QTest::newRow("stopped by the window") << qint64(-1) << false << true << 12000 << QString();
        // Refused as announced, before a byte of it is written.
        QTest::newRow("a byte over MakerMaxDownloadMB")
            << qint64(-1) << false << false << 1024 * 1024 + 1 << QStringLiteral("1");
    }
    void notComplete()
    {
        QFETCH(qint64, cutAfter);
        QFETCH(bool, errorStatus);
        QFETCH(bool, stopped);
        QFETCH(int, size);
        QFETCH(QString, limitMB);
        SiteSandbox box;
        if (!limitMB.isEmpty()) {
            SiteSandbox::setMachine(QStringLiteral("MakerMaxDownloadMB"), limitMB);
        }
        const Folder folder(box);
        QVERIFY(SiteSandbox::write(folder.files.final, "an older package"));
        QVERIFY(SiteSandbox::write(folder.files.temporary, "an older attempt"));
        const QByteArray content = package(size);
        box.maker.setDownload(Path, content);
        if (cutAfter >= 0) {
            box.maker.setDownloadCut(Path, cutAfter);
            box.maker.setDownloadPieces(Path, 1000, 2);
        }
        const QString path = errorStatus ? QStringLiteral("/orim/missing.EXE") : Path;
        const bool complete = PackageDownload::CopyURLToFile(box.maker.url(path), folder.files,
                                                             [&](qint64, int) { return !stopped; });
        QVERIFY(!complete);
        QCOMPARE(SiteSandbox::read(folder.files.final), QByteArray("an older package"));
        if (cutAfter > 0) {
            QCOMPARE(SiteSandbox::read(folder.files.temporary), content.left(cutAfter)); // what came
        } else if (errorStatus || !limitMB.isEmpty()) {
            QCOMPARE(SiteSandbox::read(folder.files.temporary), QByteArray("an older attempt"));
        }
    }

    // What cannot start raises, and touches neither file.
    void cannotStart_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<long>("number");
        QTest::newRow("no address") << "address" << 5L;
        QTest::newRow("no file name") << "file" << 5L;
        QTest::newRow("no folder") << "folder" << 76L;
        QTest::newRow("nobody answers") << "gone" << PackageDownload::OpenFailed;
    }
    void cannotStart()
    {
        QFETCH(QString, what);
        QFETCH(long, number);
        SiteSandbox box;
        Folder folder(box);
        QVERIFY(SiteSandbox::write(folder.files.final, "an older package"));
        QVERIFY(SiteSandbox::write(folder.files.temporary, "an older attempt"));
        QUrl url = box.maker.url(Path);
        if (what == QLatin1String("address")) {
            url.clear();
        } else if (what == QLatin1String("file")) {
            folder.files.temporary.clear();
        } else if (what == QLatin1String("folder")) {
            folder.files.final = box.path(QStringLiteral("Update/Final.exe"));
        } else {
            // A port that listened a moment ago and listens no more.
            ServiceDouble gone(QStringLiteral("gone"));
            gone.start();
            url = gone.url(Path);
        }
        QCOMPARE(
            SiteSandbox::errorOf([&] { PackageDownload::CopyURLToFile(url, folder.files, {}, false, 500); }),
            number);
        QCOMPARE(SiteSandbox::read(box.path(QStringLiteral("Final.exe"))), QByteArray("an older package"));
        QCOMPARE(SiteSandbox::read(box.path(QStringLiteral("Tempt.exe"))), QByteArray("an older attempt"));
    }

    // A package with its signature replaces the older pair only when it came whole, not empty,
    // and checks out; anything else leaves the older package and its signature as they were.
    void signedDownload_data()
    {
        using Outcome = PackageDownload::Download::Outcome;
        using Signature = MakerServicesDouble::Signature;
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("signature");
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("limitMB"); // MakerMaxDownloadMB; empty: unset
        const QString missing = QStringLiteral("/orim/missing.EXE");
        QTest::newRow("whole and signed")
            << 12000 << int(Signature::Right) << qint64(-1) << int(Outcome::Replaced) << Path << QString();
        QTest::newRow("empty 200 OK")
            << 0 << int(Signature::Right) << qint64(-1) << int(Outcome::NotComplete) << Path << QString();
        QTest::newRow("wrong signature")
            << 12000 << int(Signature::Wrong) << qint64(-1) << int(Outcome::Refused) << Path << QString();
        QTest::newRow("no signature")
            << 12000 << int(Signature::Missing) << qint64(-1) << int(Outcome::Refused) << Path << QString();
        QTest::newRow("cut") << 12000 << int(Signature::Right) << qint64(5000) << int(Outcome::NotComplete)
                             << Path << QString();
        QTest::newRow("error status") << 12000 << int(Signature::Right) << qint64(-1)
                                      << int(Outcome::NotComplete) << missing << QString();
        QTest::newRow("a byte over MakerMaxDownloadMB")
            << 1024 * 1024 + 1 << int(Signature::Right) << qint64(-1) << int(Outcome::NotComplete) << Path
            << QStringLiteral("1");
    }
    void signedDownload()
    {
        QFETCH(int, size);
        QFETCH(int, signature);
        QFETCH(qint64, cutAfter);
        QFETCH(int, outcome);
        QFETCH(QString, path);
        QFETCH(QString, limitMB);
        SiteSandbox box;
        if (!limitMB.isEmpty()) {
            SiteSandbox::setMachine(QStringLiteral("MakerMaxDownloadMB"), limitMB);
        }
        const Folder folder(box);
        QVERIFY(SiteSandbox::writeSigned(folder.files.final, "an older package"));
        const QByteArray olderSignature
            = SiteSandbox::read(PackageSignature::signatureFile(folder.files.final));
        // A signature an earlier attempt left beside the temporary file never passes for this one.
        QVERIFY(SiteSandbox::writeSigned(folder.files.temporary, package(size)));
        const QByteArray content = package(size);
        box.maker.setSignedDownload(Path, content, MakerServicesDouble::Signature(signature));
        if (cutAfter >= 0) {
            box.maker.setDownloadCut(Path, cutAfter);
            box.maker.setDownloadPieces(Path, 1000, 2);
        }
        const PackageDownload::Download download
            = PackageDownload::downloadSigned(box.maker.url(path), folder.files, {}, false);
        QCOMPARE(int(download.outcome), outcome);
        if (outcome == int(PackageDownload::Download::Outcome::Replaced)) {
            QCOMPARE(SiteSandbox::read(folder.files.final), content);
            QCOMPARE(PackageSignature::verify(folder.files.final), PackageSignature::Result::Valid);
        } else {
            QCOMPARE(SiteSandbox::read(folder.files.final), QByteArray("an older package"));
            QCOMPARE(SiteSandbox::read(PackageSignature::signatureFile(folder.files.final)), olderSignature);
        }
    }

    // Wherever the replace of a verified pair stops (a crash, a kill), the final file is the older
    // or the new package, and it checks out, and what the run folder gets of it checks out too.
    void replaceStopped_data()
    {
        using Step = PackageDownload::ReplaceStep;
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("newer");
        QTest::newRow("package beside") << int(Step::PackageBeside) << false;
        QTest::newRow("signature beside") << int(Step::SignatureBeside) << false;
        QTest::newRow("package moved") << int(Step::PackageMoved) << true;
        QTest::newRow("signature moved") << int(Step::SignatureMoved) << true;
    }
    void replaceStopped()
    {
        QFETCH(int, step);
        QFETCH(bool, newer);
        struct Crash
        {
        };
        SiteSandbox box;
        const Folder folder(box);
        QVERIFY(SiteSandbox::writeSigned(folder.files.final, "an older package"));
        const QByteArray content = package(12000);
        box.maker.setSignedDownload(Path, content, MakerServicesDouble::Signature::Right);
        PackageDownload::setReplaceCut([step](PackageDownload::ReplaceStep reached) {
            if (int(reached) == step) {
                throw Crash{};
            }
        });
        bool stopped = false;
        try {
            PackageDownload::downloadSigned(box.maker.url(Path), folder.files, {}, false);
        } catch (const Crash &) {
            stopped = true;
        }
        PackageDownload::setReplaceCut({});
        QVERIFY(stopped);
        QCOMPARE(SiteSandbox::read(folder.files.final), newer ? content : QByteArray("an older package"));
        QCOMPARE(PackageSignature::verify(folder.files.final), PackageSignature::Result::Valid);
        PackageSignature::Result result = PackageSignature::Result::Missing;
        const QString copy = PackageSignature::verifiedCopy(folder.files.final, &result);
        QCOMPARE(result, PackageSignature::Result::Valid);
        QCOMPARE(SiteSandbox::read(copy), newer ? content : QByteArray("an older package"));

        // The next download puts a whole pair in place over what the stop left.
        QCOMPARE(PackageDownload::downloadSigned(box.maker.url(Path), folder.files, {}, false).outcome,
                 PackageDownload::Download::Outcome::Replaced);
        QCOMPARE(SiteSandbox::read(folder.files.final), content);
        QCOMPARE(PackageSignature::verify(folder.files.final), PackageSignature::Result::Valid);
    }

    void kilobytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("label");
        QTest::newRow("nothing yet") << qint64(0) << "0 KB";
        QTest::newRow("1: less than a kilobyte in bytes") << qint64(1) << "1 byte";
        QTest::newRow("511") << qint64(511) << "511 byte";
        QTest::newRow("512: a half goes to the even 0, told in bytes") << qint64(512) << "512 byte";
        QTest::newRow("513") << qint64(513) << "1 KB";
        QTest::newRow("1536: a half goes to the even 2") << qint64(1536) << "2 KB";
        QTest::newRow("2560: a half goes to the even 2") << qint64(2560) << "2 KB";
        QTest::newRow("beyond 2 GB") << qint64(3) * 1024 * 1024 * 1024 << "3145728 KB";
    }
    void kilobytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, label);
        QCOMPARE(PackageDownload::kilobytesText(bytes), label);
    }

    // The bar advances by 4.1 a read until one more step would reach its maximum.
    void progressByReads_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("advancingReads");
        QTest::newRow("6000") << 6000 << 1463;
        QTest::newRow("14000") << 14000 << 3414;
    }
    void progressByReads()
    {
        QFETCH(int, maximum);
        QFETCH(int, advancingReads);
        float value = 0;
        int advancing = 0;
        for (int read = 0; read < advancingReads + 50; ++read) {
            const float next = PackageDownload::advanceProgress(value, maximum);
            if (next != value) {
                QCOMPARE(advancing, read); // only the first reads advance it
                ++advancing;
            }
            value = next;
        }
        QCOMPARE(advancing, advancingReads);
        QVERIFY(value < float(maximum));
    }
};

PARV_TEST(PackageDownloadTest)
#include "tst_packagedownload.moc"
