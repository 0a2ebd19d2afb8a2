#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "common/ImportProgress.h"
#include "common/WorkProgress.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/widgets/VnText.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

// The window of long work: there by 0.2 s, painted while the work runs, and its "Dõng" ends the
// work at its next step.
class WorkProgressTest : public QObject
{
    Q_OBJECT

private:
    static QProgressDialog *shownWindow(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QProgressDialog *>(w);
                dialog && w->isVisible() && w->objectName() == name) {
                return dialog;
            }
        }
        return nullptr;
    }

private slots:
    // A counted work of 20 ms steps under the hourglass: the window comes once the work has taken
    // its moment, says how far the work is, keeps the events going, lets the clerk reach nothing else, and shows no
    // hourglass over its stop; pressing the stop ends the work and brings the hourglass back.
    void screenWindow()
    {
        ScriptedDialogs dialogs;
        const WaitCursor hourglass;
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(0);
        QElapsedTimer clock;
        clock.start();
        QProgressDialog *window = nullptr;
        qint64 shownAt = -1;
        {
            WorkProgress progress(QStringLiteral("\u00a7ang l\u00cbp b\u00b8o c\u00b8o: %1/%2"),
                                  QStringLiteral("dlgTestWork"), 50);
            qint64 done = 0;
            while (progress.step(++done) && done < 50) {
                if (!window && (window = shownWindow(QStringLiteral("dlgTestWork")))) {
                    shownAt = clock.elapsed();
                    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
                    QVERIFY(QGuiApplication::overrideCursor());
                    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
                    auto *stop = window->findChild<QPushButton *>();
                    QVERIFY(stop);
                    QCOMPARE(stop->text(), VnText::toScreen(QStringLiteral("D\u00f5ng")));
                }
                if (done == 15) {
                    QVERIFY(window);
                    QVERIFY(window->labelText().startsWith(
                        VnText::toScreen(QStringLiteral("\u00a7ang l\u00cbp b\u00b8o c\u00b8o: "))));
                    QVERIFY(window->labelText().endsWith(QStringLiteral("/50")));
                    QTest::mouseClick(window->findChild<QPushButton *>(), Qt::LeftButton);
                }
                QThread::msleep(20);
            }
            QCOMPARE(done, 16);
            QVERIFY(progress.stopped());
            QVERIFY(!progress.step(17));
        }
        // Shown at the first step past the moment it waits for, never before it.
        QVERIFY(shownAt >= WorkProgress::delay());
        QVERIFY(ticks > 0);
        QVERIFY(!shownWindow(QStringLiteral("dlgTestWork")));
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(dialogs.progresses().size(), 1);
        QCOMPARE(dialogs.progresses().constFirst().name, QStringLiteral("dlgTestWork"));
    }

    // The test double answers the stop after the steps scripted, for each kind of asking; what was
    // stopped is a WorkStopped, an Error that says so in Vietnamese.
    void scriptedStop_data()
    {
        QTest::addColumn<QString>("asking");
        QTest::newRow("counted step") << QStringLiteral("step");
        QTest::newRow("uncounted going") << QStringLiteral("going");
        QTest::newRow("step or stop") << QStringLiteral("stepOrStop");
        QTest::newRow("import rows") << QStringLiteral("import");
    }
    void scriptedStop()
    {
        QFETCH(QString, asking);
        ScriptedDialogs dialogs;
        dialogs.stopProgressAfter(3);
        int steps = 0;
        bool threw = false;
        try {
            if (asking == QLatin1String("import")) {
                ImportProgress progress(10, QStringLiteral("%1/%2"));
                while (steps < 10) {
                    progress.step(++steps);
                }
            } else {
                WorkProgress progress(QStringLiteral("%1/%2"), QStringLiteral("dlgTestWork"), 10);
                while (steps < 10) {
                    ++steps;
                    if (asking == QLatin1String("step") && !progress.step(steps)) {
                        break;
                    }
                    if (asking == QLatin1String("going") && !progress.going()) {
                        break;
                    }
                    if (asking == QLatin1String("stepOrStop")) {
                        progress.stepOrStop(steps);
                    }
                }
            }
        } catch (const Error &error) {
            threw = true;
            QCOMPARE(error.number(), WorkStopped::Number);
            QCOMPARE(error.description(), QStringLiteral("\u00a7\u00b7 d\u00f5ng, ch\u00ada ghi g\u00d7."));
        }
        QCOMPARE(steps, 3);
        QCOMPARE(threw, asking == QLatin1String("stepOrStop") || asking == QLatin1String("import"));
        QCOMPARE(dialogs.progresses().size(), 1);
        QVERIFY(dialogs.progresses().constFirst().stopped);
        QCOMPARE(dialogs.progresses().constFirst().asked, 3);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // unlessStopped ends the work at a stop and hands every other failure on.
    void unlessStopped()
    {
        ScriptedDialogs dialogs;
        dialogs.stopProgressAfter(1);
        bool after = false;
        QVERIFY(!WorkProgress::unlessStopped([&after] {
            WorkProgress progress(QString(), QStringLiteral("dlgTestWork"));
            progress.goOrStop();
            after = true;
        }));
        QVERIFY(!after);
        QVERIFY(WorkProgress::unlessStopped([] {}));
        QVERIFY_THROWS_EXCEPTION(Error, WorkProgress::unlessStopped([] {
                                     throw Error(5, QStringLiteral("test"), QStringLiteral("failed"));
                                 }));
    }
};

PARV_TEST(WorkProgressTest)
#include "tst_workprogress.moc"
