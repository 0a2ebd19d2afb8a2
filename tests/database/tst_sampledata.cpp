#include "SampleWriter.h"
#include "SampleYear.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

namespace {

// A small year: enough of every table to show the generator's faults, quick on both databases.
constexpr double kScale = 0.02;

std::optional<QList<SampleWriter::TableSummary>> writeYear(TestDatabase &db, quint32 seed, QString *error,
                                                           bool amendments = false)
{
    SampleSettings settings;
    settings.seed = seed;
    settings.scale = kScale;
    settings.amendments = amendments;
    if (!SampleWriter::write(db.connection(), SampleYear(settings), error)) {
        return std::nullopt;
    }
    return SampleWriter::summary(db.connection(), error);
}

// A database that every test program makes alike: one table with one row. `fills` counts the
// makings; with `refuse` a making fails, as a program that must find it made already.
TestDatabase::Template sharedProbe(int *fills, bool refuse = false)
{
    const QString name = QStringLiteral("shared probe");
    return {name,
            [fills, refuse](Connection &connection, QString *error) {
                ++*fills;
                if (refuse) {
                    *error = QStringLiteral("made again by another program");
                    return false;
                }
                return connection.execute(QStringLiteral("CREATE TABLE PROBE (N INTEGER)"))
                       && connection.execute(QStringLiteral("INSERT INTO PROBE (N) VALUES (1)"));
            },
            name};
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
    // A database that every test program makes alike is made once for all of them, and each
    // test has a copy: what one test writes, the next does not see.
    void sharedDatabaseIsMadeOnceAndCopied_data() { TestDatabase::addKindRows(); }
    void sharedDatabaseIsMadeOnceAndCopied()
    {
        QFETCH(DatabaseKind, kind);
        int fills = 0;
        {
            PARV_TEST_DATABASE(first, kind, sharedProbe(&fills));
            QVERIFY(first.connection().execute(QStringLiteral("INSERT INTO PROBE (N) VALUES (2)")));
        }
        PARV_TEST_DATABASE(second, kind, sharedProbe(&fills));
        QCOMPARE(second.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM PROBE")).toInt(), 1);
        QVERIFY(fills <= 1); // none when an earlier run of this build made it

        // Another test program finds it made: its own making would fail.
        QProcess other;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PARV_SHARED_PROBE"), QStringLiteral("1"));
        other.setProcessEnvironment(environment);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("tst_SampleData"), QStringLiteral("sharedDatabaseFromAnotherProgram:")
                                                           + QString::fromLatin1(QTest::currentDataTag())});
        // Waits for the program, however long the machine takes: no clock decides.
        QVERIFY(other.waitForFinished(-1));
        QVERIFY2(other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0,
                 other.readAll().constData());
    }
    void sharedDatabaseFromAnotherProgram_data() { TestDatabase::addKindRows(); }
    void sharedDatabaseFromAnotherProgram()
    {
        if (!qEnvironmentVariableIsSet("PARV_SHARED_PROBE")) {
            QSKIP("run by sharedDatabaseIsMadeOnceAndCopied, as another test program");
        }
        QFETCH(DatabaseKind, kind);
        int fills = 0;
        PARV_TEST_DATABASE(db, kind, sharedProbe(&fills, true));
        QCOMPARE(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM PROBE")).toInt(), 1);
        QCOMPARE(fills, 0);
    }

    // The demo's dossier keeps its schedules undeclared, so the clerk can declare them; the
    // settled year of the tests has them declared, with their receipt numbers.
    void scheduleStatesAsAsked_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("declared");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(kindName + QStringLiteral(": declared"))) << kind << true;
            QTest::newRow(qPrintable(kindName + QStringLiteral(": undeclared"))) << kind << false;
        }
    }
    void scheduleStatesAsAsked()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, declared);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SampleSettings settings = SmallYear::everyKind();
        settings.declaredSchedules = declared;
        QString error;
        QVERIFY2(SampleWriter::write(db.connection(), SampleYear(settings), &error), qPrintable(error));
        const QString declaredRows
            = QStringLiteral("SELECT COUNT(*) FROM KBTL WHERE TrangThai = 1 AND SoTN IS NOT NULL");
        QCOMPARE(db.connection().scalar(declaredRows).toInt() > 0, declared);
        if (!declared) {
            QCOMPARE(db.connection()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM KBTL WHERE COALESCE(TrangThai, 0) <> 0 "
                                                "OR SoTN IS NOT NULL"))
                         .toInt(),
                     0);
        }
    }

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

    // Bills of lading by sea in both directions, 1 to 30 containers each, which hold the
    // declaration's packages and weights and give its container counts by size.
    void billsOfLadingHoldTheDeclarationsContainers_data() { TestDatabase::addKindRows(); }
    void billsOfLadingHoldTheDeclarationsContainers()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        QString error;
        QVERIFY2(writeYear(db, 3, &error), qPrintable(error));
        Connection &c = db.connection();
        const auto count = [&c](const QString &sql, const QVariantList &params = {}) {
            const QVariant v = c.scalar(sql, params);
            return v.isValid() ? v.toInt() : -1;
        };
        for (const char *direction : {"N", "X"}) {
            const int all = count(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE _XorN = '%1'")
                                      .arg(QLatin1String(direction)));
            const int billed = count(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE _XorN = '%1' "
                                                    "AND DVan_DonID IS NOT NULL")
                                         .arg(QLatin1String(direction)));
            QVERIFY2(billed * 5 > all && billed * 2 < all, direction);
        }
        // Each bill belongs to one declaration by sea and has its containers.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DVAN_DON")),
                 count(QStringLiteral("SELECT COUNT(DISTINCT DVan_DonID) FROM DTOKHAIMD")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD T WHERE T.DVan_DonID IS NOT NULL AND "
                                      "(T.MA_CK <> ? OR NOT EXISTS (SELECT 1 FROM DVAN_DON B "
                                      "WHERE B.DVAN_DONID = T.DVan_DonID AND B.LOAI_VAN_DON = '1'))"),
                       {SampleYear::seaGate()}),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DVAN_DON_CHI_TIET C WHERE NOT EXISTS "
                                      "(SELECT 1 FROM DVAN_DON B WHERE B.DVAN_DONID = C.DVan_DonID)")),
                 0);
        QCOMPARE(count(QStringLiteral(
                     "SELECT COUNT(*) FROM DVAN_DON B WHERE (SELECT COUNT(*) FROM "
                     "DVAN_DON_CHI_TIET C WHERE C.DVan_DonID = B.DVAN_DONID) NOT BETWEEN 1 AND 30")),
                 0);
        QVERIFY(count(QStringLiteral("SELECT MAX(N) FROM (SELECT COUNT(*) AS N FROM DVAN_DON_CHI_TIET "
                                     "GROUP BY DVan_DonID) X"))
                > 4);
        // The counts by size, the packages and the weights add up on every billed declaration.
        QCOMPARE(
            count(QStringLiteral(
                "SELECT COUNT(*) FROM DTOKHAIMD T WHERE T.DVan_DonID IS NOT NULL AND NOT ("
                "COALESCE(T.SO_CONTAINER, 0) = (SELECT COUNT(*) FROM DVAN_DON_CHI_TIET C "
                "WHERE C.DVan_DonID = T.DVan_DonID AND C.Container_Type = 2) "
                "AND COALESCE(T.SO_CONTAINER40, 0) = (SELECT COUNT(*) FROM DVAN_DON_CHI_TIET C "
                "WHERE C.DVan_DonID = T.DVan_DonID AND C.Container_Type = 4) "
                "AND COALESCE(T.SO_CONTAINER45, 0) = (SELECT COUNT(*) FROM DVAN_DON_CHI_TIET C "
                "WHERE C.DVan_DonID = T.DVan_DonID AND C.Container_Type = 5) "
                "AND COALESCE(T.SO_CONTAINER_KHAC, '0') = CAST((SELECT COUNT(*) FROM DVAN_DON_CHI_TIET C "
                "WHERE C.DVan_DonID = T.DVan_DonID AND C.Container_Type = 9) AS VARCHAR(10)) "
                "AND T.SO_KIEN = (SELECT SUM(C.LUONG) FROM DVAN_DON_CHI_TIET C WHERE C.DVan_DonID = "
                "T.DVan_DonID) "
                "AND ABS(T.TR_LUONG - (SELECT SUM(C.TR_LUONG) FROM DVAN_DON_CHI_TIET C "
                "WHERE C.DVan_DonID = T.DVan_DonID)) < 0.01 "
                "AND ABS(T._TR_LUONG_Net - (SELECT SUM(C.TR_LUONG_NET) FROM DVAN_DON_CHI_TIET C "
                "WHERE C.DVan_DonID = T.DVan_DonID)) < 0.01)")),
            0);
        // Every container is loaded, with a number the carriers would take, its seal, a known
        // type and nature; the declarations without a bill keep their counts of before.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM DVAN_DON_CHI_TIET WHERE LUONG < 1 OR TR_LUONG <= 0 "
                                 "OR Trang_thai <> '1' OR Container_Type NOT IN (2, 4, 5, 9) "
                                 "OR TINH_CHAT NOT IN (1, 2, 9) OR LENGTH(Container_No) <> 11 "
                                 "OR Seal_No IS NULL OR DIA_DIEM_DONG_HANG IS NULL")),
            0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE DVan_DonID IS NULL "
                                      "AND (SO_CONTAINER45 IS NOT NULL OR SO_CONTAINER_KHAC IS NOT NULL)")),
                 0);
        const auto checkDigit = [](const QString &number) {
            int sum = 0;
            for (int i = 0; i < 10; ++i) {
                const char ch = number.at(i).toLatin1();
                // Letters from A = 10 on, skipping 11, 22 and 33.
                const int value = ch <= '9' ? ch - '0' : 10 + (ch - 'A') + (ch - 'A' + 9) / 10;
                sum += value << i;
            }
            return sum % 11 % 10;
        };
        QCOMPARE(checkDigit(QStringLiteral("CSQU305438")), 3);
        std::optional<QSqlQuery> numbers = c.select(
            QStringLiteral("SELECT Container_No FROM DVAN_DON_CHI_TIET ORDER BY DVan_Don_Chi_TietID"));
        QVERIFY(numbers);
        while (numbers->next()) {
            const QString number = numbers->value(0).toString();
            QCOMPARE(number.at(10).digitValue(), checkDigit(number));
        }
        // The package kinds the bills name are in the catalogue.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DVAN_DON B WHERE NOT EXISTS "
                                      "(SELECT 1 FROM SLOAI_KIEN K WHERE K.MA_LK = B.Kieu_Dong_Goi)")),
                 0);
    }

    // The declarations of the small year that the printing tests of containers take: an import
    // of 7 lines with 9 containers and an export of 8 lines with 20, both registered.
    void smallYearHasTheContainerCases_data() { TestDatabase::addKindRows(); }
    void smallYearHasTheContainerCases()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(4824)));
        const struct
        {
            const char *direction;
            int lines, containers;
        } cases[] = {{"N", 7, 9}, {"X", 8, 20}};
        for (const auto &k : cases) {
            const QVariant key = db.connection().scalar(
                QStringLiteral("SELECT MIN(D._DToKhaiMDID) FROM DTOKHAIMD D WHERE D._XorN = ? "
                               "AND D.SOTK IS NOT NULL AND (SELECT COUNT(*) FROM DHANGMDDK L "
                               "WHERE L._DToKhaiMDID = D._DToKhaiMDID) = ? AND (SELECT COUNT(*) "
                               "FROM DVAN_DON_CHI_TIET C WHERE C.DVan_DonID = D.DVan_DonID) = ?"),
                {QString::fromLatin1(k.direction), k.lines, k.containers});
            QVERIFY2(key.toInt() > 0, k.direction);
        }
    }

    // Amended versions as a clerk sends them: a further row of the same declaration at customs
    // naming the row it replaces, with its own lines and bill of lading, something changed;
    // drafts not yet accepted have no channel. Without them the year is as it was, row for row.
    void amendmentsNameTheDeclarationTheyReplace_data() { TestDatabase::addKindRows(); }
    void amendmentsNameTheDeclarationTheyReplace()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PARV_TEST_DATABASE(plain, kind, TestDatabase::Contents::Schema);
        QString error;
        QVERIFY2(writeYear(db, 3, &error, true), qPrintable(error));
        const auto without = writeYear(plain, 3, &error);
        QVERIFY2(without, qPrintable(error));
        Connection &c = db.connection();
        const auto count = [&c](const char *sql) {
            const QVariant v = c.scalar(QString::fromLatin1(sql));
            return v.isValid() ? v.toInt() : -1;
        };
        QCOMPARE(rowsOf(*without, "DTOKHAIMD"),
                 count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NULL"));
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL AND _XorN = 'N'") > 0);
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL AND _XorN = 'X'") > 0);
        // The row replaced is the same declaration, registered, and an earlier row.
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD A WHERE A.PreTOKhaiID IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM DTOKHAIMD E WHERE E._DToKhaiMDID = A.PreTOKhaiID "
                       "AND E._DToKhaiMDID < A._DToKhaiMDID AND E.SOTK = A.SOTK AND E.MA_LH = A.MA_LH "
                       "AND E.NAMDK = A.NAMDK AND E.MA_HQ = A.MA_HQ AND E._XorN = A._XorN "
                       "AND E.PLUONG IS NOT NULL)"),
                 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL "
                       "AND (PhienBan_TK IS NULL OR PhienBan_TK = 'CT')"),
                 0);
        // Drafts and accepted ones; some amended once more.
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL AND TTTK = 'E' "
                      "AND PLUONG IS NULL")
                > 0);
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL AND TTTK = 'D' "
                      "AND PLUONG IS NOT NULL")
                > 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL AND NOT "
                       "((TTTK = 'E' AND PLUONG IS NULL) OR (TTTK = 'D' AND PLUONG IS NOT NULL))"),
                 0);
        // A box changes in every amendment; lines and containers in some.
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD A JOIN DTOKHAIMD E ON E._DToKhaiMDID = A.PreTOKhaiID "
                       "WHERE A.SO_HDTM = E.SO_HDTM AND A.NGAY_HDTM = E.NGAY_HDTM AND A.MA_PTTT = E.MA_PTTT "
                       "AND A.SO_KIEN = E.SO_KIEN AND A.TR_LUONG = E.TR_LUONG"),
                 0);
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD A JOIN DTOKHAIMD E ON E._DToKhaiMDID = A.PreTOKhaiID "
                      "WHERE A.SoHang <> E.SoHang OR A.TONGTGKB <> E.TONGTGKB")
                > 0);
        QVERIFY(count("SELECT COUNT(*) FROM DTOKHAIMD A JOIN DTOKHAIMD E ON E._DToKhaiMDID = A.PreTOKhaiID "
                      "WHERE A.DVan_DonID IS NOT NULL AND EXISTS (SELECT 1 FROM DVAN_DON_CHI_TIET C "
                      "WHERE C.DVan_DonID = A.DVan_DonID AND NOT EXISTS (SELECT 1 FROM DVAN_DON_CHI_TIET O "
                      "WHERE O.DVan_DonID = E.DVan_DonID AND O.Container_No = C.Container_No "
                      "AND O.Seal_No = C.Seal_No))")
                > 0);
        // Its own lines, numbered as the declaration, and its own bill.
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD A WHERE A.PreTOKhaiID IS NOT NULL AND (A.SoHang <> "
                       "(SELECT COUNT(*) FROM DHANGMDDK L WHERE L._DToKhaiMDID = A._DToKhaiMDID "
                       "AND L.SOTK = A.SOTK AND L.NAMDK = A.NAMDK))"),
                 0);
        QCOMPARE(
            count("SELECT COUNT(*) FROM DTOKHAIMD A JOIN DTOKHAIMD E ON E._DToKhaiMDID = A.PreTOKhaiID "
                  "WHERE A.DVan_DonID = E.DVan_DonID OR (A.DVan_DonID IS NULL) <> (E.DVan_DonID IS NULL)"),
            0);
        QCOMPARE(count("SELECT COUNT(*) FROM DTOKHAIMD WHERE _DToKhaiMDIDTempt IS NULL "
                       "OR _DToKhaiMDIDTempt <> _DToKhaiMDID"),
                 0);

        // Taken out again, the year is the one written without them.
        for (const char *sql :
             {"DELETE FROM DHANGMDDK WHERE _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM DTOKHAIMD "
              "WHERE PreTOKhaiID IS NOT NULL)",
              "DELETE FROM DVAN_DON_CHI_TIET WHERE DVan_DonID IN (SELECT DVan_DonID FROM DTOKHAIMD "
              "WHERE PreTOKhaiID IS NOT NULL)",
              "DELETE FROM DVAN_DON WHERE DVAN_DONID IN (SELECT DVan_DonID FROM DTOKHAIMD "
              "WHERE PreTOKhaiID IS NOT NULL)",
              "DELETE FROM DTOKHAIMD WHERE PreTOKhaiID IS NOT NULL"}) {
            QVERIFY2(c.execute(QString::fromLatin1(sql)), sql);
        }
        const auto after = SampleWriter::summary(c, &error);
        QVERIFY2(after, qPrintable(error));
        QCOMPARE(after->size(), without->size());
        for (int i = 0; i < after->size(); ++i) {
            QCOMPARE(after->at(i).table, without->at(i).table);
            QCOMPARE(after->at(i).rows, without->at(i).rows);
            QCOMPARE(after->at(i).checksum, without->at(i).checksum);
        }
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
