#include "TestRegistry.h"
#include "tst_planfixture.h"

#include <QTest>

/// The monthly plan tables: need table and rebuild, the figures of the plan's month and of the
/// time before it, what is to import, and the header-with-lines save and the deletion.
class MonthlyPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void needTable_data();
    void needTable();
    void rebuildOneRowPerMaterial_data() { TestDatabase::addKindRows(); }
    void rebuildOneRowPerMaterial();
    void toImport_data();
    void toImport();
    void figures_data();
    void figures();
    void saveAndRemove_data() { TestDatabase::addKindRows(); }
    void saveAndRemove();
};

void MonthlyPlanTest::needTable_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("norms");
    QTest::addColumn<QString>("expected");
    const struct
    {
        const char *name, *lines, *norms, *expected;
    } cases[] = {
        {"largest line of a product counts once", "P1:100,P1:40", "P1>M1:2", "M1=200"},
        {"two products add up", "P1:10,P2:20", "P1>M1:1,P2>M1:3", "M1=70"},
        {"later months' exports are no production", "P1:10:500:500", "P1>M1:1", "M1=10"},
        {"a product without norms adds nothing", "P9:100", "P1>M1:1", ""},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(qPrintable(name + QStringLiteral(": ") + QLatin1String(c.name)))
                << kind << QString::fromLatin1(c.lines) << QString::fromLatin1(c.norms)
                << QString::fromLatin1(c.expected);
        }
    }
}

void MonthlyPlanTest::needTable()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, lines);
    QFETCH(QString, norms);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(norms);
    s.norms(QStringLiteral("P1>M1:100"), QStringLiteral("0999999999"));
    const qint32 key = s.monthlyPlan(lines);
    s.monthlyPlan(QStringLiteral("P1:500,P2:500"));
    // A yearly plan under the same key reads nothing into the monthly one.
    s.plan(QStringLiteral("P1:9000"));
    QCOMPARE(s.needsOf(key, s.monthly()), expected);
}

void MonthlyPlanTest::rebuildOneRowPerMaterial()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    s.norms(QStringLiteral("P1>M1:1,P2>M1:3,P2>M2:1"));
    // Two products name the raw material differently: still one row.
    s.exec(QStringLiteral("UPDATE DDINHMUC SET Ten_NPL = 'Other name', MA_DVT = 'KG' WHERE MA_SP = 'P2' AND "
                          "MA_NPL = 'M1'"));
    const qint32 key = s.monthlyPlan(QStringLiteral("P1:10,P2:20"));
    const qint32 other = s.monthlyPlan(QStringLiteral("P1:7"));
    QVERIFY(PlanStore::rebuild(s.monthly(), key));
    QVERIFY(PlanStore::rebuild(s.monthly(), other));
    const QString columns = QStringLiteral("MA_NPL, SL_SX, SL_TON, SL_TON_DN, SL_TON_TT, GHI_CHU");
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPLThang"), columns, QStringLiteral("KehoachID = ?"), {key}),
             QStringLiteral("M1|70|0|NULL|NULL|\nM2|20|0|NULL|NULL|"));

    // The plan loses a product: its raw material goes, the other plan keeps its rows.
    s.exec(QStringLiteral("DELETE FROM DKEHOACHSPThang WHERE KehoachID = ? AND MA_SP = 'P2'"), {key});
    QVERIFY(PlanStore::rebuild(s.monthly(), key));
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPLThang"), QStringLiteral("MA_NPL, SL_SX"),
                    QStringLiteral("KehoachID = ?"), {key}),
             QStringLiteral("M1|10"));
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHNPLThang"), QStringLiteral("MA_NPL, SL_SX"),
                    QStringLiteral("KehoachID = ?"), {other}),
             QStringLiteral("M1|7"));
    // The yearly rows of the same key stay out of it.
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHNPL")).toInt(), 0);
}

void MonthlyPlanTest::toImport_data()
{
    QTest::addColumn<QVariant>("need");
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("imported");
    QTest::addColumn<double>("toImport");
    QTest::addColumn<double>("still");
    QTest::newRow("stock held covers need and minimum")
        << QVariant(100.0) << QVariant(250.0) << QVariant(120.0) << QVariant() << 0.0 << 0.0;
    QTest::newRow("part imported") << QVariant(300.0) << QVariant(100.0) << QVariant(50.0) << QVariant(120.0)
                                   << 200.0 << 130.0;
    QTest::newRow("imported beyond what is needed")
        << QVariant(300.0) << QVariant(100.0) << QVariant(50.0) << QVariant(400.0) << 200.0 << 0.0;
    QTest::newRow("stock held covers the need, not the minimum")
        << QVariant(100.0) << QVariant(150.0) << QVariant(120.0) << QVariant(20.0) << 0.0 << 100.0;
    QTest::newRow("negative stock held adds to the need")
        << QVariant(100.0) << QVariant(-20.0) << QVariant() << QVariant() << 120.0 << 120.0;
    QTest::newRow("nulls count 0") << QVariant() << QVariant() << QVariant() << QVariant() << 0.0 << 0.0;
}

void MonthlyPlanTest::toImport()
{
    QFETCH(QVariant, need);
    QFETCH(QVariant, held);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, imported);
    QFETCH(double, toImport);
    QFETCH(double, still);
    const PlanStore::MonthlyImport computed = PlanStore::monthlyImport(need, held, minimum, imported);
    QCOMPARE(computed.toImport, toImport);
    QCOMPARE(computed.still, still);
}

void MonthlyPlanTest::figures_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("second");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(": first engine"))) << kind << false;
        QTest::newRow(qPrintable(name + QStringLiteral(": second engine"))) << kind << true;
    }
}

void MonthlyPlanTest::figures()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, second);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    const QString e = QString::fromLatin1(PlanSandbox::kEnterprise);
    const QString o = QString::fromLatin1(PlanSandbox::kOffice);
    // Two products use M1, so an M1 line could be met twice through the norm pairs.
    s.norms(QStringLiteral("P1>M1:2,P2>M1:1,P3>M9:1"));
    // Minimum: 2 x (5 + 7) + 1 x (1 + 1); a line without its second later month adds nothing.
    const qint32 key = s.monthlyPlan(QStringLiteral("P1:100:5:7,P1:40::3,P2:10:1:1"));

    // The last settlement ended on 31 March, settled under the engine in use (its own state column).
    const qint32 batch = s.batch(1, 1, second ? QStringLiteral("V2") : QString());
    s.exec(QStringLiteral("UPDATE DLANTHANHLY SET NGAY_KT_TL = ? WHERE _DLanThanhLyID = ?"),
           {QDate(2024, 3, 31), batch});
    // Settled stock of the engine in use, none of the other's.
    const auto stock = [&](const char *table, double ton, const QString &enterprise) {
        s.exec(
            QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, TON) VALUES (?, ?, 1, "
                           "'NSX01', 2024, 'M1', ?)")
                .arg(QLatin1String(table)),
            {enterprise, o, ton});
    };
    stock(second ? "ENPLNHAP" : "DNPLNHAP", 40, e);
    stock(second ? "DNPLNHAP" : "ENPLNHAP", 1000, e);
    stock(second ? "ENPLNHAP" : "DNPLNHAP", 1000, QStringLiteral("0999999999"));
    if (second) {
        s.exec(QStringLiteral(
                   "INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE) VALUES ('THANH_LY_VER', 2, ?)"),
               {e});
    }

    const auto import = [&](int number, const QDate &registered, double quantity) {
        const qint32 declaration = s.importDeclaration(number, registered);
        s.inspected(declaration, QStringLiteral("M1"), quantity);
        return declaration;
    };
    import(1, QDate(2024, 3, 31), 1000); // within the last settlement
    import(2, QDate(2024, 4, 10), 30);   // before the plan
    const qint32 first = import(3, QDate(2024, 5, 1), 11);
    import(4, QDate(2024, 5, 31), 13);
    import(5, QDate(2024, 6, 1), 1000);        // after the plan
    s.goods(first, QStringLiteral("M1"), 500); // declared, not inspected
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'CT' WHERE _DToKhaiMDID = ?"),
           {import(6, QDate(2024, 5, 10), 1000)});
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = 'L' WHERE _DToKhaiMDID = ?"),
           {import(7, QDate(2024, 5, 10), 1000)});
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = NULL WHERE _DToKhaiMDID = ?"),
           {import(8, QDate(2024, 5, 10), 1000)});
    s.inspected(s.declaration({.import = true,
                               .number = 9,
                               .registered = QDate(2024, 5, 10),
                               .enterprise = QStringLiteral("0999999999")}),
                QStringLiteral("M1"), 1000);

    // Exports: products through their norms, the raw material as such.
    const qint32 before = s.exportDeclaration(20, QDate(2024, 4, 20));
    s.inspected(before, QStringLiteral("P1"), 5);
    s.inspected(before, QStringLiteral("M1"), 2);
    const qint32 within = s.exportDeclaration(21, QDate(2024, 5, 15));
    s.inspected(within, QStringLiteral("P1"), 10);
    s.inspected(within, QStringLiteral("P2"), 4);
    s.inspected(within, QStringLiteral("M1"), 3);
    s.inspected(s.exportDeclaration(22, QDate(2024, 6, 15)), QStringLiteral("P1"), 1000);

    const QHash<QString, PlanStore::MonthlyFigures> all = PlanStore::monthlyFigures(key);
    const PlanStore::MonthlyFigures figures = all.value(QStringLiteral("M1"));
    QCOMPARE(figures.stock, 40.0);
    QCOMPARE(figures.held, 40.0 + 30 - (2 * 5 + 2));
    QCOMPARE(figures.minimum, 26.0);
    QCOMPARE(figures.imported, 24.0);
    QCOMPARE(figures.exported, 2.0 * 10 + 4 + 3);
    QCOMPARE(all.keys(), QList<QString>{QStringLiteral("M1")});

    // Without any settlement every counted declaration before the plan's first day counts.
    s.exec(QStringLiteral("DELETE FROM DLANTHANHLY"));
    QCOMPARE(PlanStore::monthlyFigures(key).value(QStringLiteral("M1")).held, 40.0 + 1030 - 12);
}

void MonthlyPlanTest::saveAndRemove()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    PlanSandbox s(db);
    const QVariantMap line{{QStringLiteral("MA_SP"), QStringLiteral("P1")},
                           {QStringLiteral("MA_DVT"), QStringLiteral("CAI")},
                           {QStringLiteral("SL_NOI"), 4.0},
                           {QStringLiteral("SL_XK"), 6.0},
                           {QStringLiteral("SL_XK_1"), 7.0},
                           {QStringLiteral("SL_XK_2"), 8.0},
                           {QStringLiteral("SL_TONG"), 10.0}};
    // A yearly plan's number does not block a monthly plan.
    PlanStore::Header yearly{.number = QStringLiteral("KH-05"), .from = QDate(2024, 1, 1)};
    QCOMPARE(PlanStore::save(s.yearly(), yearly, {}), PlanStore::SaveResult::Saved);
    QVERIFY(!PlanStore::numberTaken(s.monthly(), QStringLiteral("KH-05")));

    PlanStore::Header plan{.number = QStringLiteral("KH-05"),
                           .registered = QDate(2024, 4, 28),
                           .from = QDate(2024, 5, 1),
                           .to = QDate(2024, 5, 31)};
    QCOMPARE(PlanStore::save(s.monthly(), plan, {line}), PlanStore::SaveResult::Saved);
    QCOMPARE(s.rows(QStringLiteral("DKEHOACHSPThang"),
                    QStringLiteral("MA_SP, SL_NOI, SL_XK, SL_XK_1, SL_XK_2, SL_TONG"),
                    QStringLiteral("KehoachID = ?"), {plan.key}),
             QStringLiteral("P1|4|6|7|8|10"));
    PlanStore::Header again{.number = QStringLiteral("KH-05 "), .from = QDate(2024, 6, 1)};
    QCOMPARE(PlanStore::save(s.monthly(), again, {line}), PlanStore::SaveResult::NumberTaken);

    s.norms(QStringLiteral("P1>M1:1"));
    QVERIFY(PlanStore::rebuild(s.monthly(), plan.key));
    QVERIFY(PlanStore::remove(s.monthly(), plan.key));
    for (const char *table : {"DKEHOACHSP_TTThang", "DKEHOACHSPThang", "DKEHOACHNPLThang"}) {
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
    }
    // The yearly plan is untouched.
    QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DKEHOACHSP_TT")).toInt(), 1);
}

PARV_TEST(MonthlyPlanTest)
#include "tst_monthlyplans.moc"
