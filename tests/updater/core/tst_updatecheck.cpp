#include "TestRegistry.h"
#include "UpdaterSandbox.h"
#include "platform/core/Error.h"
#include "updater/core/UpdateCheck.h"
#include "updater/core/UpdateCycle.h"

#include <QTest>

/// The update check: its rule (strictly later than both dates), the dates it reads, and the
/// check against the service double with the package served and signed (or not).
class UpdateCheckTest : public QObject
{
    Q_OBJECT

    static QDate date(const QString &text) { return QDate::fromString(text, QStringLiteral("dd/MM/yyyy")); }

private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("downloaded");
        QTest::addColumn<bool>("due");
        QTest::newRow("later than both") << "06/04/2013"
                                         << "05/04/2013"
                                         << "01/04/2013" << true;
        QTest::newRow("equal to installed") << "05/04/2013"
                                            << "05/04/2013"
                                            << "" << false;
        QTest::newRow("equal to downloaded") << "06/04/2013"
                                             << "05/04/2013"
                                             << "06/04/2013" << false;
        QTest::newRow("earlier than downloaded") << "06/04/2013"
                                                 << "05/04/2013"
                                                 << "07/04/2013" << false;
        QTest::newRow("earlier than installed") << "04/04/2013"
                                                << "05/04/2013"
                                                << "01/01/2013" << false;
        QTest::newRow("no download: installed alone") << "06/04/2013"
                                                      << "05/04/2013"
                                                      << "" << true;
        QTest::newRow("a year later by month order") << "01/02/2014"
                                                     << "31/12/2013"
                                                     << "" << true;
        QTest::newRow("day before month") << "05/06/2013"
                                          << "06/05/2013"
                                          << "" << true;
    }
    void rule()
    {
        QFETCH(QString, latest);
        QFETCH(QString, installed);
        QFETCH(QString, downloaded);
        QFETCH(bool, due);
        QCOMPARE(UpdateCheck::isDownloadDue(date(latest), date(installed), date(downloaded)), due);
    }

    void readDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("dd/mm/yyyy") << "06/04/2013" << QDate(2013, 4, 6);
        QTest::newRow("single digits") << "6/4/2013" << QDate(2013, 4, 6);
        QTest::newRow("blanks and line break") << " 06/04/2013\r\n" << QDate(2013, 4, 6);
        QTest::newRow("month 13") << "06/13/2013" << QDate();
        QTest::newRow("two-digit year") << "06/04/13" << QDate();
        QTest::newRow("text") << "hôm nay" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void readDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        if (date.isValid()) {
            QCOMPARE(UpdateCheck::readDate(text), date);
            QCOMPARE(UpdateCheck::dateText(date), QStringLiteral("06/04/2013"));
        } else {
            QVERIFY_THROWS_EXCEPTION(Error, UpdateCheck::readDate(text));
        }
    }

    void firstCheckAfterTenTicks()
    {
        UpdaterSandbox sandbox;
        UpdaterSandbox::setMachine(QStringLiteral("ORIMVAR"), QStringLiteral("LastUpdate"),
                                   QStringLiteral("05/04/2013"));
        sandbox.maker.setLatestDate(QStringLiteral("05/04/2013"));
        ManualTickClock clock;
        Updater::UpdateCycle cycle(clock);
        QCOMPARE(clock.interval(), 65000);
        QCOMPARE(cycle.tickCounter(), 0);
        cycle.begin();
        QCOMPARE(clock.interval(), 60000);
        QVERIFY(UpdaterState::state().AutoCheckEnabled);
        QCOMPARE(cycle.tickCounter(), 1);
        const auto asked = [&] { return sandbox.asked(); };
        QCOMPARE(asked(), 1); // the load's check
        clock.tick(9);
        QCOMPARE(asked(), 1);
        clock.tick();
        QCOMPARE(asked(), 2);
        QCOMPARE(cycle.tickCounter(), 1);
        clock.tick(10);
        QCOMPARE(asked(), 3);
        // Switched off (the notice's box): the tenth tick asks nothing.
        UpdaterState::state().AutoCheckEnabled = false;
        clock.tick(10);
        QCOMPARE(asked(), 3);
        QCOMPARE(UpdaterSandbox::logText(), QString());
    }
};

PARV_TEST(UpdateCheckTest)
#include "tst_updatecheck.moc"
