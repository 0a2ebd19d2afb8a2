#include "CustomsDirectDouble.h"
#include "CustomsQueueDouble.h"
#include "MakerServicesDouble.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "exchange/OfficeVersionCheck.h"
#include "exchange/StartupNotices.h"
#include "exchange/Transport.h"
#include "exchange/frmThongBao196.h"
#include "exchange/frmThongBao4.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"
#include "platform/settings/Registry.h"
#include "platform/widgets/VnText.h"
#include "shell/MainMenu.h"
#include "shell/ShellHooks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {

namespace Check = OfficeVersionCheck;

/// The sandbox with the check pointed at a maker double on 127.0.0.1.
class CheckSandbox : public Sandbox
{
public:
    explicit CheckSandbox(const QString &office, QDate day = QDate(2013, 5, 20))
    {
        Check::reset();
        maker.start();
        Check::settings().serviceHost = maker.hostAndPort();
        // Generous: an answer never runs into it on a slow machine; a test of no answer shortens it.
        Check::settings().timeoutMs = 30000;
        Check::hooks().isOnline = [] { return true; };
        Check::hooks().today = [this] { return today; };
        Check::hooks().showNotice = [this](const QString &o) { notices.append(o); };
        Check::hooks().showUpgradeItem = [this] { ++upgradeItemShown; };
        Global::state().gsMaHQCurr = office;
        today = day;
    }
    ~CheckSandbox() { Check::reset(); }

    static QString stored(const QString &name)
    {
        return GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), name);
    }
    static void store(const QString &name, const QString &value)
    {
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), name, value);
    }
    int asked() const
    {
        return maker.received(QString::fromUtf16(MakerServicesDouble::CataloguePath)).size();
    }

    MakerServicesDouble maker;
    QDate today;
    QStringList notices;
    int upgradeItemShown = 0;
};

QString office(const QString &code, const QString &version,
               const QString &ngayTB = QStringLiteral("01/05/2013"),
               const QString &ngayHL = QStringLiteral("15/05/2013"),
               const QString &khongKB = QStringLiteral("0"))
{
    return QStringLiteral("<SHAIQUAN><Data><Ma_HQ>%1</Ma_HQ><Version>%2</Version><NgayTB>%3</NgayTB>"
                          "<NgayHL>%4</NgayHL><KhongKB>%5</KhongKB></Data></SHAIQUAN>")
        .arg(code, version, ngayTB, ngayHL, khongKB);
}

QString reply(const QString &children)
{
    return QStringLiteral("<Root><SHAIQUANs>") + children + QStringLiteral("</SHAIQUANs></Root>");
}

} // namespace

class OfficeVersionCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("effective");
        QTest::newRow("moved") << reply(office(QStringLiteral(" P03A "), QStringLiteral("4"))) << true
                               << QStringLiteral("15/05/2013");
        QTest::newRow("version 3") << reply(office(QStringLiteral("P03A"), QStringLiteral("3"))) << false
                                   << QString();
        QTest::newRow("other office")
            << reply(office(QStringLiteral("C03C"), QStringLiteral("4"))) << false << QString();
        QTest::newRow("4 then 3") << reply(
            office(QStringLiteral("P03A"), QStringLiteral("4"))
            + office(QStringLiteral("P03A"), QStringLiteral("3"), {}, QStringLiteral("01/01/2014")))
                                  << true << QStringLiteral("15/05/2013");
        QTest::newRow("not xml") << QStringLiteral("Service Unavailable") << false << QString();
        QTest::newRow("empty") << QString() << false << QString();
    }
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, found);
        QFETCH(QString, effective);
        CheckSandbox box(QStringLiteral("P03A"));
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), QStringLiteral("Key_MADN"),
                        QStringLiteral("0101 & co"));
        box.maker.setStandingReply(QString::fromUtf16(MakerServicesDouble::CataloguePath),
                                   ScriptedReply::xml(answer));
        QString code = QStringLiteral("P03A");
        QCOMPARE(Check::GetKeyHQV4(code), found);
        QCOMPARE(CheckSandbox::stored(QStringLiteral("NgayHLV4P03A")), effective);
        QCOMPARE(CheckSandbox::stored(QStringLiteral("NgayTBV4P03A")).isEmpty(), !found);

        const XmlDocument posted
            = box.maker.postedDocuments(QString::fromUtf16(MakerServicesDouble::CataloguePath)).value(0);
        QCOMPARE(posted.selectSingleNode(QStringLiteral("Root/Function")).text(),
                 QStringLiteral("GetDanhMuc"));
        QCOMPARE(posted.selectSingleNode(QStringLiteral("Root/TableName")).text(),
                 QStringLiteral("SHAIQUANV4"));
        QCOMPARE(posted.selectSingleNode(QStringLiteral("Root/MA_HQ")).text(), QStringLiteral("P03A"));
        QCOMPARE(posted.selectSingleNode(QStringLiteral("Root/MaDN")).text(), QStringLiteral("0101 & co"));
        QVERIFY(!posted.selectSingleNode(QStringLiteral("Root/REF")).text().isEmpty());
        QVERIFY(QFile::exists(QDir(box.folder()).filePath(QStringLiteral("send1.xml"))));
        QVERIFY(box.maker.received(QString::fromUtf16(MakerServicesDouble::CataloguePath))
                    .value(0)
                    .bodyText()
                    .startsWith(QStringLiteral("<?xml")));
    }

    void failuresAskOncePerDay()
    {
        CheckSandbox box(QStringLiteral("P03A"));
        box.maker.setStandingReply(QString::fromUtf16(MakerServicesDouble::CataloguePath),
                                   ScriptedReply::noAnswer());
        Check::settings().timeoutMs = 500;
        Check::RefreshHQV4();
        QCOMPARE(box.asked(), 1);
        QCOMPARE(CheckSandbox::stored(QStringLiteral("P03ATT196")), QStringLiteral("20/05/2013"));
        QVERIFY(CheckSandbox::stored(QStringLiteral("NgayHLV4P03A")).isEmpty());
        // Asked already today: no second question, even after the failure.
        Check::RefreshHQV4();
        QCOMPARE(box.asked(), 1);
        box.today = box.today.addDays(1);
        box.maker.setStandingReply(QString::fromUtf16(MakerServicesDouble::CataloguePath),
                                   ScriptedReply::text(QStringLiteral("error"), 500));
        Check::RefreshHQV4();
        QCOMPARE(box.asked(), 2);
        // Off line: stamped, nothing asked.
        box.today = box.today.addDays(1);
        Check::hooks().isOnline = [] { return false; };
        Check::RefreshHQV4();
        QCOMPARE(box.asked(), 2);
        QCOMPARE(CheckSandbox::stored(QStringLiteral("P03ATT196")), QStringLiteral("22/05/2013"));
    }

    void stopDeclaring_data()
    {
        QTest::addColumn<QString>("effective");
        QTest::addColumn<QString>("khongKB");
        QTest::addColumn<int>("answer"); // 0: no box expected
        QTest::addColumn<QString>("textPart");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<int>("notices");
        const QString ask = QStringLiteral("B\u00b9n c\u00e3 mu\u00e8n khai b\u00b8o kh\u00abng!");
        const QString told = QStringLiteral("H\u00b6i quan . ");
        QTest::newRow("no date") << QString() << QStringLiteral("1") << 0 << QString() << false << 0;
        QTest::newRow("tomorrow") << QStringLiteral("21/05/2013") << QStringLiteral("1") << 0 << QString()
                                  << false << 0;
        QTest::newRow("today, stopped")
            << QStringLiteral("20/05/2013") << QStringLiteral("1") << int(MsgResult::Ok) << told << true << 1;
        QTest::newRow("yes sends") << QStringLiteral("01/05/2013") << QStringLiteral("0")
                                   << int(MsgResult::Yes) << ask << false << 0;
        QTest::newRow("no stops") << QStringLiteral("01/05/2013") << QString() << int(MsgResult::No) << ask
                                  << true << 0;
    }
    void stopDeclaring()
    {
        QFETCH(QString, effective);
        QFETCH(QString, khongKB);
        QFETCH(int, answer);
        QFETCH(QString, textPart);
        QFETCH(bool, stop);
        QFETCH(int, notices);
        CheckSandbox box(QStringLiteral("P03A"));
        CheckSandbox::store(QStringLiteral("NgayHLV4P03A"), effective);
        CheckSandbox::store(QStringLiteral("KhongKBP03A"), khongKB);
        ScriptedDialogs dialogs;
        if (answer != 0) {
            dialogs.expectMessage(textPart, answer);
        }
        QCOMPARE(Check::IsStopKhaiBaoHQV4(), stop);
        QCOMPARE(box.notices.size(), notices);
        if (answer != 0) {
            QVERIFY(dialogs.messages().value(0).startsWith(QStringLiteral("T\u00f5 ng\u00b5y ") + effective));
        }
    }

    void queueRegistrationAsksTheCheck()
    {
        // The transport's own hook: a registration for an office that takes no declaration
        // from this program is stopped before anything is sent; other sends skip the check.
        CheckSandbox box(QStringLiteral("P03A"));
        Transport::reset();
        Transport::hooks().showWaitWindow = [](WaitWindow) {};
        Transport::settings().descriptionFolder = box.folder();
        Transport::settings().applicationKey = QStringLiteral("parvx0123456789012345678901234567890123");
        Transport::setAccountPassword(QStringLiteral("secret"));
        GlobalState &g = Global::state();
        g.VanUserName = QStringLiteral("dn01");
        g.Key_MADN = QStringLiteral("0100000001");
        g.MaHQ = QStringLiteral("P03A");
        CustomsDirectDouble customs;
        CustomsQueueDouble queue;
        customs.start();
        queue.start();
        customs.mount(QString::fromUtf16(CustomsQueueDouble::Path), &queue);
        g.IPServer = customs.hostAndPort();
        customs.description(g.IPServer)
            .toWsdl()
            .save(QDir(box.folder()).filePath(QStringLiteral("VAN.WSDL")));
        queue.description(g.IPServer).toWsdl().save(QDir(box.folder()).filePath(QStringLiteral("KDT.WSDL")));
        CheckSandbox::store(QStringLiteral("P03ATT196"), QStringLiteral("20/05/2013"));
        CheckSandbox::store(QStringLiteral("NgayHLV4P03A"), QStringLiteral("01/05/2013"));
        CheckSandbox::store(QStringLiteral("KhongKBP03A"), QStringLiteral("1"));

        const QString envelope
            = Transport::Envelope_DN_To_HQ_KDT(QStringLiteral("R"), QStringLiteral("<a/>"), 1, 1);
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("H\u00b6i quan . "), MsgResult::Ok);
            QVERIFY(!Transport::RemoteFunc_KDT(envelope, false, false));
        }
        QCOMPARE(queue.calls().size(), 0);
        QCOMPARE(box.notices, QStringList{QStringLiteral("P03A")});
        QCOMPARE(box.asked(), 0); // asked already today
        QVERIFY(Transport::RemoteFunc_KDT(envelope, false, true).has_value());
        QCOMPARE(queue.calls().size(), 1);
        Transport::reset();
        Forms::reset();
    }

    void noticeWindow()
    {
        CheckSandbox box(QStringLiteral("P03A"));
        CheckSandbox::store(QStringLiteral("NgayHLV4P03A"), QStringLiteral("15/05/2013"));
        {
            frmThongBao196 notice(QStringLiteral("P03A"), QStringLiteral("Chi c\u00f4c"));
            QCOMPARE(VnText::text(notice.lblNgayV4()),
                     QStringLiteral("T\u00f5 n\u00b5y 15/05/2013 chi c\u00f4c H\u00b6i quan:"));
            QCOMPARE(VnText::text(notice.lblTEN_HQ()), QStringLiteral("P03A-Chi c\u00f4c"));
            QVERIFY(!notice.lblThucHiennangCap()->isHidden());
        }
        // The version-4 edition in use: no upgrade link, the guide link stays.
        SaveSettingHKLM(QStringLiteral("ORIM_EX4"), QStringLiteral("ORIMVAR"), QStringLiteral("DateStartUse"),
                        QStringLiteral("01/06/2013"));
        frmThongBao196 notice(QStringLiteral("P03A"), {});
        QVERIFY(notice.lblThucHiennangCap()->isHidden());
        QVERIFY(!notice.lblHuongDanUpdate()->isHidden());
    }

    void atStart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("stampedToday");
        QTest::addColumn<int>("asked");
        QTest::newRow("listed office, 2012, asked today")
            << QStringLiteral("C03C") << QDate(2012, 11, 2) << true << 1;
        QTest::newRow("other office, 2012") << QStringLiteral("P01A") << QDate(2012, 11, 2) << false << 0;
        QTest::newRow("other office, 2013") << QStringLiteral("P01A") << QDate(2013, 1, 3) << false << 1;
        QTest::newRow("other office, 2013, asked today")
            << QStringLiteral("P01A") << QDate(2013, 1, 3) << true << 0;
    }
    void atStart()
    {
        QFETCH(QString, code);
        QFETCH(QDate, day);
        QFETCH(bool, stampedToday);
        QFETCH(int, asked);
        CheckSandbox box(code, day);
        if (stampedToday) {
            CheckSandbox::store(code + QStringLiteral("TT196"), day.toString(QStringLiteral("dd/MM/yyyy")));
        }
        box.maker.setStandingReply(QString::fromUtf16(MakerServicesDouble::CataloguePath),
                                   ScriptedReply::xml(reply(office(code, QStringLiteral("4")))));
        Check::CheckHQV4OnStart();
        QCOMPARE(box.asked(), asked);
        QCOMPARE(box.notices, asked ? QStringList{code} : QStringList{});
        QCOMPARE(box.upgradeItemShown > 0, asked > 0);
        if (asked) {
            QCOMPARE(CheckSandbox::stored(code + QStringLiteral("TT196")),
                     day.toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
};

class StartupNoticesTest : public QObject
{
    Q_OBJECT

    using Notice = StartupNotices::Notice;

    static QStringList run()
    {
        QStringList order;
        StartupNotices::runAtStart([&](Notice n) { order.append(StartupNotices::windowName(n)); },
                                   [&] { order.append(QStringLiteral("backup")); },
                                   [&] { order.append(QStringLiteral("version4")); });
        return order;
    }

private slots:
    void init() { m_sandbox.emplace(); }
    void cleanup()
    {
        OfficeVersionCheck::reset();
        m_sandbox.reset();
    }

    void firstStartShowsAllInOrder()
    {
        QCOMPARE(run(), (QStringList{QStringLiteral("frmThongBaoTT"), QStringLiteral("backup"),
                                     QStringLiteral("frmThongBao4"), QStringLiteral("frmThongBao5"),
                                     QStringLiteral("frmThongBao6"), QStringLiteral("version4")}));
    }

    void switchedOff_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("due");
        QTest::newRow("absent") << QString() << true;
        QTest::newRow("1") << QStringLiteral("1") << false;
        QTest::newRow("0") << QStringLiteral("0") << true;
        QTest::newRow("1 and a blank") << QStringLiteral("1 ") << true;
    }
    void switchedOff()
    {
        QFETCH(QString, value);
        QFETCH(bool, due);
        if (!value.isNull()) {
            SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                            QStringLiteral("ThongBao20012012"), value);
        }
        QCOMPARE(StartupNotices::isDue(Notice::EnvironmentTax), due);
        QCOMPARE(run().contains(QStringLiteral("frmThongBao5")), due);
    }

    void switchOffWritesWhereItIsRead()
    {
        // A notice switched off while showing (the user's button) is not shown at the next start.
        StartupNotices::switchOff(Notice::HsCodes8);
        StartupNotices::switchOff(Notice::NewSettlementVersion);
        QCOMPARE(GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                                QStringLiteral("ThongBao03012012")),
                 QStringLiteral("1"));
        QCOMPARE(GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                                QStringLiteral("HienThongBao")),
                 QStringLiteral("1"));
        QCOMPARE(run(), (QStringList{QStringLiteral("backup"), QStringLiteral("frmThongBao5"),
                                     QStringLiteral("frmThongBao6"), QStringLiteral("version4")}));
    }

    void valueOfTheOtherScopeCounts_data()
    {
        QTest::addColumn<int>("notice");
        QTest::addColumn<bool>("perUser"); // where "1" is written
        QTest::addColumn<bool>("due");
        QTest::newRow("settlement, this user") << int(Notice::NewSettlementVersion) << true << false;
        QTest::newRow("settlement, machine") << int(Notice::NewSettlementVersion) << false << true;
        QTest::newRow("HS codes, machine") << int(Notice::HsCodes8) << false << false;
        QTest::newRow("HS codes, this user") << int(Notice::HsCodes8) << true << true;
        QTest::newRow("form 15, machine") << int(Notice::DeclarationForm15) << false << false;
    }
    void valueOfTheOtherScopeCounts()
    {
        QFETCH(int, notice);
        QFETCH(bool, perUser);
        QFETCH(bool, due);
        const auto n = Notice(notice);
        if (perUser) {
            SaveSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                            StartupNotices::switchOffValue(n), QStringLiteral("1"));
        } else {
            SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                            StartupNotices::switchOffValue(n), QStringLiteral("1"));
        }
        QCOMPARE(StartupNotices::isDue(n), due);
    }

    // The windows' own buttons and links: what they write, where, and whether the window closes.
    void windowsWrite_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("perUser");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value"); // empty: nothing written
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("opened"); // what is handed to the desktop ("data:" from the data folder)
        const QString seen = QStringLiteral("05/04/2013");
        QTest::newRow("HS codes switched off")
            << QStringLiteral("frmThongBao4") << QStringLiteral("cmdKhongHien") << false
            << QStringLiteral("ThongBao03012012") << QStringLiteral("1") << true << QString();
        QTest::newRow("HS codes closed")
            << QStringLiteral("frmThongBao4") << QStringLiteral("cmdDong") << false
            << QStringLiteral("ThongBao03012012") << QString() << true << QString();
        QTest::newRow("environment tax switched off")
            << QStringLiteral("frmThongBao5") << QStringLiteral("cmdKhongHien") << false
            << QStringLiteral("ThongBao20012012") << QStringLiteral("1") << true << QString();
        QTest::newRow("form 15 switched off")
            << QStringLiteral("frmThongBao6") << QStringLiteral("cmdKhongHien") << false
            << QStringLiteral("ThongBao26032012") << QStringLiteral("1") << true << QString();
        QTest::newRow("settlement details, this user only")
            << QStringLiteral("frmThongBaoTT") << QStringLiteral("cmdXomTB") << true
            << QStringLiteral("HienThongBao") << QStringLiteral("1") << false
            << QStringLiteral("data:/Helps/ORIM_X_V2.doc");
        QTest::newRow("settlement closed")
            << QStringLiteral("frmThongBaoTT") << QStringLiteral("cmDDong") << true
            << QStringLiteral("HienThongBao") << QString() << true << QString();
        QTest::newRow("news switched off")
            << QStringLiteral("frmThongTinPhienBanMoi") << QStringLiteral("cmdKhongHien") << false
            << QStringLiteral("ThongTinPhienBanMoi") << seen << true << QString();
        QTest::newRow("news later") << QStringLiteral("frmThongTinPhienBanMoi") << QStringLiteral("cmdXemSau")
                                    << false << QStringLiteral("ThongTinPhienBanMoi") << QString() << true
                                    << QString();
        QTest::newRow("news page") << QStringLiteral("frmThongTinPhienBanMoi")
                                   << QStringLiteral("lblUpdate29092010") << false
                                   << QStringLiteral("ThongTinPhienBanMoi") << seen << true
                                   << QStringLiteral("https://maker.test/CapNhat/29092010");
        // Escape closes a notice as its close button does, writing nothing.
        QTest::newRow("HS codes left with Escape")
            << QStringLiteral("frmThongBao4") << QStringLiteral("Escape") << false
            << QStringLiteral("ThongBao03012012") << QString() << true << QString();
        QTest::newRow("settlement left with Escape")
            << QStringLiteral("frmThongBaoTT") << QStringLiteral("Escape") << true
            << QStringLiteral("HienThongBao") << QString() << true << QString();
        QTest::newRow("news left with Escape")
            << QStringLiteral("frmThongTinPhienBanMoi") << QStringLiteral("Escape") << false
            << QStringLiteral("ThongTinPhienBanMoi") << QString() << true << QString();
        QTest::newRow("2010 update") << QStringLiteral("frmThongBao1") << QStringLiteral("cmdOK") << false
                                     << QStringLiteral("ThongBao02082010") << QStringLiteral("1") << true
                                     << QString();
    }
    void windowsWrite()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(bool, perUser);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, closes);
        QFETCH(QString, opened);
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("WebSiteMaker"),
                        QStringLiteral("https://maker.test/"));
        QVERIFY(QDir().mkpath(AppPaths::dataFolder() + QStringLiteral("/Helps")));
        QFile guide(AppPaths::dataFolder() + QStringLiteral("/Helps/ORIM_X_V2.doc"));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.close();

        auto *form = qobject_cast<FormBase *>(WindowCatalog::create(window));
        QVERIFY(form);
        bool open = false;
        ScriptedDialogs dialogs;
        dialogs.expectModal(
            [&](QWidget *shown) {
                if (control == u"Escape") {
                    QWidget *focused = shown->focusWidget();
                    QTest::keyClick(focused ? focused : shown, Qt::Key_Escape);
                } else if (auto *button = shown->findChild<QPushButton *>(control)) {
                    button->click();
                } else if (auto *link = shown->findChild<QLabel *>(control)) {
                    emit link->linkActivated(QStringLiteral("#"));
                }
                open = shown->isVisible();
                return 0;
            },
            window);
        // The update notice hands over to the online update window.
        bool updateShown = false;
        if (window == QStringLiteral("frmThongBao1")) {
            dialogs.expectModal(
                [&](QWidget *) {
                    updateShown = true;
                    return 0;
                },
                QStringLiteral("frmUpdateOnline"));
        }
        form->showModal();
        QCOMPARE(open, !closes);
        QCOMPARE(updateShown, window == QStringLiteral("frmThongBao1"));
        const QString mine = perUser
                                 ? GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), name)
                                 : GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), name);
        QCOMPARE(mine, value);
        // Never the other scope.
        QCOMPARE(perUser ? GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), name)
                         : GetSettingHKCU(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"), name),
                 QString());
        opened.replace(QStringLiteral("data:"), AppPaths::dataFolder());
        QCOMPARE(dialogs.openedDocuments(), opened.isEmpty() ? QStringList{} : QStringList{opened});
    }

    void links_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("file"); // made in the data folder first; empty: none
        QTest::addColumn<QString>("opened");
        QTest::newRow("HS guide") << QStringLiteral("frmThongBao4") << QStringLiteral("lblUpdate_03012012")
                                  << QStringLiteral("/Help/HS8So.doc")
                                  << QStringLiteral("data:/Help/HS8So.doc");
        QTest::newRow("code list missing: nothing, no message")
            << QStringLiteral("frmThongBao4") << QStringLiteral("lblUpdate03012012") << QString()
            << QString();
        QTest::newRow("code list") << QStringLiteral("frmThongBao4") << QStringLiteral("lblUpdate03012012")
                                   << QStringLiteral("/Template/MAHS8.xls")
                                   << QStringLiteral("data:/Template/MAHS8.xls");
        QTest::newRow("tax guide") << QStringLiteral("frmThongBao5") << QStringLiteral("lblUpdate_20012012")
                                   << QStringLiteral("/Help/THUE_MOI_TRUONG.doc")
                                   << QStringLiteral("data:/Help/THUE_MOI_TRUONG.doc");
        QTest::newRow("regulation page") << QStringLiteral("frmThongBao5") << QStringLiteral("lblWeb")
                                         << QString() << QStringLiteral("https://hq.test/TT74-2010-TT-BTC");
        QTest::newRow("circular 15 page")
            << QStringLiteral("frmThongBao6") << QStringLiteral("lblUpdate_20012012") << QString()
            << QStringLiteral("https://hq.test/TT15-2012-TT-BTC");
        QTest::newRow("form 15: the regulation is only a label")
            << QStringLiteral("frmThongBao6") << QStringLiteral("lblWeb") << QString() << QString();
    }
    void links()
    {
        QFETCH(QString, window);
        QFETCH(QString, link);
        QFETCH(QString, file);
        QFETCH(QString, opened);
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                        QStringLiteral("WebSiteCustoms"), QStringLiteral(" https://hq.test "));
        if (!file.isEmpty()) {
            const QString path = AppPaths::dataFolder() + file;
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile made(path);
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        ScriptedDialogs dialogs;
        auto *label = WindowCatalog::create(window)->findChild<QLabel *>(link);
        QVERIFY(label);
        emit label->linkActivated(QStringLiteral("#"));
        opened.replace(QStringLiteral("data:"), AppPaths::dataFolder());
        QCOMPARE(dialogs.openedDocuments(), opened.isEmpty() ? QStringList{} : QStringList{opened});
    }

    void menuShowsHsNoticeWithoutSwitchOff()
    {
        // Switched off, then opened twice from the menu: no switch-off button either time; the
        // button is back for a showing with all buttons.
        StartupNotices::switchOff(Notice::HsCodes8);
        const MenuCommands::Command command = MenuCommands::get(QStringLiteral("mnuHuongDanHS8"));
        QVERIFY(command);
        QList<bool> buttonShown;
        const auto look = [&buttonShown](QWidget *shown) {
            buttonShown.append(!static_cast<frmThongBao4 *>(shown)->cmdKhongHien()->isHidden());
            return 0;
        };
        ScriptedDialogs dialogs;
        dialogs.expectModal(look, QStringLiteral("frmThongBao4"))
            .expectModal(look, QStringLiteral("frmThongBao4"))
            .expectModal(look, QStringLiteral("frmThongBao4"))
            .expectModal(look, QStringLiteral("frmThongBao5"));
        command({QStringLiteral("mnuHuongDanHS8"), {}, {}});
        command({QStringLiteral("mnuHuongDanHS8"), {}, {}});
        StartupNotices::showNotice(Notice::HsCodes8);
        // The tax notice from its menu entry keeps every button.
        qobject_cast<FormBase *>(WindowCatalog::create(QStringLiteral("frmThongBao5")))->showModal();
        QCOMPARE(buttonShown, (QList<bool>{false, false, true, true}));
        QVERIFY(!StartupNotices::isDue(Notice::HsCodes8));
    }

    void mainWindowLoadShowsTheRealWindowsInOrder()
    {
        // The hook the main window's load calls, with the real windows (answered by the script)
        // and the version-4 check last.
        QVERIFY(ShellHooks::startupNotices());
        Global::reset();
        Global::state().gsMaHQCurr = QStringLiteral("P01A");
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"), QStringLiteral("NgayTBV4P01A"),
                        QStringLiteral("01/05/2013"));
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("ORIMVAR"),
                        QStringLiteral("ThongBao20012012"), QStringLiteral("1"));
        QStringList order;
        OfficeVersionCheck::hooks().isOnline = [] { return false; };
        OfficeVersionCheck::hooks().showUpgradeItem = [&order] { order.append(QStringLiteral("version4")); };
        const auto record = [&order](QWidget *shown) {
            order.append(shown->objectName());
            return 0;
        };
        {
            ScriptedDialogs dialogs;
            dialogs.expectModal(record, QStringLiteral("frmThongBaoTT"))
                .expectModal(record, QStringLiteral("frmThongBao4"))
                .expectModal(record, QStringLiteral("frmThongBao6"));
            ShellHooks::startupNotices()([&order] { order.append(QStringLiteral("backup")); });
        }
        QCOMPARE(order, (QStringList{QStringLiteral("frmThongBaoTT"), QStringLiteral("backup"),
                                     QStringLiteral("frmThongBao4"), QStringLiteral("frmThongBao6"),
                                     QStringLiteral("version4")}));
        Global::reset();
    }

private:
    std::optional<Sandbox> m_sandbox;
};

PARV_TEST(OfficeVersionCheckTest)
PARV_TEST(StartupNoticesTest)
#include "tst_notices.moc"
