#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/Global.h"
#include "common/core/CommonHooks.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MdiHost.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/RegPrg.h"

#include <QDate>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

class GlobalTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    void resetRestoresStartValues()
    {
        Sandbox state;
        GlobalState &g = Global::state();
        g.gsUserName = QStringLiteral("root");
        g.EditMode = true;
        g.UserID = QStringLiteral("other");
        CommonHooks::sendComment() = [] {};
        Global::reset();
        QVERIFY(g.gsUserName.isEmpty());
        QVERIFY(!g.EditMode);
        QCOMPARE(g.UserID, QStringLiteral("sa"));
        QCOMPARE(g.DataBaseName, QStringLiteral("SXXK"));
        QCOMPARE(g.gsKDTMode, QStringLiteral("Mode1"));
        QCOMPARE(g.gsMaLHNhap, QStringLiteral("NSX01"));
        QCOMPARE(g.gsMaLHXuat, QStringLiteral("XSX01"));
        QVERIFY(!CommonHooks::sendComment());
    }

    void yearOfDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QDate() << true;
        QTest::newRow("1900") << QDate(1900, 1, 1) << true;
        QTest::newRow("3000") << QDate(3000, 12, 31) << true;
        QTest::newRow("today") << QDate::currentDate() << true;
    }
    void yearOfDate()
    {
        QFETCH(QDate, date);
        QFETCH(bool, valid);
        DateInput input;
        input.setDate(date);
        QCOMPARE(IsValidYearDate(&input), valid);
        QVERIFY(IsValidYearDate(nullptr));
    }

    void nullHandling_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("null") << QVariant() << QString() << 0.0;
        QTest::newRow("typed null") << QVariant(QMetaType::fromType<double>()) << QString() << 0.0;
        QTest::newRow("whole") << QVariant(42) << QStringLiteral("42") << 42.0;
        QTest::newRow("decimal") << QVariant(1234.5) << QStringLiteral("1234.5") << 1234.5;
        QTest::newRow("numeric text")
            << QVariant(QStringLiteral(" 2.25 ")) << QStringLiteral(" 2.25 ") << 2.25;
        QTest::newRow("date") << QVariant(QDate(2013, 4, 5)) << QStringLiteral("05/04/2013") << 0.0;
    }
    void nullHandling()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(double, number);
        Sandbox state;
        QCOMPARE(checkNull(value), text);
        if (value.typeId() != QMetaType::QDate) {
            QCOMPARE(checkNullNum(value), number);
        }
    }

    void nonNumberReported()
    {
        Sandbox state;
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(checkNullNum(QStringLiteral("abc")), 0.0);
        QVERIFY(shown.contains(QStringLiteral("module:Global\\Function:checkNull()\\")));
    }

    void centreInMainWindow()
    {
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        MdiHost::setArea(&area);
        QWidget narrow;
        narrow.resize(300, 200);
        QMdiSubWindow *frame = MdiHost::adopt(&narrow);
        QVERIFY(frame);
        frame->resize(300, 200);
        CenterForm(&narrow);
        const QSize space = area.viewport()->size();
        QVERIFY(qAbs(frame->x() - (space.width() - 300) / 2) <= 1);
        QVERIFY(qAbs(frame->y() - ((space.height() - 200) / 2 - 67)) <= 1);

        // A child taller than the area stays at the top, where its title can be reached.
        frame->resize(300, 2000);
        CenterForm(&narrow);
        QCOMPARE(frame->y(), 0);
        MdiHost::release(&narrow);
        MdiHost::setArea(nullptr);

        QWidget alone;
        alone.move(5, 6);
        CenterForm(&alone);
        QCOMPARE(alone.pos(), QPoint(5, 6));
    }

    void amendmentNumber_data() { TestDatabase::addKindRows(); }
    void amendmentNumber()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Sandbox state(db);
        Connection &c = db.connection();
        const auto add = [&c](const QVariant &previous, const QVariant &channel) {
            c.execute(
                QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, PreTOKhaiID, PLUONG) VALUES ('DN', ?, ?)"),
                {previous, channel});
            return c.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        };
        const int original = add(QVariant(), QVariant());
        const int first = add(original, QStringLiteral("Xanh"));
        const int second = add(first, QStringLiteral("Vang"));
        const int noChannel = add(original, QVariant());
        const int ofMissing = add(original + 10000, QStringLiteral("Do"));
        QCOMPARE(LanDieuChinh(original), 1);
        QCOMPARE(LanDieuChinh(first), 2);
        QCOMPARE(LanDieuChinh(second), 3);
        QCOMPARE(LanDieuChinh(noChannel), 0);
        QCOMPARE(LanDieuChinh(ofMissing), 1);
        QCOMPARE(LanDieuChinh(original + 20000), 0);

        // Rows that amend each other are reported, not followed for ever.
        const int loop = add(QVariant(), QStringLiteral("Do"));
        QVERIFY(c.execute(QStringLiteral("UPDATE DTOKHAIMD SET PreTOKhaiID = ? WHERE _DToKhaiMDID = ?"),
                          {loop, loop}));
        ScriptedDialogs dialogs;
        expectErrorWindow(dialogs);
        QCOMPARE(LanDieuChinh(loop), 0);
        QCOMPARE(dialogs.pending(), 0);
    }

    void helpAndFiles()
    {
        Sandbox state;
        const QString helps = AppPaths::folder(AppPaths::Folder::Helps);
        QFile topic(helps + QStringLiteral("/8DanhMuc.htm"));
        QVERIFY(topic.open(QIODevice::WriteOnly));
        topic.close();
        Global::state().gsHelpFile = helps + QStringLiteral("/SXXK.chm");
        ScriptedDialogs dialogs;

        ShowHelpTopic(nullptr, 113, QStringLiteral("8DanhMuc.htm")); // not F1
        QVERIFY(dialogs.openedDocuments().isEmpty());
        ShowHelpTopic(nullptr, 112, QStringLiteral("8DanhMuc.htm"));
        QCOMPARE(dialogs.openedDocuments(), QStringList{topic.fileName()});

        // No help file: the user is told which file is missing.
        dialogs.expectMessage(QStringLiteral("Kh\u00abng t\u00e5n t\u00b9i file !"), MsgResult::Ok);
        ShowHelpTopic(nullptr, 112, QStringLiteral("missing.htm"));
        QVERIFY(dialogs.messages().constLast().contains(QStringLiteral("SXXK.chm")));

        OpenFileShell(nullptr, topic.fileName());
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        dialogs.expectMessage(QStringLiteral("Kh\u00abng t\u00e5n t\u00b9i file !"), MsgResult::Ok);
        OpenFileShell(nullptr, helps + QStringLiteral("/nothing.pdf"));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        QCOMPARE(dialogs.pending(), 0);
    }

    void onlineHelpAndComment()
    {
        Sandbox state;
        SaveSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("Support"), QStringLiteral("SupportSite"),
                        QStringLiteral("http://127.0.0.1:8080/"));
        ScriptedDialogs dialogs;
        ShowOnlineHelp();
        QCOMPARE(dialogs.openedDocuments(),
                 QStringList{QStringLiteral("http://127.0.0.1:8080/default.asp?id=3")});
        QString browsed;
        CommonHooks::showBrowser() = [&browsed](const QString &url) { browsed = url; };
        ShowOnlineHelp();
        QCOMPARE(browsed, QStringLiteral("http://127.0.0.1:8080/default.asp?id=3"));
        int comments = 0;
        CommonHooks::sendComment() = [&comments] { ++comments; };
        ShowSendComment();
        QCOMPARE(comments, 1);
    }

    void restoreEnvironment_data()
    {
        QTest::addColumn<QString>("noEnv");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<int>("restores");
        QTest::addColumn<QString>("backupAfter");
        QTest::newRow("saved") << QString() << QStringLiteral("1") << 1 << QString();
        QTest::newRow("turned off") << QStringLiteral("1") << QStringLiteral("1") << 0 << QStringLiteral("1");
        QTest::newRow("nothing saved") << QString() << QString() << 0 << QString();
    }
    void restoreEnvironment()
    {
        QFETCH(QString, noEnv);
        QFETCH(QString, backup);
        QFETCH(int, restores);
        QFETCH(QString, backupAfter);
        Sandbox state;
        SaveSettingApp(QStringLiteral("Env"), QStringLiteral("No_Env"), noEnv);
        SaveSettingApp(QStringLiteral("Env"), QStringLiteral("isBackupEnv"), backup);
        int calls = 0;
        CommonHooks::restoreEnvironment() = [&calls] { ++calls; };
        RestoreSystemEnviroiment();
        QCOMPARE(calls, restores);
        QCOMPARE(GetSettingApp(QStringLiteral("Env"), QStringLiteral("isBackupEnv")), backupAfter);
    }

    void optimiseDatabase()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Sandbox state(db);
        // The procedure's own body belongs to the database layer; this checks the command around it.
        const std::optional<Procedure> kept = ProcedureRegistry::find(QStringLiteral("ReindexAll"));
        QVERIFY(kept);
        int runs = 0;
        ProcedureRegistry::setBody(QStringLiteral("ReindexAll"), [&runs](ProcedureCall &) { ++runs; });
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 th\u00f9c hi\u00d6n xong!"), MsgResult::Ok);
        QVERIFY(ToiUu_CSDL());
        QCOMPARE(runs, 1);
        QVERIFY(!WaitCursor::isWaiting());

        // A failure is reported and never followed by "done".
        ProcedureRegistry::setBody(QStringLiteral("ReindexAll"), [](ProcedureCall &) {
            throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("test"), QStringLiteral("disk full"));
        });
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QVERIFY(!ToiUu_CSDL());
        ProcedureRegistry::add(*kept);
        QVERIFY(shown.contains(QStringLiteral("Sub:ToiUu_CSDL\\")));
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(!WaitCursor::isWaiting());
    }

    // The wait counts changes of the clock's second, with events running; a clock that moves a
    // second at each look keeps the wall clock out of it.
    void waitLetsEventsRun()
    {
        int looks = 0;
        waitSecondsClock() = [&looks] { return looks++ % 60; };
        const auto wallClockAgain = qScopeGuard([] { waitSecondsClock() = {}; });
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        WaitSeconds(1);
        QVERIFY(ran);
        QCOMPARE(looks, 2); // the first look only starts the count
        looks = 0;
        WaitSeconds(3);
        QCOMPARE(looks, 4);
        looks = 0;
        WaitSeconds(0);
        QCOMPARE(looks, 0);
    }
};

PARV_TEST(GlobalTest)
#include "tst_global.moc"
