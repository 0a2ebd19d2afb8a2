#include "tst_stockfixture.h"

#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "database/Schema.h"
#include "tracking/stock/StockComputation.h"
#include "tracking/stock/StockLists.h"
#include "tracking/stock/StockMarks.h"

#include <QObject>
#include <QSqlQuery>
#include <QTest>
#include <bit>

using namespace StockComputation;

namespace {

// Declarations of both figures' cases: which raw material shows which case is in the rows.
struct Scenario
{
    QList<qint32> ticked;
    qint32 unregisteredExport = 0;
    qint32 registeredExport = 0;
};

// The older view's declarations (declared lines): imports outside and inside a settlement,
// exports of products and of raw materials, and what must not count.
Scenario settledScenario(StockSandbox &s)
{
    Scenario sc;
    for (const char *code : {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"}) {
        s.material(QLatin1String(code), QStringLiteral("NPL"));
    }
    const qint32 open = s.importDeclaration(1);
    // A line declared at another office counts only as a product's.
    const auto elsewhere = [&s](qint32 declaration, const char *code, double quantity) {
        s.goods(declaration, QLatin1String(code), quantity);
        s.exec(QStringLiteral("UPDATE DHANGMDDK SET MA_HQ = 'Z99Z' WHERE _DToKhaiMDID = ? AND MA_NPL_SP = ?"),
               {declaration, QLatin1String(code)});
    };
    elsewhere(open, "M7", 7);
    s.goods(open, QStringLiteral("M7"), 50);
    s.goods(open, QStringLiteral("M2"), 100);
    s.goods(open, QStringLiteral("M5"), 50);
    const qint32 taken = s.declaration({.import = true, .number = 2, .settled = QStringLiteral("H")});
    s.goods(taken, QStringLiteral("M2"), 30);
    const qint32 never = s.importDeclaration(3);
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = NULL WHERE _DToKhaiMDID = ?"), {never});
    s.goods(never, QStringLiteral("M2"), 5);
    const qint32 unticked = s.importDeclaration(4);
    s.goods(unticked, QStringLiteral("M1"), 100);
    s.goods(unticked, QStringLiteral("M2"), 1000);
    // In a settlement: the latest batch's stock counts, matched by number, type and year.
    const qint32 settling = s.declaration({.import = true, .number = 5, .settled = QStringLiteral("L")});
    s.goods(settling, QStringLiteral("M3"), 100);
    for (const auto &[table, batch, type, left] :
         {std::tuple{"DTLNPLTH", 1, "NSX01", 70.0}, std::tuple{"DTLNPLTH", 2, "NSX01", 40.0},
          std::tuple{"DTLNPLTH", 3, "NKD01", 999.0}, std::tuple{"ENPLNHAP_TL", 1, "NSX01", 35.0},
          std::tuple{"ENPLNHAP_TL", 2, "NSX01", 25.0}, std::tuple{"ENPLNHAP_TL", 3, "NKD01", 999.0}}) {
        s.exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, MA_NPL, TON) "
                              "VALUES (?, ?, ?, 5, ?, 2024, 'M3', ?)")
                   .arg(QLatin1String(table)),
               {StockSandbox::enterprise(), StockSandbox::office(), batch, QLatin1String(type), left});
    }
    // Exports whatever their letter: P1 uses 2 M4 and 0.5 M5; M5 also goes out as itself.
    s.norm(QStringLiteral("P1"), QStringLiteral("M4"), 2);
    s.norm(QStringLiteral("P1"), QStringLiteral("M5"), 0.5);
    s.norm(QStringLiteral("P1"), QStringLiteral("M6"), 7, QStringLiteral("0999999999"));
    const qint32 exported = s.declaration(
        {.import = false, .number = 6, .settled = QStringLiteral("H"), .carries = QStringLiteral("S")});
    s.goods(exported, QStringLiteral("P1"), 10);
    s.goods(exported, QStringLiteral("M5"), 5);
    s.norm(QStringLiteral("P8"), QStringLiteral("M8"), 2);
    elsewhere(exported, "P8", 4);
    elsewhere(exported, "M8", 3);
    // Another enterprise's ticked declaration never counts.
    const qint32 foreign
        = s.declaration({.import = true, .number = 7, .enterprise = QStringLiteral("0999999999")});
    s.goods(foreign, QStringLiteral("M6"), 80);
    sc.ticked = {open, taken, never, settling, exported, foreign};
    return sc;
}

// The view without settlement's declarations (inspected lines, and declared lines of
// unregistered declarations).
Scenario freeScenario(StockSandbox &s)
{
    Scenario sc;
    for (const char *code : {"F1", "F2", "F3", "F4"}) {
        s.material(QLatin1String(code), QStringLiteral("NPL"));
    }
    for (const char *table : {"DNPLNHAP", "ENPLNHAP"}) {
        s.exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, TON) "
                              "VALUES (?, ?, 1, 'NSX01', 2024, 'F1', ?)")
                   .arg(QLatin1String(table)),
               {StockSandbox::enterprise(), StockSandbox::office(),
                QLatin1String(table) == u"DNPLNHAP" ? 100 : 200});
    }
    const qint32 in = s.importDeclaration(11);
    s.inspected(in, QStringLiteral("F2"), 50);
    const qint32 inSettlement = s.declaration({.import = true, .number = 12, .settled = QStringLiteral("L")});
    s.inspected(inSettlement, QStringLiteral("F2"), 70);
    const qint32 unticked = s.importDeclaration(13);
    s.inspected(unticked, QStringLiteral("F2"), 30);
    // Products through the norms; re-exports apart; the material sent as itself.
    s.norm(QStringLiteral("P2"), QStringLiteral("F3"), 3);
    const qint32 products = s.declaration({.import = false, .number = 14, .carries = QStringLiteral("S")});
    s.inspected(products, QStringLiteral("P2"), 10);
    const qint32 reexport = s.declaration(
        {.import = false, .number = 15, .type = QStringLiteral("XTA01"), .carries = QStringLiteral("N")});
    s.inspected(reexport, QStringLiteral("F3"), 4);
    const qint32 reexport05 = s.declaration(
        {.import = false, .number = 16, .type = QStringLiteral("XSX05"), .carries = QStringLiteral("N")});
    s.inspected(reexport05, QStringLiteral("F3"), 2);
    const qint32 itself = s.declaration({.import = false, .number = 17, .carries = QStringLiteral("N")});
    s.inspected(itself, QStringLiteral("F3"), 5);
    // A re-export kind of products is neither an export nor a re-export.
    const qint32 reexportProducts = s.declaration(
        {.import = false, .number = 18, .type = QStringLiteral("XTA02"), .carries = QStringLiteral("S")});
    s.inspected(reexportProducts, QStringLiteral("P2"), 100);
    // Not registered yet: counted to come, ticked or not; an import is not an export to come.
    const qint32 comingIn = s.unregistered(true);
    s.goods(comingIn, QStringLiteral("F4"), 8);
    s.norm(QStringLiteral("P3"), QStringLiteral("F4"), 1.5);
    sc.unregisteredExport = s.unregistered(false, QStringLiteral("S"));
    s.goods(sc.unregisteredExport, QStringLiteral("P3"), 2);
    const qint32 comingOut = s.unregistered(false, QStringLiteral("N"));
    s.goods(comingOut, QStringLiteral("F4"), 1);
    sc.registeredExport = s.declaration({.import = false, .number = 19, .carries = QStringLiteral("S")});
    s.goods(sc.registeredExport, QStringLiteral("P3"), 40);
    sc.ticked = {in, inSettlement, products, reexport, reexport05, itself, reexportProducts};
    return sc;
}

// Declarations around the chosen raw material A, for the lists of the views.
void listScenario(StockSandbox &s, const StockMarks &marks)
{
    s.material(QStringLiteral("A"), QStringLiteral("V¶i"));
    s.material(QStringLiteral("B"), QStringLiteral("ChØ"));
    QVERIFY(marks.setMaterials(
        gConn(), {s.scalar(QStringLiteral("SELECT NPLID FROM SNPL WHERE MA_NPL = 'A'")).toInt()}));
    const auto line = [&](qint32 key, const char *code) {
        s.inspected(key, QLatin1String(code), 1);
        s.goods(key, QLatin1String(code), 1);
    };
    const qint32 twice = s.importDeclaration(101);
    line(twice, "A");
    line(twice, "A");
    line(s.importDeclaration(102), "A");
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = NULL WHERE SOTK = 102"));
    const qint32 unnumbered = s.unregistered(true);
    s.goods(unnumbered, QStringLiteral("A"), 1);
    line(s.declaration({.import = true, .number = 104, .settled = QStringLiteral("L")}), "A");
    line(s.importDeclaration(105), "A");
    s.exec(QStringLiteral("UPDATE DTOKHAIMD SET TTTK = 'K' WHERE SOTK = 105"));
    line(s.importDeclaration(106), "B");
    s.norm(QStringLiteral("P"), QStringLiteral("A"), 1);
    s.norm(QStringLiteral("P2"), QStringLiteral("A"), 1, QStringLiteral("0999999999"));
    line(s.declaration({.import = false, .number = 201, .carries = QStringLiteral("S")}), "P");
    line(s.declaration({.import = false, .number = 202, .settled = QStringLiteral("L")}), "A");
    line(s.declaration({.import = false, .number = 203, .settled = QStringLiteral("H")}), "A");
    line(s.declaration({.import = false, .number = 204, .carries = QStringLiteral("S")}), "P2");
    line(s.declaration({.import = true, .number = 301, .enterprise = QStringLiteral("0999999999")}), "A");
}

QString numbers(const RecordsetPtr &rs)
{
    QStringList values;
    RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QVariant v = walk->value(QStringLiteral("SOTK"));
        values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        if (walk->value(QStringLiteral("isNhanHS")).toInt() != -1) {
            values.last() += QStringLiteral("(unticked)");
        }
    }
    return values.join(QLatin1Char(','));
}

} // namespace

/// The stock views' computations on ticked declarations, on both engines and both databases,
/// and the marks that stay with their connection.
class StockComputationTest : public QObject
{
    Q_OBJECT

private slots:
    void settled_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("material");
        QTest::addColumn<double>("imported");
        QTest::addColumn<double>("exported");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (int engine : {1, 2}) {
                const auto row = [&](const char *what) {
                    return &QTest::addRow("%s engine %d %s", qPrintable(name), engine, what);
                };
                *row("nothing ticked") << kind << engine << QStringLiteral("M1") << 0.0 << 0.0;
                *row("imports outside a settlement, letter empty, H or null")
                    << kind << engine << QStringLiteral("M2") << 135.0 << 0.0;
                *row("import in a settlement counts the latest batch's stock")
                    << kind << engine << QStringLiteral("M3") << (engine == 1 ? 40.0 : 25.0) << 0.0;
                *row("product through its norm") << kind << engine << QStringLiteral("M4") << 0.0 << 20.0;
                *row("norm and the material itself")
                    << kind << engine << QStringLiteral("M5") << 50.0 << 10.0;
                *row("another enterprise's declaration and norm")
                    << kind << engine << QStringLiteral("M6") << 0.0 << 0.0;
                *row("import line at another office")
                    << kind << engine << QStringLiteral("M7") << 50.0 << 0.0;
                *row("export lines at another office: the product's only")
                    << kind << engine << QStringLiteral("M8") << 0.0 << 8.0;
            }
        }
    }
    void settled()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, engine);
        QFETCH(QString, material);
        QFETCH(double, imported);
        QFETCH(double, exported);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        s.engine(engine);
        const Scenario sc = settledScenario(s);
        const StockMarks &marks = StockMarks::settled();
        QVERIFY(marks.create(gConn()));
        QVERIFY(marks.setMaterials(gConn(), s.catalogue()));
        QVERIFY(marks.setDeclarations(gConn(), sc.ticked));
        const SettledStock r = settledStocks(gConn(), Scope::current(), marks).value(material);
        QCOMPARE(r.imported, imported);
        QCOMPARE(r.exported, exported);
        QCOMPARE(r.left, imported - exported);

        // Unticking everything takes every quantity away again.
        QVERIFY(marks.setDeclarations(gConn(), {}));
        const SettledStock none = settledStocks(gConn(), Scope::current(), marks).value(material);
        QCOMPARE(none.imported, 0.0);
        QCOMPARE(none.exported, 0.0);
    }

    void free_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QList<double>>("expected"); // TON, Nhap, Xuat, TXuat, Ton, SeNhap, SeXuat, SeTon
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (int engine : {1, 2}) {
                const auto row = [&](const char *what) {
                    return &QTest::addRow("%s engine %d %s", qPrintable(name), engine, what);
                };
                const double settled = engine == 1 ? 100 : 200;
                *row("settlement stock only") << kind << engine << QStringLiteral("F1")
                                              << QList<double>{settled, 0, 0, 0, settled, 0, 0, settled};
                *row("ticked imports outside a settlement")
                    << kind << engine << QStringLiteral("F2") << QList<double>{0, 50, 0, 0, 50, 0, 0, 50};
                *row("exports through norms and as itself, re-exports apart")
                    << kind << engine << QStringLiteral("F3") << QList<double>{0, 0, 35, 6, -41, 0, 0, -41};
                *row("unregistered declarations")
                    << kind << engine << QStringLiteral("F4") << QList<double>{0, 0, 0, 0, 0, 8, 4, -4};
            }
        }
    }
    void free()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, engine);
        QFETCH(QString, material);
        QFETCH(QList<double>, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        s.engine(engine);
        const Scenario sc = freeScenario(s);
        const StockMarks &marks = StockMarks::withoutSettlement();
        QVERIFY(marks.create(gConn()));
        QVERIFY(marks.setMaterials(gConn(), s.catalogue()));
        QVERIFY(marks.setDeclarations(gConn(), sc.ticked));
        const FreeStock r = freeStocks(gConn(), Scope::current(), marks).value(material);
        QCOMPARE((QList<double>{r.settled, r.imported, r.exported, r.reexported, r.left, r.toImport,
                                r.toExport, r.projected}),
                 expected);
    }

    // A figure is what the database's SUM gives for each kind of declaration, in the order of
    // the lines, and the kinds' sums then added up, to the last bit: 0.1 + 0.2 + 0.3 is not
    // 0.1 + (0.2 + 0.3) in doubles. A line without a quantity counts nothing.
    void linesAddUpAsTheirSums_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s", qPrintable(name)) << kind;
        }
    }
    void linesAddUpAsTheirSums()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        for (const char *code : {"G1", "G2", "G3"}) {
            s.material(QLatin1String(code), QStringLiteral("NPL"));
        }
        const qint32 in = s.importDeclaration(21);
        const qint32 itself = s.declaration({.import = false, .number = 22, .carries = QStringLiteral("N")});
        const qint32 withProducts
            = s.declaration({.import = false, .number = 23, .carries = QStringLiteral("S")});
        s.inspected(in, QStringLiteral("G1"), 0.1);
        s.inspected(in, QStringLiteral("G1"), 0.2);
        s.inspected(in, QStringLiteral("G3"), 4);
        s.inspected(in, QStringLiteral("G1"), 0.3);
        s.inspected(itself, QStringLiteral("G2"), 0.1);
        s.inspected(withProducts, QStringLiteral("G2"), 0.2);
        s.inspected(withProducts, QStringLiteral("G2"), 0.3);
        s.inspected(withProducts, QStringLiteral("G3"), 5);
        s.exec(QStringLiteral("UPDATE DHANGMDKH SET LUONG = NULL WHERE MA_NPL_SP = 'G3'"));
        s.inspected(in, QStringLiteral("G3"), 6);
        const StockMarks &marks = StockMarks::withoutSettlement();
        QVERIFY(marks.create(gConn()));
        QVERIFY(marks.setMaterials(gConn(), s.catalogue()));
        QVERIFY(marks.setDeclarations(gConn(), {in, itself, withProducts}));
        const QHash<QString, FreeStock> r = freeStocks(gConn(), Scope::current(), marks);
        // PostgreSQL's hashed grouping takes a group's lines in an order of its own.
        const bool toTheBit = kind == DatabaseKind::SQLite;
        const auto same = [toTheBit](double got, double expected) {
            return toTheBit ? std::bit_cast<quint64>(got) == std::bit_cast<quint64>(expected)
                            : qFuzzyCompare(got, expected);
        };
        const double inOrder = (0.1 + 0.2) + 0.3;
        const double byKind = 0.1 + (0.2 + 0.3);
        QVERIFY(std::bit_cast<quint64>(inOrder) != std::bit_cast<quint64>(byKind));
        QVERIFY2(same(r.value(QStringLiteral("G1")).imported, inOrder),
                 qPrintable(QString::number(r.value(QStringLiteral("G1")).imported, 'g', 17)));
        QVERIFY2(same(r.value(QStringLiteral("G2")).exported, byKind),
                 qPrintable(QString::number(r.value(QStringLiteral("G2")).exported, 'g', 17)));
        QCOMPARE(r.value(QStringLiteral("G3")).imported, 6.0);
        QCOMPARE(r.value(QStringLiteral("G3")).exported, 0.0);
    }

    // Opened from an export declaration, the figures to come are that declaration's own, and
    // none once it has its number.
    void keyDeclaration_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<double>("toExport");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s unregistered", qPrintable(name)) << kind << false << 3.0;
            QTest::addRow("%s registered", qPrintable(name)) << kind << true << 0.0;
        }
    }
    void keyDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, registered);
        QFETCH(double, toExport);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        const Scenario sc = freeScenario(s);
        const StockMarks &marks = StockMarks::withoutSettlement();
        QVERIFY(marks.create(gConn()));
        QVERIFY(marks.setMaterials(gConn(), s.catalogue()));
        const FreeStock r = freeStocks(gConn(), Scope::current(), marks,
                                       registered ? sc.registeredExport : sc.unregisteredExport)
                                .value(QStringLiteral("F4"));
        QCOMPARE(r.toImport, 0.0);
        QCOMPARE(r.toExport, toExport);
        QCOMPARE(r.projected, -toExport);
    }

    // The declaration lists of both views: each declaration once, every row ticked, a letter
    // never set counting as none, exports also through the office's norms.
    void declarationLists_data()
    {
        using D = StockLists::Declarations;
        using L = StockLists::Lines;
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row
                = [&](const char *what, D which, L lines, const char *states, const char *expected) {
                      QTest::addRow("%s %s", qPrintable(name), what)
                          << kind << int(which) << int(lines) << QString::fromLatin1(states)
                          << QString::fromLatin1(expected);
                  };
            row("imports", D::Imports, L::Inspected, "", "101,102,105");
            row("imports in state K", D::Imports, L::Inspected, "K,", "105");
            row("imports in states D or K", D::Imports, L::Inspected, "D,K,", "101,102,105");
            row("in a settlement", D::InSettlement, L::Inspected, "", "104");
            row("exports", D::Exports, L::Inspected, "", "201");
            row("older imports", D::Imports, L::Declared, "", "101,102,NULL,105");
            row("older in a settlement", D::InSettlement, L::Declared, "", "104");
            row("older exports", D::Exports, L::Declared, "", "201,202");
        }
    }
    void declarationLists()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, which);
        QFETCH(int, lines);
        QFETCH(QString, states);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        const StockMarks &marks = StockMarks::withoutSettlement();
        QVERIFY(marks.create(gConn()));
        listScenario(s, marks);
        QCOMPARE(numbers(StockLists::declarations(gConn(), Scope::current(), marks,
                                                  StockLists::Declarations(which), states,
                                                  StockLists::Lines(lines))),
                 expected);
    }

    // The raw materials the view opened for a declaration follows: the codes on its declared
    // lines, for an export of products those of its products' norms, for any other direction none.
    void materialsOfDeclaration_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("carries");
        QTest::addColumn<QString>("expected");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row
                = [&](const char *what, const char *direction, const char *carries, const char *expected) {
                      QTest::addRow("%s %s", qPrintable(name), what)
                          << kind << QString::fromLatin1(direction) << QString::fromLatin1(carries)
                          << QString::fromLatin1(expected);
                  };
            row("import", "N", "N", "A,P");
            row("export of raw materials", "X", "N", "A,P");
            row("export of products", "X", "S", "B");
            row("another direction", "Z", "S", "");
        }
    }
    void materialsOfDeclaration()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, direction);
        QFETCH(QString, carries);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        for (const char *code : {"A", "B", "P"}) {
            s.material(QLatin1String(code), QStringLiteral("NPL"));
        }
        s.norm(QStringLiteral("P"), QStringLiteral("B"), 1);
        const qint32 key = s.declaration({.import = direction == u"N", .number = 9, .carries = carries});
        s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _XorN = ? WHERE _DToKhaiMDID = ?"), {direction, key});
        s.goods(key, QStringLiteral("A"), 1);
        s.goods(key, QStringLiteral("P"), 1);
        QString shownDirection;
        QStringList codes;
        for (qint32 material : StockLists::materialsOf(gConn(), Scope::current(), key, &shownDirection)) {
            codes
                << s.scalar(QStringLiteral("SELECT MA_NPL FROM SNPL WHERE NPLID = ?"), {material}).toString();
        }
        QCOMPARE(codes.join(QLatin1Char(',')), expected);
        QCOMPARE(shownDirection, direction);
    }

    // Two clerks on one database: each computes with its own ticks, and one closing its view
    // leaves the other's marks whole; on one connection each view clears only its own.
    void marksStayWithTheirConnection()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::PostgreSQL, TestDatabase::Contents::Schema);
        StockSandbox s(db);
        const Scenario sc = freeScenario(s);
        Connection other;
        QVERIFY2(other.open(db.settings()), qPrintable(TestDatabase::errorsOf(other)));
        const StockMarks &marks = StockMarks::withoutSettlement();
        QVERIFY(marks.create(gConn()));
        QVERIFY(marks.create(other));
        QVERIFY(marks.setMaterials(gConn(), s.catalogue()));
        QVERIFY(marks.setMaterials(other, s.catalogue()));
        QVERIFY(marks.setDeclarations(gConn(), sc.ticked));
        QVERIFY(marks.setDeclarations(other, {sc.ticked.first()}));
        const Scope scope = Scope::current();
        // The other clerk is half-way through a computation: its work table stands meanwhile.
        QVERIFY(Schema::program().createWorkTable(other, QStringLiteral("TempNPL")));
        QVERIFY(other.execute(QStringLiteral("INSERT INTO TempNPL (Ma_NPL, So_luong) VALUES ('F3', 1000)")));
        QCOMPARE(freeStocks(gConn(), scope, marks).value(QStringLiteral("F3")).exported, 35.0);
        {
            std::optional<QSqlQuery> half = other.select(QStringLiteral("SELECT SUM(So_luong) FROM TempNPL"));
            QVERIFY(half && half->next());
            QCOMPARE(half->value(0).toDouble(), 1000.0);
        }
        QVERIFY(Schema::program().dropWorkTable(other, QStringLiteral("TempNPL")));
        QCOMPARE(freeStocks(other, scope, marks).value(QStringLiteral("F3")).exported, 0.0);
        QCOMPARE(freeStocks(other, scope, marks).value(QStringLiteral("F2")).imported, 50.0);

        QVERIFY(StockMarks::settled().create(gConn()));
        QVERIFY(StockMarks::settled().clear(gConn()));
        QCOMPARE(freeStocks(gConn(), scope, marks).value(QStringLiteral("F3")).exported, 35.0);
        QVERIFY(marks.clear(other));
        QCOMPARE(freeStocks(gConn(), scope, marks).value(QStringLiteral("F3")).exported, 35.0);
        QVERIFY(marks.clear(gConn()));
        // Nothing of the marks is left in the shared tables.
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE IsNhanHS = -1")).toInt(), 0);
    }
};

PARV_TEST(StockComputationTest)

#include "tst_stockcomputation.moc"
