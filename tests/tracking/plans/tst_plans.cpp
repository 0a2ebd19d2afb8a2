#include "TestRegistry.h"
#include "tst_planfixture.h"

#include "platform/core/Error.h"
#include "tracking/plans/clsKeHoachNPLForm.h"

#include <QTest>
#include <bit>

/// The plan tables: need table, rebuild, derived figures, figures since the last settlement,
/// the header-with-lines save and the deletion.
class PlanTest : public QObject
{
    Q_OBJECT

private slots:
    void needTable_data();
    void needTable();
    void rebuildKeepsTypedValues_data() { TestDatabase::addKindRows(); }
    void rebuildKeepsTypedValues();
    void derivedFigures_data();
    void derivedFigures();
    void figuresSinceSettlement_data();
    void figuresSinceSettlement();
    void linesAddUpAsTheirSums_data() { TestDatabase::addKindRows(); }
    void linesAddUpAsTheirSums();
    void saveAndRemove_data() { TestDatabase::addKindRows(); }
    void saveAndRemove();
};

void PlanTest::needTable_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("norms");
    QTest::addColumn<QString>("expected");
    const struct
    {
        const char *name, *lines, *norms, *expected;
    } cases[] = {
        {"largest line of a product counts once", "P1:100,P1:150", "P1>M1:1", "M1=150"},
        {"three products add up", "P1:10,P2:20,P3:30", "P1>M1:1,P2>M1:2,P3>M1:0.5", "M1=65"},
        {"a product without norms adds nothing", "P9:100", "P1>M1:1", ""},
        {"one row per raw material", "P1:10", "P1>M1:2,P1>M2:3", "M1=20;M2=30"},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(qPrintable(name + QStringLiteral(": ") + QLatin1String(c.name)))
                << kind << QString::fromLatin1(c.lines) << QString::fromLatin1(c.norms)
                << QString::fromLatin1(c.expected);
        }
    }
}

void PlanTest::needTable()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, lines);
    QFETCH(QString, norms);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(norms);
    // Neither another plan of the same products, another enterprise's norms nor a norm that names
    // no raw material change this plan.
    s.norms(QStringLiteral("P1>M1:100,P9>M9:1"), QStringLiteral("0999999999"));
    for (const char *product : {"P1", "P2", "P9"}) {
        s.exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_CHUNG) VALUES (?, ?, ?, "
                              "NULL, 4)"),
               {QString::fromLatin1(PlanSandbox::kEnterprise), QString::fromLatin1(PlanSandbox::kOffice),
                QString::fromLatin1(product)});
    }
    const qint32 key = s.plan(lines);
    s.plan(QStringLiteral("P1:500,P2:500"));
    QCOMPARE(s.needsOf(key), expected);
}

void PlanTest::rebuildKeepsTypedValues()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1,P1>M2:2"));
    const qint32 key = s.plan(QStringLiteral("P1:100"));
    const qint32 other = s.plan(QStringLiteral("P1:7"));
    QVERIFY(PlanStore::rebuild(s.yearly(), key));
    QVERIFY(PlanStore::rebuild(s.yearly(), other));
    const QString columns = QStringLiteral("MA_NPL, TEN_NPL, MA_DVT, SL_SX, SL_TON, SL_TON_TT, GHI_CHU");
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPL"), columns, QStringLiteral("KehoachID = ?"), {key}),
             QStringLiteral("M1|V\u00b6i M1|MET|100|0|NULL|\nM2|V\u00b6i M2|MET|200|0|NULL|"));

    // The user's minimum stock and note stay; a raw material no norm needs goes; a new one comes.
    s.exec(QStringLiteral(
        "UPDATE DKEHOACHNPL SET SL_TON_TT = 20, GHI_CHU = 'x', SL_TON = 5 WHERE MA_NPL = 'M1'"));
    s.exec(QStringLiteral("DELETE FROM DDINHMUC WHERE MA_NPL = 'M2'"));
    s.exec(QStringLiteral("UPDATE DKEHOACHSP SET SL_TONG = 150 WHERE KehoachID = ?"), {key});
    s.norms(QStringLiteral("P1>M3:0.5"));
    QVERIFY(PlanStore::rebuild(s.yearly(), key));
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPL"), columns, QStringLiteral("KehoachID = ?"), {key}),
             QStringLiteral("M1|V\u00b6i M1|MET|150|5|20|x\nM3|V\u00b6i M3|MET|75|0|NULL|"));
    // The other plan kept its rows, figures and all.
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPL"), QStringLiteral("MA_NPL, SL_SX, SL_TON_TT"),
                    QStringLiteral("KehoachID = ?"), {other}),
             QStringLiteral("M1|7|20\nM2|14|NULL"));
}

void PlanTest::derivedFigures_data()
{
    QTest::addColumn<QVariant>("need");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<QVariant>("imported");
    QTest::addColumn<double>("toImport");
    QTest::addColumn<double>("still");
    QTest::newRow("imported beyond the need")
        << QVariant(100.0) << QVariant(20.0) << QVariant(50.0) << QVariant(80.0) << 70.0 << 0.0;
    QTest::newRow("part imported") << QVariant(100.0) << QVariant(20.0) << QVariant(50.0) << QVariant(10.0)
                                   << 70.0 << 60.0;
    QTest::newRow("stock covers the need")
        << QVariant(10.0) << QVariant(0.0) << QVariant(50.0) << QVariant(0.0) << 0.0 << 0.0;
    QTest::newRow("nulls count 0") << QVariant() << QVariant() << QVariant() << QVariant() << 0.0 << 0.0;
}

void PlanTest::derivedFigures()
{
    QFETCH(QVariant, need);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, stock);
    QFETCH(QVariant, imported);
    QFETCH(double, toImport);
    QFETCH(double, still);
    const double computed = PlanStore::toImport(need, minimum, stock);
    QCOMPARE(computed, toImport);
    QCOMPARE(PlanStore::stillToImport(computed, imported), still);
}

void PlanTest::figuresSinceSettlement_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("second");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(": first engine"))) << kind << false;
        QTest::newRow(qPrintable(name + QStringLiteral(": second engine"))) << kind << true;
    }
}

void PlanTest::figuresSinceSettlement()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, second);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:2"));
    const qint32 key = s.plan(QStringLiteral("P1:100"), QDate(2024, 4, 1), QDate(2024, 9, 30));
    const QString e = QString::fromLatin1(PlanSandbox::kEnterprise);
    const QString o = QString::fromLatin1(PlanSandbox::kOffice);

    // Stock: declarations 1 (in stock), 2 (fully settled), 3 (imported after the plan's first day).
    s.declaration(
        {.import = true, .number = 1, .registered = QDate(2023, 5, 1), .settled = QStringLiteral("L")});
    s.declaration(
        {.import = true, .number = 2, .registered = QDate(2023, 5, 1), .settled = QStringLiteral("H")});
    s.declaration(
        {.import = true, .number = 3, .registered = QDate(2023, 5, 1), .settled = QStringLiteral("L")});
    const auto stockRow = [&](int batch, int number, int year, const QDate &imported, double stock,
                              const QString &enterprise) {
        if (second) {
            s.exec(QStringLiteral(
                       "INSERT INTO ENPLNHAP_TL (_DLanThanhLyID, MA_DV, LAN_TL, MA_HQ, SOTK, MA_LH, NAMDK, "
                       "MA_NPL, NGAY_THN_THX, TON) VALUES (1, ?, ?, ?, ?, 'NSX01', ?, 'M1', ?, ?)"),
                   {enterprise, batch, o, number, year, imported, stock});
        } else {
            s.exec(QStringLiteral(
                       "INSERT INTO DTLNPLTH (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, MA_NPL, NGAY_THN, "
                       "TON) VALUES (?, ?, ?, ?, 'NSX01', ?, 'M1', ?, ?)"),
                   {enterprise, o, batch, number, year, imported, stock});
        }
    };
    stockRow(1, 1, 2023, QDate(2023, 5, 2), 1000, e); // an older batch
    stockRow(2, 1, 2023, QDate(2023, 5, 2), 40, e);
    stockRow(2, 1, 2022, QDate(2023, 5, 2), 300, e); // same number, another year: no declaration
    stockRow(2, 2, 2023, QDate(2023, 5, 2), 200, e);
    stockRow(2, 3, 2023, QDate(2024, 4, 2), 100, e);
    stockRow(9, 1, 2023, QDate(2023, 5, 2), 7, QStringLiteral("0999999999")); // another enterprise's batch
    if (second) {
        s.exec(QStringLiteral(
                   "INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE) VALUES ('THANH_LY_VER', 2, ?)"),
               {e});
    }

    // Imports and exports not yet settled, up to the plan's last day.
    s.goods(s.importDeclaration(10, QDate(2020, 1, 5)), QStringLiteral("M1"), 11);    // years before: counted
    s.goods(s.importDeclaration(11, QDate(2024, 10, 1)), QStringLiteral("M1"), 1000); // after the plan
    s.goods(
        s.declaration(
            {.import = true, .number = 12, .registered = QDate(2024, 5, 1), .settled = QStringLiteral("L")}),
        QStringLiteral("M1"), 1000);
    const qint32 versioned = s.importDeclaration(13, QDate(2024, 5, 1));
    s.goods(versioned, QStringLiteral("M1"), 1000);
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'CT' WHERE _DToKhaiMDID = ?"), {versioned});
    const qint32 exported = s.exportDeclaration(20, QDate(2024, 6, 1));
    s.goods(exported, QStringLiteral("P1"), 10); // 10 x 2
    s.goods(exported, QStringLiteral("M1"), 5);  // the raw material itself
    // Only this office's lines count as such; a product's lines count from any office.
    s.goods(exported, QStringLiteral("M1"), 700);
    s.goods(exported, QStringLiteral("P1"), 3); // 3 x 2
    s.exec(QStringLiteral("UPDATE DHANGMDDK SET MA_HQ = 'Z99Z' WHERE _DToKhaiMDID = ? AND LUONG IN (700, 3)"),
           {exported});
    s.goods(exported, QStringLiteral("M9"), 9); // a raw material the plan does not use
    s.goods(s.exportDeclaration(21, QDate(2024, 11, 1)), QStringLiteral("P1"), 1000);

    QCOMPARE(PlanStore::secondEngine(), second);
    const QHash<QString, PlanStore::Figures> all = PlanStore::yearlyFigures(key, second);
    const PlanStore::Figures figures = all.value(QStringLiteral("M1"));
    QCOMPARE(figures.stock, 40.0);
    QCOMPARE(figures.imported, 11.0);
    QCOMPARE(figures.exported, 31.0);
    // A raw material the plan's products do not use has no figures.
    QVERIFY(!all.contains(QStringLiteral("M9")));
    // The stock alone, as the raw-material plan's controller gives it.
    clsKeHoachNPLForm controller;
    QCOMPARE(controller.TinhTonNPLThanhLy(key, QStringLiteral("M1")), 40.0);
    QCOMPARE(controller.TinhTonNPLThanhLy(key, QStringLiteral("M9")), 0.0);
}

// A figure is what the database's grouped SUM gives for a code's lines, to the last bit where the
// database sums a group's lines in one order (SQLite: 0.1 + 0.2 + 0.3 is not 0.1 + (0.2 + 0.3) in
// doubles). A line without a quantity counts nothing, and this office's lines of a raw material
// that none has a quantity of add nothing.
void PlanTest::linesAddUpAsTheirSums()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1,P1>M2:1,P2>M3:2"));
    const qint32 key = s.plan(QStringLiteral("P1:100,P2:100"));
    const qint32 in = s.importDeclaration(10, QDate(2024, 2, 1));
    s.goods(in, QStringLiteral("M1"), 0.1);
    s.goods(in, QStringLiteral("M2"), 4);
    s.goods(in, QStringLiteral("M1"), 0.2);
    s.goods(in, QStringLiteral("M1"), 0.3);
    const qint32 in2 = s.importDeclaration(11, QDate(2024, 3, 1));
    s.goods(in2, QStringLiteral("M2"), 0.5);
    const qint32 out = s.exportDeclaration(20);
    s.goods(out, QStringLiteral("P1"), 0.1);
    s.goods(out, QStringLiteral("M1"), 0.5); // the raw material itself
    s.goods(out, QStringLiteral("P1"), 0.2);
    s.goods(out, QStringLiteral("M2"), 9);
    s.goods(out, QStringLiteral("P1"), 0.3);
    s.goods(out, QStringLiteral("P2"), 8);
    s.goods(out, QStringLiteral("M3"), 7); // another office's: not as such
    s.exec(QStringLiteral(
               "UPDATE DHANGMDDK SET LUONG = NULL WHERE _DToKhaiMDID = ? AND MA_NPL_SP IN ('M2', 'P2')"),
           {out});
    s.exec(QStringLiteral("UPDATE DHANGMDDK SET MA_HQ = 'Z99Z' WHERE _DToKhaiMDID = ? AND MA_NPL_SP = 'M3'"),
           {out});
    // The database's own sum of a code's lines on some declarations, grouped by the code.
    const auto grouped = [&s](const QString &code, const QVariantList &declarations) {
        return s
            .scalar(QStringLiteral("SELECT SUM(g.LUONG) FROM DHANGMDDK g JOIN DTOKHAIMD k "
                                   "ON k._DToKhaiMDID = g._DToKhaiMDID WHERE g.MA_NPL_SP = ? "
                                   "AND k._DToKhaiMDID IN (?, ?) GROUP BY g.MA_NPL_SP"),
                    QVariantList{code} + declarations)
            .toDouble();
    };

    const QHash<QString, PlanStore::Figures> all = PlanStore::yearlyFigures(key, false);
    // PostgreSQL's hashed grouping takes a group's lines in an order of its own.
    const bool toTheBit = kind == DatabaseKind::SQLite;
    const auto same = [toTheBit](double got, double expected) {
        return toTheBit ? std::bit_cast<quint64>(got) == std::bit_cast<quint64>(expected)
                        : qFuzzyCompare(got, expected);
    };
    // The sums tell the orders apart, so the figures below show the order kept.
    QVERIFY(std::bit_cast<quint64>((0.1 + 0.2) + 0.3) != std::bit_cast<quint64>(0.1 + (0.2 + 0.3)));
    const double p1 = grouped(QStringLiteral("P1"), {out, out});
    const PlanStore::Figures m1 = all.value(QStringLiteral("M1"));
    QVERIFY2(same(m1.imported, grouped(QStringLiteral("M1"), {in, in})),
             qPrintable(QString::number(m1.imported, 'g', 17)));
    QVERIFY2(same(m1.exported, p1 + 0.5), qPrintable(QString::number(m1.exported, 'g', 17)));
    const PlanStore::Figures m2 = all.value(QStringLiteral("M2"));
    QCOMPARE(m2.imported, 4.5);
    QVERIFY2(same(m2.exported, p1), qPrintable(QString::number(m2.exported, 'g', 17)));
    QVERIFY(all.contains(QStringLiteral("M3")));
    QCOMPARE(all.value(QStringLiteral("M3")).imported, 0.0);
    QCOMPARE(all.value(QStringLiteral("M3")).exported, 0.0);
}

void PlanTest::saveAndRemove()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    const auto line = [](const char *product, double total) {
        return QVariantMap{{QStringLiteral("MA_SP"), QString::fromLatin1(product)},
                           {QStringLiteral("MA_DVT"), QStringLiteral("CAI")},
                           {QStringLiteral("SL_NOI"), total},
                           {QStringLiteral("SL_TONG"), total}};
    };
    PlanStore::Header first{
        .registered = QDate(2024, 3, 5), .from = QDate(2024, 1, 1), .to = QDate(2024, 12, 31)};
    QCOMPARE(PlanStore::save(s.yearly(), first, {line("P1", 10), line("P2", 20)}),
             PlanStore::SaveResult::Saved);
    QVERIFY(first.key > 0);
    // An empty number is made from the registration date and the key the database gave.
    QCOMPARE(first.number, QStringLiteral("20240305") + QString::number(first.key));
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHSP"), QStringLiteral("MA_SP, SL_TONG, MA_DV"),
                    QStringLiteral("KehoachID = ?"), {first.key}),
             QStringLiteral("P1|10|0100100100\nP2|20|0100100100"));

    // A new plan may not take a number the enterprise has; another enterprise may.
    PlanStore::Header same{
        .number = first.number + QStringLiteral(" "), .from = QDate(2024, 1, 1), .to = QDate(2024, 2, 1)};
    QCOMPARE(PlanStore::save(s.yearly(), same, {line("P1", 1)}), PlanStore::SaveResult::NumberTaken);
    QCOMPARE(same.key, 0);
    Global::state().Key_MADNCurr = QStringLiteral("0999999999");
    QCOMPARE(PlanStore::save(s.yearly(), same, {line("P1", 1)}), PlanStore::SaveResult::Saved);
    Global::state().Key_MADNCurr = QString::fromLatin1(PlanSandbox::kEnterprise);

    // A save of the stored plan replaces its lines.
    first.note = QStringLiteral("Ghi chó");
    QCOMPARE(PlanStore::save(s.yearly(), first, {line("P3", 30)}), PlanStore::SaveResult::Saved);
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHSP"), QStringLiteral("MA_SP"), QStringLiteral("KehoachID = ?"),
                    {first.key}),
             QStringLiteral("P3"));
    QCOMPARE(s.scalar(QStringLiteral("SELECT GHI_CHU FROM DKEHOACHSP_TT WHERE KehoachID = ?"), {first.key})
                 .toString(),
             first.note);

    s.norms(QStringLiteral("P3>M1:1"));
    QVERIFY(PlanStore::rebuild(s.yearly(), first.key));
    QVERIFY(PlanStore::remove(s.yearly(), first.key));
    for (const char *table : {"DKEHOACHSP_TT", "DKEHOACHSP", "DKEHOACHNPL"}) {
        QCOMPARE(
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KehoachID = ?").arg(QLatin1String(table)),
                     {first.key})
                .toInt(),
            0);
    }
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP_TT")).toInt(), 1);
}

PARV_TEST(PlanTest)
#include "tst_plans.moc"
