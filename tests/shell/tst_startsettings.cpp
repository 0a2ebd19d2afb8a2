#include "ScriptedDialogs.h"
#include "StartupSandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWait.h"
#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/Key.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/MainMenu.h"
#include "shell/PhanQuyenMenu.h"
#include "shell/UserPassword.h"
#include "shell/frmLock.h"
#include "shell/frmOPBkGround.h"
#include "shell/mdMain.h"
#include "shell/mdShell.h"

#include "common/core/constants.h"
#include "common/update/PackageSignature.h"
#include "shell/constants.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

const QString App = QStringLiteral("PARV_SX");

void writeMachine(const char *section, const char *name, const QString &value)
{
    SaveSettingHKLM(App, QString::fromLatin1(section), QString::fromLatin1(name), value);
}

QString readMachine(const char *section, const char *name)
{
    return GetSettingHKLM(App, QString::fromLatin1(section), QString::fromLatin1(name));
}

// A package the updater left: a small program that leaves a mark beside itself when it runs.
QString writePackage()
{
    const QString path = mdMain::updatePackagePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/package-ran\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

enum class Signed { Right, Missing, OtherFile, OtherKey };

// The package's signature beside it, by the key the machine trusts (or not).
void signPackage(const QString &package, Signed how)
{
    static const PackageSignature::KeyPair maker = PackageSignature::generateKeyPair();
    static const PackageSignature::KeyPair other = PackageSignature::generateKeyPair();
    writeMachine("ORIMVAR", "MakerPublicKey", QString::fromLatin1(maker.publicKey.toBase64()));
    QFile file(package);
    QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (how == Signed::Missing) {
        return;
    }
    if (how == Signed::OtherFile) {
        content += "changed";
    }
    QFile signature(PackageSignature::signatureFile(package));
    QVERIFY(signature.open(QIODevice::WriteOnly));
    signature.write(PackageSignature::sign(content, (how == Signed::OtherKey ? other : maker).privateSeed));
}

} // namespace

class StartSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void freshInstallationTakesTheDefaults()
    {
        StartupSandbox sandbox;
        qputenv("COMPUTERNAME", "CLERK-PC");
        mdMain::LoadSettings();
        qunsetenv("COMPUTERNAME");
        const GlobalState &g = Global::state();
        QCOMPARE(g.UserID, QStringLiteral("sa"));
        QCOMPARE(g.DataBaseName, QStringLiteral("SXXK"));
        QCOMPARE(g.DBServerName, QStringLiteral("CLERK-PC"));
        QCOMPARE(g.MDataBaseName, QStringLiteral("No"));
        QCOMPARE(g.gsKDTMode, QStringLiteral("Mode1"));
        QCOMPARE(g.NhacNhoBackup, QStringLiteral("1"));
        QCOMPARE(g.KhoangThoiGianBackup, QStringLiteral("7"));
        QCOMPARE(g.IsTinh, QStringLiteral("No"));
        QCOMPARE(g.gsMaLHNhap, QStringLiteral("NSX01"));
        QCOMPARE(g.gsMaLHXuat, QStringLiteral("XSX01"));
        QCOMPARE(readMachine("UserInfo", "SHTPL"), QStringLiteral("26"));
        QCOMPARE(readMachine("UserInfo", "SHTDM"), QStringLiteral("26"));
        QVERIFY(readMachine("UserInfo", "FOLDER").endsWith(QLatin1String("/Data")));
    }

    void gridColouringIsOffOnlyForZero_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("colouring");
        QTest::newRow("0") << QStringLiteral("0") << 0;
        QTest::newRow("1") << QStringLiteral("1") << 1;
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("other text") << QStringLiteral("No") << 1;
    }
    void gridColouringIsOffOnlyForZero()
    {
        QFETCH(QString, stored);
        QFETCH(int, colouring);
        StartupSandbox sandbox;
        writeMachine("UserInfo", "IsGridColor", stored);
        mdMain::LoadSettings();
        QCOMPARE(Global::state().IsGridColor, colouring);
    }

    void enterpriseListsAreCodesAsTyped()
    {
        StartupSandbox sandbox;
        writeMachine("UserInfo", "DSDNLamTron2", QStringLiteral(" 0100 ;0200,,0300-001 "));
        mdMain::LoadSettings();
        const GlobalState &g = Global::state();
        QCOMPARE(g.DSDNLamTron2, (QStringList{QStringLiteral("0100"), QStringLiteral("0200"),
                                              QStringLiteral("0300-001")}));
        QVERIFY(g.DSDNTinhDonGia.isEmpty());
    }

    void currentEnterpriseFallsBackOnTheRegisteredOne()
    {
        StartupSandbox sandbox;
        writeMachine("UserInfo", "Key_MADN", QStringLiteral("0100"));
        writeMachine("UserInfo", "Key_TenDN", QStringLiteral("Registered"));
        writeMachine("UserInfo", "DiaChiDNGC", QStringLiteral("Address"));
        writeMachine("UserInfo", "DTFAXDNGC", QStringLiteral("Phone"));
        writeMachine("UserInfo", "Key_TenDNCurr", QStringLiteral("Own name"));
        writeMachine("HaiQuan", "MaHQ", QStringLiteral(" 01B1 "));
        mdMain::LoadSettings();
        const GlobalState &g = Global::state();
        QCOMPARE(g.Key_MADNCurr, QStringLiteral("0100"));
        QCOMPARE(g.Key_TenDNCurr, QStringLiteral("Own name"));
        QCOMPARE(g.DiaChiDNGCCurr, QStringLiteral("Address"));
        QCOMPARE(g.DTFAXDNGCCurr, QStringLiteral("Phone"));
        QCOMPARE(g.gsMaHQCurr, QStringLiteral("01B1"));
        QVERIFY(readMachine("UserInfo", "Key_MADNCurr").isEmpty()); // memory only
    }

    void storedPasswordsAreDeciphered()
    {
        StartupSandbox sandbox;
        Global::state().gsCipherKey = cipherKeyFromSettings();
        SaveSettingHKCU(App, QStringLiteral("Login"), QStringLiteral("gsPassWord"),
                        EncryptByKey(Global::state().gsCipherKey, QStringLiteral("db-secret")));
        writeMachine("Proxy", "gsProxyPassWord", QStringLiteral("\x01 edited by hand"));
        mdMain::LoadSettings();
        QCOMPARE(Global::state().gsPassWord, QStringLiteral("db-secret"));
        QVERIFY(Global::state().gsProxyPassWord.isEmpty());
    }

    void pendingPackageRunsOnce_data()
    {
        QTest::addColumn<QString>("downloaded");
        QTest::addColumn<QString>("alreadyRun");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("signature");
        QTest::addColumn<bool>("runs");
        const int right = int(Signed::Right);
        QTest::newRow("newer package") << "06/04/2013"
                                       << "" << true << right << true;
        QTest::newRow("run already") << "06/04/2013"
                                     << "06/04/2013" << true << right << false;
        QTest::newRow("an older one ran") << "10/05/2013"
                                          << "06/04/2013" << true << right << true;
        QTest::newRow("built that day") << "05/04/2013"
                                        << "" << true << right << false;
        QTest::newRow("nothing downloaded") << ""
                                            << "" << true << right << false;
        QTest::newRow("file missing") << "06/04/2013"
                                      << "" << false << right << false;
        QTest::newRow("no signature") << "06/04/2013"
                                      << "" << true << int(Signed::Missing) << false;
        QTest::newRow("another file's signature") << "06/04/2013"
                                                  << "" << true << int(Signed::OtherFile) << false;
        QTest::newRow("signed by another key") << "06/04/2013"
                                               << "" << true << int(Signed::OtherKey) << false;
        QTest::newRow("not a date") << "soon"
                                    << "" << true << right << false;
    }
    void pendingPackageRunsOnce()
    {
        QFETCH(QString, downloaded);
        QFETCH(QString, alreadyRun);
        QFETCH(bool, present);
        QFETCH(int, signature);
        QFETCH(bool, runs);
        StartupSandbox sandbox;
        writeMachine("ORIMVAR", "DateDownload", downloaded);
        writeMachine("ORIMVAR", "UpdateDownload", alreadyRun);
        if (present) {
            const QString package = writePackage();
            QVERIFY(!package.isEmpty());
            signPackage(package, Signed(signature));
        }
        ScriptedDialogs dialogs;
        if (present && Signed(signature) != Signed::Right) {
            dialogs.expectMessage(Shell::Text::packageNotVerified, MsgResult::Ok);
        }
        QCOMPARE(mdMain::ApplyPendingUpdate(), runs);
        QCOMPARE(readMachine("ORIMVAR", "LastUpdate"), CommonText::buildDate);
        QCOMPARE(readMachine("ORIMVAR", "UpdateDownload"), runs ? downloaded : alreadyRun);
        // What runs is the checked copy in the run folder: the mark is made beside it.
        const QString mark = QDir(PackageSignature::runFolder()).filePath(QStringLiteral("package-ran"));
        if (runs) {
            PARV_TRY_VERIFY(QFileInfo::exists(mark));
            QVERIFY(!mdMain::ApplyPendingUpdate()); // the next start goes on normally
        } else {
            QVERIFY(!QFileInfo::exists(mark));
        }
    }

    void saveSettingsAfterLogon_data() { TestDatabase::addKindRows(); }
    void saveSettingsAfterLogon()
    {
        QFETCH(DatabaseKind, kind);
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        UseConnections(&db.connection(), &db.connection());
        GlobalState &g = Global::state();
        g.gsCipherKey = cipherKeyFromSettings();
        g.Key_MADNCurr = QStringLiteral(" 0100 ");
        g.Key_TenDNCurr = QStringLiteral("C\u00abng ty");
        g.gsUserName = QStringLiteral("clerk");
        g.gsPassWord = QStringLiteral("db-secret");
        mdMain::SaveSettings();
        mdMain::SaveSettings();
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM SDONVI WHERE MA_DV = '0100'"))
                     .toInt(),
                 1);
        QCOMPARE(db.connection()
                     .scalar(QStringLiteral("SELECT TEN_DV FROM SDONVI WHERE MA_DV = '0100'"))
                     .toString(),
                 g.Key_TenDNCurr);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(readMachine("ORIMVAR", "DateStartUse"), today);
        writeMachine("ORIMVAR", "DateStartUse", QStringLiteral("01/01/2020"));
        mdMain::SaveSettings();
        QCOMPARE(readMachine("ORIMVAR", "DateStartUse"), QStringLiteral("01/01/2020"));
        const QString stored = GetSettingHKCU(App, QStringLiteral("Login"), QStringLiteral("gsPassWord"));
        QVERIFY(stored != g.gsPassWord);
        QCOMPARE(DecryptByKey(g.gsCipherKey, stored), g.gsPassWord);
        QCOMPARE(GetSettingHKCU(App, QStringLiteral("Login"), QStringLiteral("gsUserName")),
                 QStringLiteral("clerk"));
    }
};

class MainCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void hsCodesAreCutForTheCurrentEnterpriseOnly_data() { TestDatabase::addKindRows(); }
    void hsCodesAreCutForTheCurrentEnterpriseOnly()
    {
        QFETCH(DatabaseKind, kind);
        StartupSandbox sandbox;
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();
        UseConnections(&c, &c);
        // enterprise, office, code, HS code
        const QList<QStringList> rows = {
            {QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1234567890")},
            {QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("2"), QStringLiteral("12345678")},
            {QStringLiteral("A"), QStringLiteral("Y"), QStringLiteral("3"), QStringLiteral("1234567890")},
            {QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("4"), QStringLiteral("1234567890")},
        };
        for (const QStringList &row : rows) {
            QVERIFY(c.execute(
                QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, MA_HS) VALUES (?, ?, ?, ?)"),
                {row[0], row[1], row[2], row[3]}));
            QVERIFY(
                c.execute(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, MA_HS) VALUES (?, ?, ?, ?)"),
                          {row[0], row[1], row[2], row[3]}));
        }
        GlobalState &g = Global::state();
        g.Key_MADNCurr = QStringLiteral("A");
        g.MaHQ = QStringLiteral("X");
        g.LoggedOn = true;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C1"));
        const auto codes = [&c](const QString &table, const QString &key) {
            QStringList found;
            for (int i = 1; i <= 4; ++i) {
                found << c.scalar(QStringLiteral("SELECT MA_HS FROM %1 WHERE %2 = ?").arg(table, key),
                                  {QString::number(i)})
                             .toString();
            }
            return found;
        };
        const QStringList before = codes(QStringLiteral("SNPL"), QStringLiteral("MA_NPL"));

        ScriptedDialogs dialogs;
        dialogs.expectMessage(Shell::Text::hs8Question, MsgResult::No);
        main->runEntry(QStringLiteral("mnuHS8SoAuto"));
        QCOMPARE(codes(QStringLiteral("SNPL"), QStringLiteral("MA_NPL")), before);

        dialogs.expectMessage(Shell::Text::hs8Question, MsgResult::Yes);
        dialogs.expectMessage(CommonText::done, MsgResult::Ok);
        main->runEntry(QStringLiteral("mnuHS8SoAuto"));
        QCOMPARE(dialogs.pending(), 0);
        const QStringList after = {QStringLiteral("12345678"), QStringLiteral("12345678"),
                                   QStringLiteral("1234567890"), QStringLiteral("1234567890")};
        QCOMPARE(codes(QStringLiteral("SNPL"), QStringLiteral("MA_NPL")), after);
        QCOMPARE(codes(QStringLiteral("SSP"), QStringLiteral("MA_SP")), after);
    }

    // Procedures no entry reaches still work: the printer set-up asks for a printer; the others
    // wait for their windows.
    void unreachedProceduresRun()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        ScriptedDialogs dialogs;
        dialogs.expectPrinter(false);
        main->ShowPrinterSetup();
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmChangePWD"));
        main->ShowChangeDatabasePassword();
        // The workbook layout settings open by name, modally.
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmThongSoImportInv"));
        main->ShowImportLayoutSettings();
        QStringList asked;
        MenuCommands::set(QStringLiteral("FinderOverDeclaration"),
                          [&asked](const MenuCommands::Call &call) { asked << call.args; });
        main->OpenFinderOverDeclaration(QStringLiteral("X"));
        MenuCommands::set(QStringLiteral("FinderOverDeclaration"), {});
        SetMouseDefault();
        QCOMPARE(asked, QStringList{QStringLiteral("X")});
        QCOMPARE(dialogs.pending(), 0);
    }

    // Help and guides open with the desktop's program; a missing file is told.
    void documentsOpenThroughTheDesktop()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().gsHelpFile = mdShell::helpsFolder() + QStringLiteral("/SXXK.chm");
        ScriptedDialogs dialogs;
        dialogs.expectMessage(Shell::Text::notShippedAdvice, MsgResult::Ok);
        main->runEntry(QStringLiteral("mnuHuongDanSuDung"));
        QVERIFY(dialogs.openedDocuments().isEmpty());

        const QString guide = frmOPBkGround::guideDocumentPath();
        QFile file(guide);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        frmOPBkGround *background = Forms::instance<frmOPBkGround>();
        background->showForm();
        QTest::mouseClick(background->txtTLv2(), Qt::LeftButton);
        QCOMPARE(dialogs.openedDocuments(), QStringList{guide});
        QCOMPARE(dialogs.pending(), 0);
    }

    // The guides and font set-ups the program does not ship say which file they need and where.
    void missingGuidesSayWhatTheyNeed_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("inHelps");
        QTest::newRow("user guide") << QStringLiteral("mnuHuongDanSuDung") << QStringLiteral("SXXK.chm")
                                    << true;
        QTest::newRow("second engine guide")
            << QStringLiteral("mnuHuongDanTLv2") << QStringLiteral("HuongDan_PhienBan2.doc") << true;
        QTest::newRow("fonts, newer systems")
            << QStringLiteral("mnuFontVN_vista")
            << mdShell::executableFileName(QStringLiteral("SetFontVietNamVista")) << false;
        QTest::newRow("fonts, older systems")
            << QStringLiteral("mnuFontVN") << mdShell::executableFileName(QStringLiteral("SetFontVietNam"))
            << false;
    }
    void missingGuidesSayWhatTheyNeed()
    {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QFETCH(bool, inHelps);
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().gsHelpFile = mdShell::helpsFolder() + QStringLiteral("/SXXK.chm");
        const QString folder = inHelps ? mdShell::helpsFolder() : mdShell::programFolder();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(Shell::Text::notShippedFile + QLatin1Char('"') + file + QLatin1Char('"')
                                  + Shell::Text::notShippedFolder + QDir::toNativeSeparators(folder)
                                  + QLatin1Char('\r') + Shell::Text::notShippedAdvice,
                              MsgResult::Ok);
        main->runEntry(entry);
        SetMouseDefault();
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
    }

    void backupReminderOpensTheBackupWindowWhenDue()
    {
        StartupSandbox sandbox;
        GlobalState &g = Global::state();
        g.KhoangThoiGianBackup = QStringLiteral("500");
        writeMachine("Backup", "Date",
                     QDate::currentDate().addDays(-7).toString(QStringLiteral("dd/MM/yyyy")));
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        ScriptedDialogs dialogs;
        dialogs.expectModal([](QWidget *) { return 0; }, QStringLiteral("frmBackUp"));
        main->checkBackup();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(g.KhoangThoiGianBackup, QStringLiteral("7"));
    }

    void lockHidesTheMainWindowUntilThePasswordIsGiven()
    {
        StartupSandbox sandbox;
        Global::state().gsUserName = QStringLiteral("clerk");
        frmLock::rememberLogonPassword(QStringLiteral("pw "),
                                       UserPassword::hashPassword(QStringLiteral("pw")));
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        QStringList seen;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&seen, main](QWidget *window) {
                auto *lock = static_cast<frmLock *>(window);
                seen << (main->isVisible() ? QStringLiteral("main shown") : QStringLiteral("main hidden"));
                seen << (frmLock::ProgramLocked() ? QStringLiteral("locked") : QStringLiteral("unlocked"));
                seen << VnText::text(lock->lblUserName());
                lock->close(); // no way out but the password
                VnText::setText(lock->txtMatKhau(), QStringLiteral("pw"));
                lock->cmdOK()->click(); // the blank typed at log-on counts here
                seen << (lock->isVisible() ? QStringLiteral("still locked") : QStringLiteral("left"));
                VnText::setText(lock->txtMatKhau(), QStringLiteral("pw "));
                lock->cmdOK()->click();
                seen << (lock->isVisible() ? QStringLiteral("still locked") : QStringLiteral("left"));
                return 0;
            },
            QStringLiteral("frmLock"));
        dialogs.expectMessage(Shell::Text::lockWrongPassword, MsgResult::Ok);
        main->runEntry(QStringLiteral("mnuKhoaChuongTrinh"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(seen, (QStringList{QStringLiteral("main hidden"), QStringLiteral("locked"),
                                    QStringLiteral("clerk"), QStringLiteral("still locked"),
                                    QStringLiteral("left")}));
        QVERIFY(main->isVisible());
        QVERIFY(!frmLock::ProgramLocked());
    }
};

PARV_TEST(StartSettingsTest)
PARV_TEST(MainCommandsTest)

#include "tst_startsettings.moc"
