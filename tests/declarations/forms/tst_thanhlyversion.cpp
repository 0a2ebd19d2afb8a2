#include "../tst_stagesfixture.h"
#include "common/core/GlobalState.h"

#include "TestRegistry.h"
#include "declarations/forms/mdThanhLyVersion.h"
#include "platform/dialogs/WaitCursor.h"

#include <QObject>
#include <QTest>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");

// Declarations 10 and 11 of the enterprise, and 12 of another enterprise.
// Each stock table holds lines of both of ours, of the other enterprise and of another office, each
// with its own power of two, so a sum shows which lines it took: first engine 1-16, second 32-512.
struct StockLines
{
    qint32 ours10 = 0;
    qint32 ours11 = 0;
    qint32 theirs12 = 0;

    explicit StockLines(StageSandbox &s)
    {
        const auto declaration = [&s](const QString &enterprise, int number) {
            s.exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, SOTK, NAMDK, _XorN) "
                                  "VALUES (?, ?, 'NSX01', ?, 2024, 'N')"),
                   {enterprise, kOffice, number});
            return s.scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
        };
        ours10 = declaration(kEnterprise, 10);
        ours11 = declaration(kEnterprise, 11);
        theirs12 = declaration(QStringLiteral("OTHER"), 12);
        const QString insert = QStringLiteral(" (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, TON) VALUES "
                                              "(?, 'C34C', 10, 'NSX01', 2024, 'M1', ?), "
                                              "(?, 'C34C', 11, 'NSX01', 2024, 'M1', ?), "
                                              "(?, 'C34C', 10, 'NSX01', 2024, 'M1', ?), "
                                              "('OTHER', 'C34C', 12, 'NSX01', 2024, 'M1', ?), "
                                              "(?, 'C02C', 10, 'NSX01', 2024, 'M1', ?)");
        s.exec(QStringLiteral("INSERT INTO DNPLNHAP") + insert,
               {kEnterprise, 1, kEnterprise, 2, kEnterprise, 4, 8, kEnterprise, 16});
        s.exec(QStringLiteral("INSERT INTO ENPLNHAP") + insert,
               {kEnterprise, 32, kEnterprise, 128, kEnterprise, 64, 256, kEnterprise, 512});
    }
};

} // namespace

// Which engine the enterprise settles with decides the stock table the lookups read.
class ThanhLyVersionTest : public QObject
{
    Q_OBJECT

private slots:
    void stockFollowsTheVersion_data();
    void stockFollowsTheVersion();
    void lastBatchEndDate_data();
    void lastBatchEndDate();
};

void ThanhLyVersionTest::stockFollowsTheVersion_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("licence"); ///< enterprise of the version row; none when empty
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("version");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("on10");
    QTest::addColumn<double>("on11");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) {
            return (QLatin1String(what) + QLatin1Char('/') + name).toLatin1();
        };
        QTest::newRow(row("no version row").constData()) << kind << QString() << 0 << 0 << 7.0 << 5.0 << 2.0;
        QTest::newRow(row("another enterprise's version 2").constData())
            << kind << QStringLiteral("OTHER") << 2 << 0 << 7.0 << 5.0 << 2.0;
        QTest::newRow(row("version 1").constData()) << kind << kEnterprise << 1 << 1 << 7.0 << 5.0 << 2.0;
        QTest::newRow(row("version 2").constData())
            << kind << kEnterprise << 2 << 2 << 224.0 << 96.0 << 128.0;
    }
}

void ThanhLyVersionTest::stockFollowsTheVersion()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, licence);
    QFETCH(int, recorded);
    QFETCH(int, version);
    QFETCH(double, total);
    QFETCH(double, on10);
    QFETCH(double, on11);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    StageSandbox s(db);
    ScriptedDialogs dialogs; // a message would fail the test
    Global::state().Key_MADN = Global::state().Key_MADNCurr = kEnterprise;
    Global::state().MaHQ = kOffice;
    const StockLines lines(s);
    if (!licence.isEmpty()) {
        QVERIFY(s.exec(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE) VALUES "
                                      "('THANH_LY_VER', ?, ?)"),
                       {recorded, licence}));
    }

    QCOMPARE(GetVersionThanhLy(), short(version));
    QCOMPARE(GetTonThanhLy(QStringLiteral("M1")), total);
    QCOMPARE(GetTonThanhLyTK(lines.ours10, QStringLiteral("M1")), on10);
    QCOMPARE(GetTonThanhLyTK(lines.ours11, QStringLiteral("M1")), on11);
    // Another enterprise's declaration, a raw material without stock, a key that names nothing.
    QCOMPARE(GetTonThanhLyTK(lines.theirs12, QStringLiteral("M1")), 0.0);
    QCOMPARE(GetTonThanhLy(QStringLiteral("M9")), 0.0);
    QCOMPARE(GetTonThanhLyTK(lines.ours10, QStringLiteral("M9")), 0.0);
    QCOMPARE(GetTonThanhLyTK(lines.theirs12 + 100, QStringLiteral("M1")), 0.0);
    QVERIFY(!WaitCursor::isWaiting());
}

void ThanhLyVersionTest::lastBatchEndDate_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QStringList>("batches"); ///< number|state|start|end|office, dates yyyy-MM-dd or empty
    QTest::addColumn<QString>("expected");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) {
            return (QLatin1String(what) + QLatin1Char('/') + name).toLatin1();
        };
        QTest::newRow(row("none above 0").constData())
            << kind << QStringList{QStringLiteral("1|0|2024-01-01|2024-03-31|")} << QString();
        QTest::newRow(row("later batch in state 0 passed over").constData())
            << kind
            << QStringList{QStringLiteral("1|2|2024-01-01|2024-03-31|"),
                           QStringLiteral("2|0|2024-04-01|2024-06-30|")}
            << QStringLiteral("31/03/2024");
        QTest::newRow(row("no end date gives the start").constData())
            << kind
            << QStringList{QStringLiteral("1|1|2024-01-01|2024-03-31|"), QStringLiteral("2|1|2024-04-05||")}
            << QStringLiteral("05/04/2024");
        QTest::newRow(row("another office's later batch").constData())
            << kind
            << QStringList{QStringLiteral("1|1|2024-01-01|2024-03-31|"),
                           QStringLiteral("2|1|2024-04-01|2024-06-30|C02C")}
            << QStringLiteral("31/03/2024");
        QTest::newRow(row("neither date").constData())
            << kind << QStringList{QStringLiteral("1|1|||")} << QString();
    }
}

void ThanhLyVersionTest::lastBatchEndDate()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QStringList, batches);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    StageSandbox s(db);
    ScriptedDialogs dialogs;
    Global::state().Key_MADN = Global::state().Key_MADNCurr = kEnterprise;
    Global::state().MaHQ = kOffice;
    QCOMPARE(GetNgayKTLanTLMax(), QString());
    for (const QString &batch : std::as_const(batches)) {
        const QStringList f = batch.split(QLatin1Char('|'));
        const auto day = [](const QString &text) {
            return text.isEmpty() ? QVariant(QMetaType::fromType<QDate>())
                                  : QVariant(QDate::fromString(text, Qt::ISODate));
        };
        QVERIFY(
            s.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, NGAY_BD_TL, "
                                  "NGAY_KT_TL) VALUES (?, ?, ?, ?, ?, ?)"),
                   {kEnterprise, f.at(4).isEmpty() ? kOffice : f.at(4), f.at(0).toInt(), f.at(1).toInt(),
                    day(f.at(2)), day(f.at(3))}));
    }
    QCOMPARE(GetNgayKTLanTLMax(), expected);
}

PARV_TEST(ThanhLyVersionTest)
#include "tst_thanhlyversion.moc"
