#include "TestRegistry.h"
#include "platform/core/LocalTime.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <ctime>
#include <optional>

// The zone kept at start changes no date or time the program shows or writes, whatever zone the
// machine or the user set.
class LocalTimeTest : public QObject
{
    Q_OBJECT

    std::optional<QByteArray> m_started; // TZ as the test program found it

    static void setZone(const std::optional<QByteArray> &tz)
    {
        if (tz) {
            qputenv("TZ", *tz);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

    // Instants around the changes of Vietnam's and Europe's zones, shown in local time, and local
    // wall times (also in a gap and an overlap of summer time) turned back into instants.
    static QStringList conversions()
    {
        static const QDateTime instants[] = {
            QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC),
            QDateTime(QDate(1975, 6, 12), QTime(15, 59), Qt::UTC),
            QDateTime(QDate(1975, 6, 12), QTime(16, 0), Qt::UTC),
            QDateTime(QDate(2000, 2, 29), QTime(17, 0), Qt::UTC),
            QDateTime(QDate(2026, 3, 29), QTime(0, 59, 59, 999), Qt::UTC),
            QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC),
            QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC),
            QDateTime(QDate(2026, 10, 25), QTime(1, 30), Qt::UTC),
            QDateTime(QDate(2026, 12, 31), QTime(17, 0), Qt::UTC),
            QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8), Qt::UTC),
        };
        QStringList shown;
        for (const QDateTime &instant : instants) {
            const QDateTime local
                = QDateTime::fromMSecsSinceEpoch(instant.toMSecsSinceEpoch(), Qt::LocalTime);
            shown << local.toString(Qt::ISODateWithMs) + QLatin1Char(' ')
                         + QString::number(local.offsetFromUtc())
                  << instant.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                  << QString::number(
                         QDateTime(local.date(), local.time(), Qt::LocalTime).toMSecsSinceEpoch());
        }
        for (const QTime wall : {QTime(2, 30), QTime(12, 0)}) {
            for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25), QDate(2026, 6, 15)}) {
                shown << QString::number(QDateTime(day, wall, Qt::LocalTime).toMSecsSinceEpoch());
            }
        }
        shown << QString::fromLatin1(QTimeZone::systemTimeZoneId());
        return shown;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("TZ")) {
            m_started = qgetenv("TZ");
        }
    }
    void cleanup() { setZone(m_started); }

    void keptZoneConvertsAsBefore_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<QByteArray>("kept");
        // 2026-01-01 05:00 and 2026-07-01 05:00 UTC in local time and its offset in seconds, where the
        // zone is known.
        QTest::addColumn<QString>("winter");
        QTest::addColumn<QString>("summer");
        QTest::newRow("not set: the machine's zone")
            << false << QByteArray() << QByteArray(":/etc/localtime") << QString() << QString();
        QTest::newRow("Ho Chi Minh, set by the user")
            << true << QByteArray("Asia/Ho_Chi_Minh") << QByteArray("Asia/Ho_Chi_Minh")
            << QStringLiteral("2026-01-01T12:00:00 25200") << QStringLiteral("2026-07-01T12:00:00 25200");
        QTest::newRow("Berlin with a colon, set by the user")
            << true << QByteArray(":Europe/Berlin") << QByteArray(":Europe/Berlin")
            << QStringLiteral("2026-01-01T06:00:00 3600") << QStringLiteral("2026-07-01T07:00:00 7200");
        QTest::newRow("a rule, set by the user")
            << true << QByteArray("ICT-7") << QByteArray("ICT-7")
            << QStringLiteral("2026-01-01T12:00:00 25200") << QStringLiteral("2026-07-01T12:00:00 25200");
        QTest::newRow("empty: universal time")
            << true << QByteArray("") << QByteArray() << QStringLiteral("2026-01-01T05:00:00 0")
            << QStringLiteral("2026-07-01T05:00:00 0");
    }
    void keptZoneConvertsAsBefore()
    {
        QFETCH(bool, set);
        QFETCH(QByteArray, tz);
        QFETCH(QByteArray, kept);
        QFETCH(QString, winter);
        QFETCH(QString, summer);
        setZone(set ? std::optional<QByteArray>(tz) : std::nullopt);
        const QStringList before = conversions();
        LocalTime::keepSystemZone();
        QCOMPARE(qgetenv("TZ"), kept);
        QCOMPARE(conversions(), before);
        if (!winter.isEmpty()) {
            const auto local = [](const QDate day) -> QString {
                const qint64 instant = QDateTime(day, QTime(5, 0), Qt::UTC).toMSecsSinceEpoch();
                const QDateTime local = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime);
                return local.toString(Qt::ISODate) + QLatin1Char(' ')
                       + QString::number(local.offsetFromUtc());
            };
            QCOMPARE(local(QDate(2026, 1, 1)), winter);
            QCOMPARE(local(QDate(2026, 7, 1)), summer);
        }
    }
};

PARV_TEST(LocalTimeTest)
#include "tst_localtime.moc"
