#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "core/UpdaterSandbox.h"
#include "updater/chameleonButton.h"
#include "updater/core/UpdaterState.h"
#include "updater/frmThongBao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

void send(QWidget *widget, QEvent::Type type, Qt::MouseButton which = Qt::NoButton,
          Qt::MouseButtons held = Qt::NoButton)
{
    const QPointF at(5, 5);
    QMouseEvent event(type, at, widget->mapToGlobal(at), which, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The three hand-ticked clocks of a notice: Timer1, timActive, TimHide.
struct Clocks
{
    QList<ManualTickClock *> made;

    frmThongBao::ClockFactory factory()
    {
        return [this] {
            auto clock = std::make_unique<ManualTickClock>();
            made.append(clock.get());
            return std::unique_ptr<Updater::TickClock>(std::move(clock));
        };
    }
    ManualTickClock &timer1() { return *made.at(0); }
    ManualTickClock &timActive() { return *made.at(1); }
    ManualTickClock &timHide() { return *made.at(2); }
};

// Ticks a clock until it stops; the ticks that moved the notice.
int ticksMoving(frmThongBao &notice, ManualTickClock &clock)
{
    int moves = 0;
    for (int ticks = 0; clock.isActive() && ticks < 1000; ++ticks) {
        const int before = notice.topTwips();
        clock.tick();
        if (notice.topTwips() != before)
            ++moves;
    }
    return moves;
}

} // namespace

// The slide-in notice: its shape, its slide on the timers' ticks (each tick called as its
// timer would), what stops its closing, its link and the switch of the periodic check.
class FrmThongBaoTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UpdaterState::reset(); }
    void cleanup() { UpdaterState::reset(); }

    void load()
    {
        Clocks clocks;
        frmThongBao notice(clocks.factory());
        const QRegion region = notice.mask();
        QVERIFY(region.contains(QPoint(150, 100)));
        QVERIFY(region.contains(QPoint(26, 24))); // the top edge past the corner
        QVERIFY(region.contains(QPoint(4, 100))); // the left edge
        QVERIFY(!region.contains(QPoint(4, 24))); // the cut corner
        QVERIFY(!region.contains(QPoint(5, 25)));
        QVERIFY(!region.contains(QPoint(150, 23)));
        QVERIFY(!region.contains(QPoint(300, 100)));
        QVERIFY(!region.contains(QPoint(150, 180)));
        QVERIFY(!region.contains(QPoint(320, 190)));

        QCOMPARE(clocks.made.size(), 3);
        QVERIFY(notice.Timer1().isActive());
        QCOMPARE(notice.Timer1().interval(), 20000);
        QVERIFY(notice.timActive().isActive());
        QCOMPARE(notice.timActive().interval(), 10);
        QVERIFY(!notice.TimHide().isActive());
        QCOMPARE(notice.TimHide().interval(), 10);

        const int screenHeight = notice.screenHeightTwips();
        QVERIFY(screenHeight > 0);
        QCOMPARE(notice.topTwips(), screenHeight);
        QCOMPARE(notice.opacity(), 188);
        QVERIFY(qAbs(notice.windowOpacity() - 188.0 / 255.0) < 0.01);
        QVERIFY(notice.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!notice.chkReShow->isChecked());

        // the close button as the design gives it
        QCOMPARE(notice.cmdDong->ButtonType(), 3);
        QCOMPARE(notice.cmdDong->ColorScheme(), 1);
        QCOMPARE(uint(notice.cmdDong->BackColor()), 16777152u);
        QCOMPARE(uint(notice.cmdDong->BackOver()), 8454143u);
        QCOMPARE(notice.cmdDong->accessKey(), QLatin1Char('n'));
        QVERIFY(!notice.cmdDong->HandPointer());
    }

    // With the periodic check off, a new notice shows the box checked and still closes itself.
    void checkOffAtLoad()
    {
        UpdaterState::state().AutoCheckEnabled = false;
        frmThongBao notice;
        QVERIFY(notice.chkReShow->isChecked());
        QVERIFY(notice.Timer1().isActive());
        QVERIFY(!UpdaterState::state().AutoCheckEnabled);
    }

    void slidesInAndRests()
    {
        Clocks clocks;
        frmThongBao notice(clocks.factory());
        const int screenHeight = notice.screenHeightTwips();
        // 3015 + 200 twips to rise, 50 a step: 65 steps, the 66th stops
        QCOMPARE(ticksMoving(notice, clocks.timActive()), 65);
        QCOMPARE(notice.topTwips(), screenHeight - 65 * 50);
        QVERIFY(notice.topTwips() + frmThongBao::HeightTwips + 200 <= screenHeight);
        QCOMPARE(notice.opacity(), 255);
        QCOMPARE(notice.pos().y(), qRound((screenHeight - 65 * 50) / 15.0));
    }

    // Left alone: Timer1 fires, the notice slides out and unloads at the first step whose top
    // has reached the screen's height.
    void leftAloneSlidesOut()
    {
        Clocks clocks;
        frmThongBao notice(clocks.factory());
        notice.show();
        ticksMoving(notice, clocks.timActive());
        QSignalSpy unloaded(&notice, &frmThongBao::unloadedNotice);
        clocks.timer1().tick();
        QVERIFY(!notice.Timer1().isActive());
        QVERIFY(notice.TimHide().isActive());
        const int screenHeight = notice.screenHeightTwips();
        int moves = 0;
        for (int ticks = 0; clocks.timHide().isActive() && ticks < 1000; ++ticks) {
            const int before = notice.topTwips();
            clocks.timHide().tick();
            if (notice.topTwips() != before) {
                ++moves;
                QCOMPARE(notice.opacity(), 188);
            }
        }
        // from 3250 twips up, 150 a step: 22 steps, then the unload
        QCOMPARE(moves, 22);
        QVERIFY(notice.topTwips() >= screenHeight);
        QCOMPARE(unloaded.count(), 1);
        QVERIFY(notice.unloaded());
        QVERIFY(!notice.isVisible());
    }

    void userStopsClosing_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("pointer over the message") << QStringLiteral("lblThongBao");
        QTest::newRow("pointer over the face") << QStringLiteral("picContain move");
        QTest::newRow("click on the face") << QStringLiteral("picContain click");
        QTest::newRow("press on the window") << QStringLiteral("window");
    }
    // Once the user has touched it, the notice stays until its close button.
    void userStopsClosing()
    {
        QFETCH(QString, where);
        Clocks clocks;
        frmThongBao notice(clocks.factory());
        if (where == QStringLiteral("lblThongBao")) {
            send(notice.lblThongBao, QEvent::MouseMove);
        } else if (where == QStringLiteral("picContain move")) {
            send(notice.picContain, QEvent::MouseMove);
        } else if (where == QStringLiteral("picContain click")) {
            send(notice.picContain, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            send(notice.picContain, QEvent::MouseButtonRelease, Qt::LeftButton);
        } else {
            send(&notice, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        }
        QVERIFY(!notice.Timer1().isActive());
        clocks.timer1().tick(); // a stopped timer does not close it
        QVERIFY(!notice.TimHide().isActive());

        send(notice.cmdDong, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        send(notice.cmdDong, QEvent::MouseButtonRelease, Qt::LeftButton);
        QVERIFY(notice.TimHide().isActive());
    }

    void switchesPeriodicCheck()
    {
        frmThongBao notice;
        notice.chkReShow->click();
        QVERIFY(notice.chkReShow->isChecked());
        QVERIFY(!UpdaterState::state().AutoCheckEnabled);
        QVERIFY(!notice.Timer1().isActive());
        notice.chkReShow->click();
        QVERIFY(UpdaterState::state().AutoCheckEnabled);
        QVERIFY(notice.Timer1().isActive());
    }

    void linkOpensAddress()
    {
        ScriptedDialogs dialogs;
        frmThongBao notice;
        notice.lblURL->setText(
            QStringLiteral("http://127.0.0.1:1/orim/HelpOnLine.asp?MaDN=01&LastUpdate=06/04/2013&TenDN="));
        send(notice.lblURLDisplay, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        send(notice.lblURLDisplay, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(dialogs.openedDocuments(), QStringList{notice.lblURL->text()});
    }

    void messages()
    {
        QCOMPARE(frmThongBao::installedDateMessage(QStringLiteral("06/04/2013")),
                 QStringLiteral("S\u00b6n ph\u00c8m ORIMX \u00aeang s\u00f6 d\u00f4ng c\u00cbp nh\u00cbt "
                                "ng\u00b5y: 06/04/2013"));
        QCOMPARE(frmThongBao::checkMessage(QStringLiteral("06/04/2013"), true),
                 QStringLiteral(
                     "Phi\u00aan b\u00b6n ORIMXc\u00f1a b\u00b9n c\u00cbp nh\u00cbt ng\u00b5y 06/04/2013\r\n"
                     "Kh\u00abng th\u00d3 k\u00d5t n\u00e8i INTERNET \u00ae\u00d3 c\u00e3 th\u00abng tin "
                     "v\u00d2 s\u00b6n ph\u00c8m m\u00edi !"));
        QCOMPARE(frmThongBao::checkMessage(QStringLiteral("06/04/2013"), false),
                 QStringLiteral(
                     "Phi\u00aan b\u00b6n ORIMXc\u00f1a b\u00b9n c\u00cbp nh\u00cbt ng\u00b5y 06/04/2013\r\n"
                     "Ch\u00ada c\u00e3 phi\u00aan b\u00b6n c\u00cbp nh\u00cbt m\u00edi !"));
        // The service answered without a date: the connection is not to blame.
        QCOMPARE(frmThongBao::checkMessage(QStringLiteral("06/04/2013"), true, true),
                 QStringLiteral(
                     "Phi\u00aan b\u00b6n ORIMXc\u00f1a b\u00b9n c\u00cbp nh\u00cbt ng\u00b5y "
                     "06/04/2013\r\nM\u00b8y ch\u00f1 c\u00cbp nh\u00cbt \u00ae\u00b7 tr\u00b6 l\u00eai "
                     "nh\u00adng kh\u00abng c\u00e3 th\u00abng tin v\u00d2 s\u00b6n ph\u00c8m m\u00edi !"));
    }

    void shownNoticeGoesAway()
    {
        QPointer<frmThongBao> notice
            = frmThongBao::showNotice(frmThongBao::installedDateMessage(QStringLiteral("06/04/2013")),
                                      QStringLiteral("http://127.0.0.1:1/help"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->lblURL->text(), QStringLiteral("http://127.0.0.1:1/help"));
        QVERIFY(notice->lblThongBao->text().contains(QStringLiteral("06/04/2013")));
        notice->DongThongBao();
        for (int steps = 0; notice && notice->TimHide().isActive() && steps < 1000; ++steps)
            notice->FormHide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(notice.isNull());
    }

    void topMost()
    {
        QWidget window;
        QCOMPARE(Util::SetTopMost(&window, true), 1);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(Util::SetTopMost(&window, false), 0);
        QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(Util::SetTopMost(nullptr, true), 0);
    }
};

PARV_TEST(FrmThongBaoTest)
#include "tst_frmthongbao.moc"
