#include "../tst_settlementfixture.h"
#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunResults.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "database/procedures/Procedures.h"
#include "settlement/engine/EngineSummary.h"
#include "settlement/engine/FirstEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>
#include <functional>
#include <optional>

namespace {

// The smallest year whose run still has shortages, held-back, destroyed, re-exported and tax-paid
// lines, uses the year before's stock and, in the first engine, charges penalties: its whole dump
// stays a small golden file.
SampleSettings runYear()
{
    SampleSettings year = SmallYear::settings(1, true);
    year.scale = 0.001;
    return year;
}

// The first engine's table in place of a second-engine table.
QString tableOf(int engine, const QString &second)
{
    if (engine == 2) {
        return second;
    }
    for (const auto &[from, to] : FirstEngine::target().tables) {
        if (from == second) {
            return to;
        }
    }
    return second;
}

// Rows of the dumped table whose `column` passes `test`; -1 when the dump has no such column.
int rowsWhere(const RunResults &results, const QString &table, const QString &column,
              const std::function<bool(const QString &)> &test = {})
{
    const RunResults::Table *t = results.table(table);
    const qsizetype at = t ? t->columns.indexOf(column) : -1;
    if (at < 0) {
        return -1;
    }
    int count = 0;
    for (const QString &row : t->rows) {
        count += !test || test(row.section(QLatin1Char('|'), int(at), int(at))) ? 1 : 0;
    }
    return count;
}

bool positive(const QString &value)
{
    return value.toDouble() > 0;
}

// The first line where two texts differ, with its number.
QString firstDifferentLine(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        if (a.value(i) != e.value(i)) {
            return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3")
                .arg(i + 1)
                .arg(a.value(i), e.value(i));
        }
    }
    return {};
}

} // namespace

/// What a run of either engine leaves for the dossier of the smallest settled year, kept as a
/// golden file that SQLite and PostgreSQL must both match, and that a second run after the
/// deletion of the first must leave again: the reference a change of an engine is held to
/// (tests/golden/settlement/engine/run_results; PARV_UPDATE_GOLDEN rewrites them).
class RunResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }
    void runLeavesTheKeptResults_data();
    void runLeavesTheKeptResults();
    void valuesAreWrittenCanonically_data();
    void valuesAreWrittenCanonically();
    void usageSummaryAsTheStepGroupsIt_data() { TestDatabase::addKindRows(); }
    void usageSummaryAsTheStepGroupsIt();
};

void RunResultsTest::runLeavesTheKeptResults_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("engine");
    for (const int engine : {2, 1}) {
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("engine %d on %s", engine, qPrintable(name)) << kind << engine;
        }
    }
}

void RunResultsTest::runLeavesTheKeptResults()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, engine);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(runYear()));
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    Connection &c = box.connection();
    const qint32 dossier = EngineRunner::lastDossier(c);
    QVERIFY(dossier > 0);
    QString error;
    if (engine == 1) {
        QVERIFY2(EngineRunner::carryStockToFirstEngine(c, &error), qPrintable(error));
    }

    QCOMPARE(EngineRunner::run(c, engine, dossier), QString());
    QCOMPARE(dialogs.messages(), QStringList());
    const std::optional<RunResults> results = RunResults::read(c, engine, dossier, &error);
    QVERIFY2(results, qPrintable(error));
    QCOMPARE(results->tables().size(), RunResults::tableNames(engine).size());

    // The run met every kind of line: needs short of stock, stock held back, destroyed,
    // re-exported and tax-paid quantities, the year before's stock used.
    const QString allocation = tableOf(engine, QStringLiteral("ETLNPLSD"));
    QVERIFY(rowsWhere(*results, allocation, QStringLiteral("GHI_CHU"),
                      [](const QString &v) { return v == QLatin1String("ORIM_NPL_AM"); })
            > 0);
    QVERIFY(rowsWhere(*results, allocation, QStringLiteral("NAMDKN"),
                      [](const QString &v) { return v.toInt() == SampleYear::kYear - 1; })
            > 0);
    QVERIFY(rowsWhere(*results, tableOf(engine, QStringLiteral("ENPLNHAP_TL")), QStringLiteral("LUONG_CTL"),
                      positive)
            > 0);
    for (const char *deductions : {"ETLNPLTX_CT", "ETLNPLXH_CT", "ETLNPLNT_CT"}) {
        QVERIFY2(rowsWhere(*results, tableOf(engine, QLatin1String(deductions)), QStringLiteral("LUONG_SD"),
                           positive)
                     > 0,
                 deductions);
    }
    if (engine == 1) {
        QVERIFY(rowsWhere(*results, QStringLiteral("DTLNPLSD_PH"), QStringLiteral("TIEN_PHAT"), positive)
                > 0);
    }

    // Both databases leave the text kept; a difference is written out whole beside the test.
    const QString name = QStringLiteral("engine%1.txt").arg(engine);
    const QString actual = results->text();
    const QString expected
        = GoldenFile::expected(QStringLiteral("settlement/engine/run_results/") + name, actual);
    if (actual != expected) {
        const QString written
            = QDir(QCoreApplication::applicationDirPath())
                  .filePath(QStringLiteral("run_results_%1_%2")
                                .arg(kind == DatabaseKind::SQLite ? QLatin1String("sqlite")
                                                                  : QLatin1String("postgresql"),
                                     name));
        QFile file(written);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(actual.toUtf8()) >= 0);
        QFAIL(qPrintable(QStringLiteral("The run left other results (all in %1), from %2")
                             .arg(written, firstDifferentLine(actual, expected))));
    }

    // Deleted and run again, the dossier gets the same results.
    QCOMPARE(EngineRunner::deleteRun(c, engine, dossier), QString());
    QCOMPARE(EngineRunner::run(c, engine, dossier), QString());
    const std::optional<RunResults> again = RunResults::read(c, engine, dossier, &error);
    QVERIFY2(again, qPrintable(error));
    QCOMPARE(RunResults::firstDifference(*results, *again), QString());
    QCOMPARE(dialogs.messages(), QStringList());
}

void RunResultsTest::valuesAreWrittenCanonically_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<SqlType>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << SqlType::Double
                          << QStringLiteral("NULL");
    QTest::newRow("float noise") << QVariant(0.1 + 0.2) << SqlType::Double << QStringLiteral("0.3");
    QTest::newRow("noise of a zero") << QVariant(-1.4e-13) << SqlType::Double << QStringLiteral("0");
    QTest::newRow("ten digits") << QVariant(1234567.8912345) << SqlType::Double
                                << QStringLiteral("1234567.891");
    QTest::newRow("large amount") << QVariant(12345678901.0) << SqlType::Double
                                  << QStringLiteral("1.23456789e+10");
    // A sum of 4-decimal quantities half-way at the tenth digit, added up in another order.
    QTest::newRow("half-way sum, a little below")
        << QVariant(2312769.7795 - 1e-8) << SqlType::Double << QStringLiteral("2312769.78");
    QTest::newRow("half-way sum, a little above")
        << QVariant(2312769.7795 + 1e-8) << SqlType::Double << QStringLiteral("2312769.78");
    QTest::newRow("rounding up to the next power")
        << QVariant(-99999.999996) << SqlType::Double << QStringLiteral("-100000");
    QTest::newRow("small norm") << QVariant(0.000004) << SqlType::Double << QStringLiteral("4e-06");
    QTest::newRow("whole number read as real") << QVariant(3.0) << SqlType::Int32 << QStringLiteral("3");
    QTest::newRow("fraction in a whole column") << QVariant(2.5) << SqlType::Int32 << QStringLiteral("?2.5");
    QTest::newRow("text in a number column")
        << QVariant(QStringLiteral("x")) << SqlType::Double << QStringLiteral("?x");
    QTest::newRow("date as stored on SQLite")
        << QVariant(QStringLiteral("2024-03-01 00:00:00")) << SqlType::Date << QStringLiteral("2024-03-01");
    QTest::newRow("date with a time") << QVariant(QStringLiteral("2024-03-01 07:05:00")) << SqlType::Date
                                      << QStringLiteral("2024-03-01 07:05:00");
    QTest::newRow("date as read from PostgreSQL") << QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0)))
                                                  << SqlType::Date << QStringLiteral("2024-03-01");
    QTest::newRow("text with separators")
        << QVariant(QStringLiteral("a|b\\c\nd")) << SqlType::Text << QStringLiteral("a\\|b\\\\c\\nd");
    QTest::newRow("text reading NULL")
        << QVariant(QStringLiteral("NULL")) << SqlType::Text << QStringLiteral("\\NULL");
    QTest::newRow("empty text") << QVariant(QString(QLatin1String(""))) << SqlType::Text << QString();
}

void RunResultsTest::valuesAreWrittenCanonically()
{
    QFETCH(QVariant, value);
    QFETCH(SqlType, type);
    QFETCH(QString, text);
    QCOMPARE(RunResults::valueText(value, type), text);
}

// A whole run on a server sums the allocation's rows into the usage summary as it holds them;
// the summary step alone groups them from the table. Both must write the same rows in the same
// order (on SQLite both are the step's grouping).
void RunResultsTest::usageSummaryAsTheStepGroupsIt()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(runYear()));
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    Connection &c = box.connection();
    const qint32 dossier = EngineRunner::lastDossier(c);
    QVERIFY(dossier > 0);
    QCOMPARE(EngineRunner::run(c, 2, dossier), QString());

    // The summary rows of the step (the tax step's "DT" rows have a note), each with its place
    // among them by generated key.
    const QString columns
        = (ThanhLyE::usageSummaryOrder() + ThanhLyE::usageSummaryValues()).join(QStringLiteral(", "))
          + QStringLiteral(", (SELECT COUNT(*) FROM ETLNPLSD_TH P WHERE P.GHI_CHU IS NULL "
                           "AND P.ETLNPLSD_THID <= ETLNPLSD_TH.ETLNPLSD_THID)");
    const QString summary
        = box.rows(QStringLiteral("ETLNPLSD_TH"), columns, QStringLiteral("GHI_CHU IS NULL"));
    QVERIFY(summary.count(QLatin1Char('\n')) > 10);
    QVERIFY(box.exec(QStringLiteral("DELETE FROM ETLNPLSD_TH WHERE GHI_CHU IS NULL")));
    QCOMPARE(ThanhLyE::E2_ThucHien_NPLSD_TH(dossier), QString());
    QCOMPARE(box.rows(QStringLiteral("ETLNPLSD_TH"), columns, QStringLiteral("GHI_CHU IS NULL")), summary);
    QCOMPARE(dialogs.messages(), QStringList());
}

PARV_TEST(RunResultsTest)
#include "tst_runresults.moc"
