#include "TestRegistry.h"
#include "UpdateWindowSandbox.h"

#include "common/RegPrg.h"
#include "maintenance/shared/PackageSignature.h"
#include "shell/constants.h"
#include "shell/mdMain.h"

#include <QTest>

namespace {

using Signature = MakerServicesDouble::Signature;

void writeMachine(const char *name, const QString &value)
{
    SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QString::fromLatin1(name), value);
}

} // namespace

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
            QTRY_VERIFY_WITH_TIMEOUT(UpdateWindowSandbox::ran(package), 10000);
        } else {
            QTest::qWait(200);
            QVERIFY(!UpdateWindowSandbox::ran(package));
        }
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
