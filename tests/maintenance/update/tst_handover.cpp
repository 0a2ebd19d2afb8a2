#include "ManualTickClock.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "UpdateWindowSandbox.h"

#include "common/update/PackageSignature.h"
#include "platform/settings/RegPrg.h"
#include "shell/constants.h"
#include "shell/mdMain.h"
#include "updater/UpdaterProgram.h"
#include "updater/frmMain.h"

#include <QDirIterator>
#include <QTest>

namespace {

using Signature = MakerServicesDouble::Signature;

void writeMachine(const char *name, const QString &value)
{
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QString::fromLatin1(name), value);
}

} // namespace

// Another window of the program whose closing puts other bytes at the package's path, as
// anything could while the clerk is asked about unsaved changes.
class SwappingWindow : public FormBase
{
public:
    using FormBase::FormBase;
    QString package;

protected:
    bool queryUnload() override
    {
        return SiteSandbox::write(package, recorderProgram() + QByteArray("swapped"));
    }
};

// The "<program>.ran" marks under the Update folder, wherever the program ran from.
QStringList ranMarks()
{
    QStringList marks;
    QDirIterator it(AppPaths::folder(AppPaths::Folder::Update), {QStringLiteral("*.ran")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        marks << it.next();
    }
    return marks;
}

class HandOverTest : public QObject
{
    Q_OBJECT

private slots:
    // The next start runs the package the updater left, only with the maker's signature.
    void pendingPackage_data()
    {
        QTest::addColumn<int>("signature");
        QTest::addColumn<bool>("runs");
        QTest::newRow("signed by the maker") << int(Signature::Right) << true;
        QTest::newRow("signature in base64") << int(Signature::Base64) << true;
        QTest::newRow("wrong signature") << int(Signature::Wrong) << false;
        QTest::newRow("no signature") << int(Signature::Missing) << false;
        QTest::newRow("another key") << int(Signature::OtherKey) << false;
    }
    void pendingPackage()
    {
        QFETCH(int, signature);
        QFETCH(bool, runs);
        UpdateWindowSandbox box;
        // The package as the updater downloads it, with the signature beside it.
        const QString path = QString::fromUtf16(MakerServicesDouble::UpdaterPackagePath);
        box.maker.setSignedDownload(path, recorderProgram(), Signature(signature));
        const QString package = mdMain::updatePackagePath();
        const PackageDownload::Files files{package + QStringLiteral(".part0"), package};
        QVERIFY(PackageDownload::CopyURLToFile(box.maker.url(path), files, {}, false));
        PackageDownload::CopySignature(box.maker.url(path), files, false);
        writeMachine("DateDownload", QStringLiteral("06/04/2013"));
        ScriptedDialogs dialogs;
        if (!runs) {
            dialogs.expectMessage(Shell::Text::packageNotVerified, MsgResult::Ok);
        }
        QCOMPARE(mdMain::ApplyPendingUpdate(), runs);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                                QStringLiteral("UpdateDownload")),
                 runs ? QStringLiteral("06/04/2013") : QString());
        if (runs) {
            QCOMPARE(box.started, QStringList{UpdateWindowSandbox::copyOf(package)});
            QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(package), TestWait::ms);
        } else {
            QVERIFY(box.started.isEmpty());
            QVERIFY(!UpdateWindowSandbox::ran(package));
        }
    }

    // The two programs together: the tray updater finds the newer package on its tenth tick and
    // downloads it with its signature; the main program's next start runs it, once.
    void updaterPackageRunsAtTheNextStart_data()
    {
        QTest::addColumn<int>("signature");
        QTest::addColumn<bool>("runs");
        QTest::newRow("signed by the maker") << int(Signature::Right) << true;
        QTest::newRow("wrong signature") << int(Signature::Wrong) << false;
        QTest::newRow("no signature") << int(Signature::Missing) << false;
    }
    void updaterPackageRunsAtTheNextStart()
    {
        QFETCH(int, signature);
        QFETCH(bool, runs);
        UpdateWindowSandbox box;
        writeMachine("LastUpdate", QStringLiteral("05/04/2013"));
        box.maker.setLatestDate(QStringLiteral("05/04/2013"));
        const QString path = QString::fromUtf16(MakerServicesDouble::UpdaterPackagePath);
        box.maker.setSignedDownload(path, recorderProgram(), Signature(signature));
        ManualTickClock clock;
        UpdaterProgram::StartOptions options;
        options.anotherCopyRuns = [] { return false; };
        const std::unique_ptr<frmMain> updater = UpdaterProgram::start(clock, options);
        QVERIFY(updater);
        box.maker.setLatestDate(QStringLiteral("06/04/2013"));
        const QString package = mdMain::updatePackagePath();
        clock.tick(9);
        QVERIFY(!QFileInfo::exists(package));
        clock.tick(1);
        // A package that does not check out is never put where the next start looks.
        QCOMPARE(QFileInfo::exists(package), runs);
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                                QStringLiteral("DateDownload")),
                 runs ? QStringLiteral("06/04/2013") : QString());

        ScriptedDialogs dialogs;
        QCOMPARE(mdMain::ApplyPendingUpdate(), runs);
        QCOMPARE(dialogs.pending(), 0);
        if (runs) {
            QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(package), TestWait::ms);
            // Applied once: the next start leaves it alone.
            QVERIFY(!mdMain::ApplyPendingUpdate());
        } else {
            QVERIFY(box.started.isEmpty());
            QVERIFY(!UpdateWindowSandbox::ran(package));
        }
    }

    // What starts is the copy that was checked, not what lies at the package's path once the
    // windows have closed.
    void handOverStartsWhatWasChecked()
    {
        UpdateWindowSandbox box;
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QVERIFY(SiteSandbox::writeSigned(package, recorderProgram()));
        SwappingWindow *other = Forms::instance<SwappingWindow>();
        other->package = package;
        other->show();
        QCOMPARE(UpdateHandOver::handOver(package, nullptr), UpdateHandOver::HandOver::Ending);
        QVERIFY(box.programEnded());
        QCOMPARE(SiteSandbox::read(package), recorderProgram() + QByteArray("swapped"));
        QTRY_COMPARE_WITH_TIMEOUT(ranMarks().size(), 1, TestWait::ms);
        const QString ran = ranMarks().constFirst();
        QVERIFY2(ran != package + QStringLiteral(".ran"), qPrintable(ran));
        QCOMPARE(SiteSandbox::read(ran.chopped(4)), recorderProgram());
    }

    // An empty download is never a program, whatever lies beside it.
    void emptyPackageIsRefused()
    {
        UpdateWindowSandbox box;
        const QString package = UpdateWindowSandbox::updateFile(QStringLiteral("ORIMXUpdate.exe"));
        QVERIFY(SiteSandbox::writeSigned(package, QByteArray()));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(PackageSignature::refusalText(PackageSignature::Result::Invalid),
                              MsgResult::Ok);
        QVERIFY(!UpdateHandOver::verifyOrTell(package));
        QCOMPARE(dialogs.pending(), 0);
    }
};

PARV_TEST(HandOverTest)
#include "tst_handover.moc"
