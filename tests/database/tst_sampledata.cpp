#include "SampleWriter.h"
#include "SampleYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"

#include <QTest>

namespace {

// A small year: enough of every table to show the generator's faults, quick on both databases.
constexpr double kScale = 0.02;

std::optional<QList<SampleWriter::TableSummary>> writeYear(TestDatabase &db, quint32 seed, QString *error)
{
    SampleSettings settings;
    settings.seed = seed;
    settings.scale = kScale;
    if (!SampleWriter::write(db.connection(), SampleYear(settings), error)) {
        return std::nullopt;
    }
    return SampleWriter::summary(db.connection(), error);
}

qint64 rowsOf(const QList<SampleWriter::TableSummary> &summary, const char *table)
{
    for (const SampleWriter::TableSummary &t : summary) {
        if (t.table.compare(QLatin1String(table), Qt::CaseInsensitive) == 0) {
            return t.rows;
        }
    }
    return -1;
}

} // namespace

// The sample-year generator: deterministic from its seed, consistent, and never written twice.
class tst_SampleData : public QObject
{
    Q_OBJECT

private slots:
    void sameSeedSameYear_data() { TestDatabase::addKindRows(); }
    void sameSeedSameYear()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(first, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(second, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(other, kind, TestDatabase::Contents::Schema);
        QString error;
        const auto a = writeYear(first, 7, &error);
        QVERIFY2(a, qPrintable(error));
        const auto b = writeYear(second, 7, &error);
        QVERIFY2(b, qPrintable(error));
        const auto c = writeYear(other, 8, &error);
        QVERIFY2(c, qPrintable(error));
        for (int i = 0; i < a->size(); ++i) {
            QCOMPARE(a->at(i).table, b->at(i).table);
            QCOMPARE(a->at(i).rows, b->at(i).rows);
            QCOMPARE(a->at(i).checksum, b->at(i).checksum);
        }
        QVERIFY(rowsOf(*a, "DTOKHAIMD") > 0);
        QVERIFY(rowsOf(*a, "DHANGMDDK") > rowsOf(*a, "DTOKHAIMD"));
        QVERIFY(rowsOf(*a, "DDINHMUC") >= rowsOf(*a, "SSP"));
        bool differs = false;
        for (int i = 0; i < a->size(); ++i) {
            differs = differs || a->at(i).checksum != c->at(i).checksum;
        }
        QVERIFY2(differs, "another seed gave the same year");
    }

    // The checksums read each table's values by its column types: one seed sums up alike on both
    // databases, so a year can be compared across them.
    void sameYearOnBothDatabases()
    {
        PARV_TEST_DATABASE(sqlite, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(postgres, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
        QString error;
        const auto a = writeYear(sqlite, 11, &error);
        QVERIFY2(a, qPrintable(error));
        const auto b = writeYear(postgres, 11, &error);
        QVERIFY2(b, qPrintable(error));
        QCOMPARE(a->size(), b->size());
        for (int i = 0; i < a->size(); ++i) {
            QCOMPARE(a->at(i).table, b->at(i).table);
            QCOMPARE(a->at(i).rows, b->at(i).rows);
            QCOMPARE(a->at(i).checksum, b->at(i).checksum);
        }
    }

    void goodsLinesBelongToTheirDeclarations_data() { TestDatabase::addKindRows(); }
    void goodsLinesBelongToTheirDeclarations()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        QString error;
        QVERIFY2(writeYear(db, 3, &error), qPrintable(error));
        Connection &c = db.connection();
        // No orphan lines, no declaration without lines, and imports only of raw materials the
        // enterprise has.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK h WHERE NOT EXISTS "
                                         "(SELECT 1 FROM DTOKHAIMD t WHERE t._DToKhaiMDID = h._DToKhaiMDID)"))
                     .toInt(),
                 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD t WHERE NOT EXISTS "
                                         "(SELECT 1 FROM DHANGMDDK h WHERE t._DToKhaiMDID = h._DToKhaiMDID)"))
                     .toInt(),
                 0);
        QCOMPARE(c.scalar(QStringLiteral(
                              "SELECT COUNT(*) FROM DHANGMDDK h JOIN DTOKHAIMD t "
                              "ON t._DToKhaiMDID = h._DToKhaiMDID WHERE t._XORN = 'N' AND NOT EXISTS "
                              "(SELECT 1 FROM SNPL n WHERE n.MA_NPL = h.MA_NPL_SP AND n.MA_DV = t.MA_DV)"))
                     .toInt(),
                 0);
    }

    // Registered declarations went through their stages: each has its inspected and taxed lines
    // and its adjustment set 0 (adjusted ones too), effective from the actual date once
    // inspected; declarations still with customs have none; the key copy equals the key.
    void registeredDeclarationsHaveTheirStages_data() { TestDatabase::addKindRows(); }
    void registeredDeclarationsHaveTheirStages()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        QString error;
        const auto summary = writeYear(db, 3, &error);
        QVERIFY2(summary, qPrintable(error));
        Connection &c = db.connection();
        const auto count = [&c](const char *sql) {
            const QVariant v = c.scalar(QString::fromLatin1(sql));
            return v.isValid() ? v.toInt() : -1;
        };
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE TTTK = 'C'") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE TTTK IN ('N', 'E')") > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE TTTK NOT IN ('N', 'E', 'D', 'K', 'S', 'C')"), 0);
        // Every stage holds as many lines as were declared, numbered like the declaration.
        for (const char *table : {"DHANGMDKH", "DHANGMDTH"}) {
            const QString sql
                = QStringLiteral(
                      "SELECT COUNT(*) FROM DTOKHAIMD t WHERE (SELECT COUNT(*) FROM DHANGMDDK d "
                      "WHERE d._DToKhaiMDID = t._DToKhaiMDID AND t.SOTK IS NOT NULL) <> (SELECT COUNT(*) "
                      "FROM %1 k WHERE k._DToKhaiMDID = t._DToKhaiMDID AND k.SOTK = t.SOTK "
                      "AND k.NAMDK = t.NAMDK)")
                      .arg(QLatin1String(table));
            QCOMPARE(c.scalar(sql).toInt(), 0);
        }
        QCOMPARE(
            count("SELECT COUNT(*) FROM DTOKHAIMD t WHERE (SELECT COUNT(*) FROM DHANGMDDK d "
                  "WHERE d._DToKhaiMDID = t._DToKhaiMDID AND t.SOTK IS NOT NULL) <> (SELECT COUNT(*) "
                  "FROM DHANGMDDC a JOIN DHANGMDDC_CT x ON x.SOTK = a.SOTK AND x.MA_LH = a.MA_LH "
                  "AND x.MA_HQ = a.MA_HQ AND x.NAMDK = a.NAMDK AND x.MA_PHU = a.MA_PHU AND x.LAN_DC = 0 "
                  "WHERE a.SOTK = t.SOTK AND a.MA_LH = t.MA_LH AND a.MA_HQ = t.MA_HQ AND a.NAMDK = t.NAMDK "
                  "AND a.LAN_DC = 0)"),
            0);
        // One set 0 a registered declaration, none for the others.
        QCOMPARE(
            count("SELECT COUNT(*) FROM DTOKHAIMD t WHERE (SELECT COUNT(*) FROM DDIEUCHINH a "
                  "WHERE a.SOTK = t.SOTK AND a.MA_LH = t.MA_LH AND a.MA_HQ = t.MA_HQ AND a.NAMDK = t.NAMDK "
                  "AND a.LAN_DC = 0) <> CASE WHEN t.SOTK IS NULL THEN 0 ELSE 1 END"),
            0);
        QCOMPARE(count("SELECT COUNT(*) FROM DDIEUCHINH"),
                 count("SELECT COUNT(*) FROM DTOKHAIMD WHERE SOTK IS NOT NULL"));
        QCOMPARE(count("SELECT COUNT(*) FROM DHANGMDKH k JOIN DTOKHAIMD t ON t._DToKhaiMDID = k._DToKhaiMDID "
                       "WHERE t.SOTK IS NULL"),
                 0);
        QCOMPARE(
            count(
                "SELECT COUNT(*) FROM DTOKHAIMD t JOIN DDIEUCHINH a ON a.SOTK = t.SOTK AND a.MA_LH = t.MA_LH "
                "AND a.MA_HQ = t.MA_HQ AND a.NAMDK = t.NAMDK AND a.LAN_DC = 0 WHERE NOT (a.NGAY_HL = "
                "CASE WHEN t.TTTK = 'D' THEN t.NGAY_DK ELSE t.NGAY_THN_THX END)"),
            0);
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE _DToKhaiMDIDTempt IS NULL "
                       "OR _DToKhaiMDIDTempt <> _DToKhaiMDID"),
                 0);
        QCOMPARE(rowsOf(*summary, "DHANGMDDC"), rowsOf(*summary, "DHANGMDKH"));
    }

    void secondYearIsRefused()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        QString error;
        const auto first = writeYear(db, 5, &error);
        QVERIFY2(first, qPrintable(error));
        QVERIFY(!writeYear(db, 6, &error));
        QVERIFY(!error.isEmpty());
        QString again;
        const auto after = SampleWriter::summary(db.connection(), &again);
        QVERIFY2(after, qPrintable(again));
        QCOMPARE(rowsOf(*after, "DTOKHAIMD"), rowsOf(*first, "DTOKHAIMD"));
    }
};

PARV_TEST(tst_SampleData)
#include "tst_sampledata.moc"
