#include "ScriptedDialogs.h"
#include "StartupSandbox.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "TestWiring.h"
#include "common/ErrorReport.h"
#include "common/core/CommonHooks.h"
#include "common/core/GlobalState.h"
#include "common/frmShowError.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/widgets/VnText.h"
#include "shell/MDIFrmPLOV.h"
#include "shell/MainMenu.h"
#include "shell/PhanQuyenMenu.h"
#include "shell/frmLogon.h"
#include "shell/frmOPBkGround.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace {

// The entries each level may not use; every other entry of the rights table is enabled.
const QStringList NoUserOn = {QStringLiteral("mnuHeThong"), QStringLiteral("mnuTruyNhapVoiTenKhac"),
                              QStringLiteral("mnuThoatKhoiChuongTrinh"), QStringLiteral("mnuTroGiup")};
const QStringList C0Off = {};
const QStringList C1Off = {QStringLiteral("mnuDanhSachKhachHang"), QStringLiteral("mnuNguuiSuDung"),
                           QStringLiteral("mnuDoiMatKhauKetNoi"),  QStringLiteral("mnuXLSL"),
                           QStringLiteral("mnuCapNhatCSDL"),       QStringLiteral("mnuSaoLuuSuLieu")};
const QStringList C2Off
    = C1Off
      + QStringList{QStringLiteral("mnuThyngSoThanhLy"), QStringLiteral("mnuThanhLy"),
                    QStringLiteral("mnuBaocao"), QStringLiteral("mnuTheoDoi"), QStringLiteral("mnuDanhMuc")};

QStringList offEntriesOf(const QStringList &on)
{
    QStringList off;
    for (const QString &entry : PhanQuyenMenu::rightsEntries()) {
        if (!on.contains(entry)) {
            off.append(entry);
        }
    }
    return off;
}

class PlainWindow : public QWidget
{
};

} // namespace

class MenuRightsTest : public QObject
{
    Q_OBJECT

private slots:
    void levelsGiveTheirColumn_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("off");
        QTest::newRow("no user") << QString() << offEntriesOf(NoUserOn);
        QTest::newRow("C0") << QStringLiteral("C0") << C0Off;
        QTest::newRow("C1") << QStringLiteral("C1") << C1Off;
        QTest::newRow("C2") << QStringLiteral("C2") << C2Off;
        QTest::newRow("lower case is no level") << QStringLiteral("c0") << offEntriesOf(NoUserOn);
        QTest::newRow("blanks are no level") << QStringLiteral(" C1") << offEntriesOf(NoUserOn);
        QTest::newRow("unknown level") << QStringLiteral("C3") << offEntriesOf(NoUserOn);
    }
    void levelsGiveTheirColumn()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, off);
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        // Start from the opposite state so every entry is really set.
        PhanQuyenMenu::SetMenuRights(off.isEmpty() ? QString() : QStringLiteral("C0"));
        PhanQuyenMenu::SetMenuRights(level);
        for (const QString &entry : PhanQuyenMenu::rightsEntries()) {
            QVERIFY2(main->entryAllowed(entry) == !off.contains(entry), qPrintable(entry));
            const QAction *action = main->menuEntry(entry);
            QVERIFY2(action, qPrintable(entry));
            QCOMPARE(action->isEnabled(), main->entryAllowed(entry) && main->entryAvailable(entry));
        }
    }

    void settlementParametersAreOffForC2AfterAnotherUser()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C1"));
        QVERIFY(main->entryAllowed(QStringLiteral("mnuThyngSoThanhLy")));
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C2"));
        QVERIFY(!main->entryAllowed(QStringLiteral("mnuThyngSoThanhLy")));
    }

    void entriesOutsideTheTableAreLeftAlone()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::LockMenus();
        for (const char *entry : {"mnuKhoaChuongTrinh", "mnuHS8SoAuto", "mnuHuongDanSuDung"}) {
            QVERIFY2(main->entryAllowed(QString::fromLatin1(entry)), entry);
        }
        // Reachable only through an enabled menu: the system menu stays on, the catalogues are off.
        QVERIFY(main->entryReachable(QStringLiteral("mnuKhoaChuongTrinh")));
        QVERIFY(!main->entryReachable(QStringLiteral("mnuQuanLyToKhai")));
        QVERIFY(main->toolbarButton(QStringLiteral("tbrLock"))->isEnabled());
        QVERIFY(!main->toolbarButton(QStringLiteral("tbrQuanLyToKhai"))->isEnabled());
    }

    // Data commands of the system menu outside the rights table wait for a log-on.
    void dataCommandsWaitForALogOn()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        const QString convert = QStringLiteral("mnuHS8SoAuto");
        PhanQuyenMenu::LockMenus();
        QVERIFY(main->entryAllowed(convert));
        QVERIFY(!main->menuEntry(convert)->isEnabled());
        Global::state().LoggedOn = true;
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C2"));
        QVERIFY(main->menuEntry(convert)->isEnabled());
    }

    void designedHiddenEntriesStayHidden()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        for (const char *entry : {"mnuThietLapThongSoNgamDinh", "mnuThietLapThongSoNgamDinhX",
                                  "mnuBieuThueTNDD", "mnuUpdateOnlineTQDT4"}) {
            QVERIFY2(!main->menuEntry(QString::fromLatin1(entry))->isVisible(), entry);
        }
        QVERIFY(!main->menuEntry(QStringLiteral("mnuBieuThueTNDD"))->isEnabled());
    }

    // Entries of later subsystems stay disabled until their window or command is registered.
    void entriesFollowWhatTheBuildHas()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        const QString donVi = QStringLiteral("mnuDonVi");
        // The program has the enterprise catalogue; without it the entry waits, disabled.
        WindowCatalog::remove(QStringLiteral("frmS_DonVi"));
        main->refreshEntries();
        QVERIFY(!main->menuEntry(donVi)->isEnabled());

        WindowCatalog::add(QStringLiteral("frmS_DonVi"), [] { return Forms::instance<PlainWindow>(); });
        main->refreshEntries();
        QVERIFY(main->menuEntry(donVi)->isEnabled());
        main->runEntry(donVi);
        QVERIFY(Forms::instance<PlainWindow>()->isVisible());
        WindowCatalog::remove(QStringLiteral("frmS_DonVi"));

        QList<MenuCommands::Call> calls;
        MenuCommands::set(QString::fromLatin1(MainMenu::ReportChoice),
                          [&calls](const MenuCommands::Call &call) { calls.append(call); });
        main->refreshEntries();
        main->runEntry(QStringLiteral("mnuBC05"));
        MenuCommands::set(QString::fromLatin1(MainMenu::ReportChoice), {});
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].args, QStringList{QStringLiteral("BC05.rpt")});
        QCOMPARE(calls[0].caption, QStringLiteral("5.BC t\u00e6ng h\u00eep NPL thanh l\u00fd"));
        installTestWiring();
    }

    // The opening-stock entry is on once its window is built, and shows that window.
    void openingStockEntryOpensItsWindow()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox sandbox(db);
        ScriptedDialogs dialogs;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        main->refreshEntries();
        const QString entry = QStringLiteral("mnuNPLTonDau");
        QVERIFY(main->menuEntry(entry)->isEnabled());
        main->runEntry(entry);
        auto *window = qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmNPLTon")));
        QVERIFY(window);
        QVERIFY(window->isLoaded());
        QCOMPARE(dialogs.messages(), QStringList());
        Forms::reset();
    }

    // The closing, state, actual-date and report entries of the settlement reach what they open.
    void settlementClosingEntriesAreEnabled_data()
    {
        QTest::addColumn<QString>("entry");
        for (int n = 1; n <= 15; ++n) {
            const QString entry = QStringLiteral("mnuBC%1").arg(n, 2, 10, QLatin1Char('0'));
            QTest::newRow(qPrintable(entry)) << entry;
        }
        for (const char *entry : {"mnuBCthanhlymorong", "mnuBCTL929", "mnuCapNhatNgayThucXN",
                                  "mnuXuLyTrangThaiCuaHSTL", "mnuDongHoSoThanhLy"}) {
            QTest::newRow(entry) << QString::fromLatin1(entry);
        }
    }
    void settlementClosingEntriesAreEnabled()
    {
        QFETCH(QString, entry);
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().LoggedOn = true;
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        main->refreshEntries();
        QVERIFY(main->entryAvailable(entry));
        QVERIFY(main->menuEntry(entry)->isEnabled());
    }

    void chooserEntriesPassTheirPurpose_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("cancel import") << QStringLiteral("mnuHuyToKhaiNhapKhau")
                                       << QStringList{QStringLiteral("N"), QStringLiteral("H")};
        QTest::newRow("cancel export") << QStringLiteral("mnuHuyToKhaiXuatKhau")
                                       << QStringList{QStringLiteral("X"), QStringLiteral("H")};
        QTest::newRow("inspect export") << QStringLiteral("mnuKiemHoaToKhaiXuatKhau")
                                        << QStringList{QStringLiteral("X"), QStringLiteral("K")};
        QTest::newRow("tax adjustment") << QStringLiteral("mnuDieuChinhThueToKhaiNhapKhau")
                                        << QStringList{QStringLiteral("N"), QStringLiteral("C")};
    }
    void chooserEntriesPassTheirPurpose()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, args);
        const MainMenu::Entry *found = MainMenu::entry(entry);
        QVERIFY(found);
        QCOMPARE(found->target, QString::fromLatin1(MainMenu::DeclarationChooser));
        QCOMPARE(found->args, args);
    }

    void menuTextsAreShownAsUnicode()
    {
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        QCOMPARE(main->menu(QStringLiteral("mnuHeThong"))->title(), QStringLiteral("&H\u1ec7 th\u1ed1ng"));
        QCOMPARE(main->menuEntry(QStringLiteral("mnuNguuiSuDung"))->text(),
                 QStringLiteral("7. Danh s\u00e1ch ng\u01b0\u1eddi s\u1eed d\u1ee5ng"));
        QVERIFY(VnText::tcvn3Leftovers(main).isEmpty());
    }
};

// What the menu, the log-on keys and the background's links offer waits for the window or
// service behind it; until that is built they are disabled rather than doing nothing.
class SupportEntriesTest : public QObject
{
    Q_OBJECT

private slots:
    void menuEntriesWaitForTheirWindowOrService_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("provider"); // "hook:" service, "window:" or "command:" name
        QTest::newRow("remote help") << QStringLiteral("mnuTroGiupTeamviewer")
                                     << QStringLiteral("hook:remote help download");
        QTest::newRow("error report to the maker")
            << QStringLiteral("mnuGuiThongTinLoiToiNhaCungCap") << QStringLiteral("window:frmSendError");
        QTest::newRow("HS code notice")
            << QStringLiteral("mnuHuongDanHS8") << QStringLiteral("command:mnuHuongDanHS8");
        QTest::newRow("environment tax notice")
            << QStringLiteral("mnuHuongDanThueMT") << QStringLiteral("window:frmThongBao5");
        QTest::newRow("new features notice")
            << QStringLiteral("mnuThongTinPhienBanMoi") << QStringLiteral("window:frmThongTinPhienBanMoi");
    }
    void menuEntriesWaitForTheirWindowOrService()
    {
        QFETCH(QString, entry);
        QFETCH(QString, provider);
        StartupSandbox sandbox;
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        Global::state().LoggedOn = true;
        PhanQuyenMenu::SetMenuRights(QStringLiteral("C0"));
        ScriptedDialogs dialogs; // nothing may be shown
        QVERIFY(main->entryReachable(QStringLiteral("mnuTroGiup")));
        // Without its provider (the program has some of them) the entry waits, disabled.
        const QString name = provider.section(QLatin1Char(':'), 1);
        if (provider.startsWith(QLatin1String("hook:"))) {
            CommonHooks::updateTeamView() = {};
        } else if (provider.startsWith(QLatin1String("window:"))) {
            WindowCatalog::remove(name);
        } else {
            MenuCommands::set(name, {});
        }
        main->refreshEntries();
        QVERIFY(!main->menuEntry(entry)->isEnabled());
        main->runEntry(entry);

        int runs = 0;
        if (provider.startsWith(QLatin1String("hook:"))) {
            CommonHooks::updateTeamView() = [&runs] { ++runs; };
        } else if (provider.startsWith(QLatin1String("window:"))) {
            WindowCatalog::add(name, [&runs] {
                ++runs;
                return nullptr;
            });
        } else {
            MenuCommands::set(name, [&runs](const MenuCommands::Call &) { ++runs; });
        }
        main->refreshEntries();
        QVERIFY(main->menuEntry(entry)->isEnabled());
        main->runEntry(entry);
        QCOMPARE(runs, 1);
        installTestWiring();
    }

    // F12 on the log-on window asks for remote help only where remote help can answer.
    void logOnKeyForRemoteHelp()
    {
        StartupSandbox sandbox;
        frmLogon *logon = Forms::instance<frmLogon>();
        logon->show();
        int downloads = 0;
        QTest::keyClick(logon->txtUserName(), Qt::Key_F12);
        CommonHooks::updateTeamView() = [&downloads] { ++downloads; };
        QTest::keyClick(logon->txtUserName(), Qt::Key_F12);
        QCOMPARE(downloads, 1);
        logon->close();
    }

    // The background's comment link and the error window's send button wait for the windows
    // that send to the maker.
    void sendingToTheMakerWaitsForItsWindows_data()
    {
        QTest::addColumn<bool>("built");
        QTest::newRow("not built") << false;
        QTest::newRow("built") << true;
    }
    void sendingToTheMakerWaitsForItsWindows()
    {
        QFETCH(bool, built);
        StartupSandbox sandbox;
        int comments = 0;
        int reports = 0;
        if (built) {
            CommonHooks::sendComment() = [&comments] { ++comments; };
            CommonHooks::sendErrorReport() = [&reports](const QString &) { ++reports; };
        }
        MDIFrmPLOV *main = Forms::instance<MDIFrmPLOV>();
        main->show();
        frmOPBkGround *background = Forms::instance<frmOPBkGround>();
        background->showForm();
        QCOMPARE(background->txtNew()->isEnabled(), built);
        QTest::mouseClick(background->txtNew(), Qt::LeftButton);
        QCOMPARE(comments, built ? 1 : 0);

        ScriptedDialogs dialogs;
        bool offered = !built;
        dialogs.expectModal(
            [&offered](QWidget *window) {
                auto *error = static_cast<frmShowError *>(window);
                offered = error->cmdOK()->isEnabled();
                error->cmdOK()->click();
                if (error->isVisible()) {
                    error->cmdDong()->click();
                }
                return 0;
            },
            QStringLiteral("frmShowError"));
        ReportError(QStringLiteral("5"), QStringLiteral("test"), QStringLiteral("went wrong"));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(offered, built);
        QCOMPARE(reports, built ? 1 : 0);
    }
};

class BackupReminderTest : public QObject
{
    Q_OBJECT

private slots:
    void periodIsSevenToOneHundredTwentyDays_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("days");
        QTest::newRow("6") << QStringLiteral("6") << 7;
        QTest::newRow("7") << QStringLiteral("7") << 7;
        QTest::newRow("30") << QStringLiteral("30") << 30;
        QTest::newRow("120") << QStringLiteral("120") << 120;
        QTest::newRow("121") << QStringLiteral("121") << 7;
        QTest::newRow("not a number") << QStringLiteral("weekly") << 7;
        QTest::newRow("empty") << QString() << 7;
    }
    void periodIsSevenToOneHundredTwentyDays()
    {
        QFETCH(QString, setting);
        QFETCH(int, days);
        QCOMPARE(MDIFrmPLOV::backupPeriod(setting), days);
    }

    void reminderIsDueAfterThePeriod_data()
    {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("lastBackup");
        QTest::addColumn<QString>("startUse");
        QTest::addColumn<bool>("due");
        QTest::newRow("backup 7 days ago") << "1"
                                           << "7"
                                           << "01/03/2024"
                                           << "" << true;
        QTest::newRow("backup 6 days ago") << "1"
                                           << "7"
                                           << "02/03/2024"
                                           << "" << false;
        QTest::newRow("reminder off") << "0"
                                      << "7"
                                      << "01/01/2020"
                                      << "" << false;
        QTest::newRow("first start") << "1"
                                     << "7"
                                     << ""
                                     << "" << false;
        QTest::newRow("no backup, first use long ago") << "1"
                                                       << "30"
                                                       << ""
                                                       << "01/01/2024" << true;
        QTest::newRow("unreadable date") << "1"
                                         << "7"
                                         << "yesterday"
                                         << "" << false;
        QTest::newRow("bad period counts as 7") << "1"
                                                << "200"
                                                << "29/02/2024"
                                                << "" << true;
    }
    void reminderIsDueAfterThePeriod()
    {
        QFETCH(QString, on);
        QFETCH(QString, period);
        QFETCH(QString, lastBackup);
        QFETCH(QString, startUse);
        QFETCH(bool, due);
        QCOMPARE(MDIFrmPLOV::backupReminderDue(on, period, lastBackup, startUse, QDate(2024, 3, 8)), due);
    }
};

PARV_TEST(MenuRightsTest)
PARV_TEST(SupportEntriesTest)
PARV_TEST(BackupReminderTest)

#include "tst_menurights.moc"
