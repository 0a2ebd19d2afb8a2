#include "TestDatabase.h"
#include "TestRegistry.h"
#include "tst_ett194fixture.h"

#include "reports/frame/AllocationRows.h"

#include <QTest>

using Ett194::Fixture;
using Ett194::Use;

namespace AllocationRowsCases {

const QString kNegative = QStringLiteral("ORIM_NPL_AM");

// Batch 3: K1's line (row 1); C1's first line, whose export group of declaration 201 holds rows
// 2 and 4 and that of 202 row 3; its second line with a product's use and another use; its
// third with a marked use alone; L1's line without a declaration number; two lines of L1 on
// declaration 105 told apart by their finishing day, each joined to both of its groups.
void batch(Fixture &fx)
{
    fx.alloc(1, "K1", 301, 5, {QStringLiteral("A1"), 401, 1, 1, 2, 3});
    fx.alloc(2, "C1", 101, 100, {QStringLiteral("A1"), 201, 10, 3, 20, 80});
    fx.alloc(3, "C1", 101, 100, {QStringLiteral("A1"), 202, 10, 3, 30, 50});
    fx.alloc(4, "C1", 101, 100, {QStringLiteral("A1"), 201, 10, 3, 5, 45});
    fx.alloc(5, "C1", 102, 20, {QStringLiteral("XGC"), 203, 7, 1, 5, 15});
    fx.alloc(6, "C1", 102, 20, {QVariant(), 204, QVariant(), QVariant(), 15, 0});
    fx.alloc(7, "C1", 103, 8, {QStringLiteral("A1"), 205, 2, 3, 9, -1, kNegative});
    fx.alloc(8, "L1", 104, 3, {QStringLiteral("A1"), 206, 1, 1, 1, 2});
    fx.exec(QStringLiteral("UPDATE ETLNPLSD SET SOTKN = NULL WHERE STT = 8"));
    fx.alloc(9, "L1", 105, 3, {QStringLiteral("A1"), 207, 1, 1, 1, 2});
    fx.alloc(10, "L1", 105, 3, {QStringLiteral("A1"), 208, 1, 1, 1, 1});
    fx.exec(QStringLiteral("UPDATE ETLNPLSD SET NGAY_THN = ? WHERE STT = 10"), {Ett194::day(4)});
    fx.inspected(101, "C1", 120);
}

// Each row as "line:group", the line's and its export group's largest row number ("-" for none).
QString order(const ReportSheet::SourceRows &rows)
{
    QStringList all;
    for (const ReportSheet::SourceRow &row : rows) {
        all << row.value(QStringLiteral("STT")).toString() + QLatin1Char(':')
                   + (AllocationRows::hasExport(row) ? row.value(QStringLiteral("X_STT")).toString()
                                                     : QStringLiteral("-"));
    }
    return all.join(QLatin1Char(' '));
}

// Uses of one line, each its number and export declaration.
using Uses = QList<QPair<int, int>>;

} // namespace AllocationRowsCases

using namespace AllocationRowsCases;

/// The allocation rows the stock forms read: which lines and export groups come, and in what order.
class AllocationRowsTest : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("byMaterial");
        QTest::addColumn<bool>("leaveOutNegative");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        // A line without a raw material and rows of another batch and office beside the batch.
        QTest::addColumn<bool>("others");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s by allocation order", k.constData())
                << kind << false << false << 0 << 0
                << QStringLiteral("1:1 4:3 4:4 6:5 6:6 7:7 8:- 9:9 9:10 10:9 10:10") << false;
            QTest::addRow("%s by raw material", k.constData())
                << kind << true << false << 0 << 0
                << QStringLiteral("4:3 4:4 6:5 6:6 7:7 1:1 8:- 9:9 9:10 10:9 10:10") << false;
            QTest::addRow("%s marked uses left out", k.constData())
                << kind << true << true << 0 << 0
                << QStringLiteral("4:3 4:4 6:5 6:6 7:- 1:1 8:- 9:9 9:10 10:9 10:10") << false;
            QTest::addRow("%s part of one line", k.constData())
                << kind << true << false << 5 << 6 << QStringLiteral("6:5 6:6") << false;
            QTest::addRow("%s part keeps the other line's groups", k.constData())
                << kind << false << false << 8 << 9 << QStringLiteral("8:- 9:9 9:10") << false;
            QTest::addRow("%s part with a line without raw material", k.constData())
                << kind << false << false << 10 << 11 << QStringLiteral("10:9 10:10 11:-") << true;
            QTest::addRow("%s part before the line without raw material", k.constData())
                << kind << false << false << 1 << 1 << QStringLiteral("1:1") << true;
            QTest::addRow("%s part with marked uses left out", k.constData())
                << kind << true << true << 2 << 7 << QStringLiteral("4:3 4:4 6:5 6:6 7:-") << true;
            // The line without a raw material where the database sorts a Null.
            const auto nullAt = [kind](const QString &rows) -> QString {
                return kind == DatabaseKind::SQLite ? QString(QStringLiteral("11:- ") + rows)
                                                    : QString(rows + QStringLiteral(" 11:-"));
            };
            QTest::addRow("%s by raw material with a line without raw material", k.constData())
                << kind << true << false << 0 << 0
                << nullAt(QStringLiteral("4:3 4:4 6:5 6:6 7:7 1:1 8:- 9:9 9:10 10:9 10:10")) << true;
            QTest::addRow("%s part by raw material", k.constData())
                << kind << true << false << 8 << 11 << nullAt(QStringLiteral("8:- 9:9 9:10 10:9 10:10"))
                << true;
        }
    }
    // A line's groups follow it by their largest row number; a line with a Null key part joins
    // nothing; lines sharing a declaration and raw material each show all of its groups. A part
    // reads its raw materials' rows and, numbered in it, the lines without a raw material; other
    // batches and offices stay out.
    void read()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, byMaterial);
        QFETCH(bool, leaveOutNegative);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        QFETCH(bool, others);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        if (others) {
            fx.alloc(11, "N1", 106, 4);
            fx.exec(QStringLiteral("UPDATE ETLNPLSD SET MA_NPL = NULL WHERE STT = 11"));
            fx.alloc(12, "C1", 101, 100, {QStringLiteral("A1"), 209, 10, 3, 5, 95}, 4);
            fx.alloc(3, "C1", 101, 100, {QStringLiteral("A1"), 210, 10, 3, 5, 95}, 3, "HQ2");
        }
        AllocationRows::Query query;
        query.byMaterial = byMaterial;
        query.leaveOutNegative = leaveOutNegative;
        if (from > 0) {
            query.part = PagedPlan::Range{.from = from, .to = to};
        }
        QCOMPARE(order(AllocationRows::read(Fixture::dossier(3), query)), expected);
    }

    void manyMaterials_data() { TestDatabase::addKindRows(); }
    // A part of more raw materials than are bound one by one reads the same rows.
    void manyMaterials()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        for (int i = 1; i <= 600; ++i) {
            fx.alloc(100 + i, QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(),
                     900 + i, 1);
        }
        // L1's two lines of two groups each, then a line a raw material: 201 raw materials, then 601.
        for (const auto &[last, expected] : {std::pair{300, 204}, std::pair{700, 604}}) {
            const ReportSheet::SourceRows rows = AllocationRows::read(
                Fixture::dossier(3), {.part = PagedPlan::Range{.from = 9, .to = last}});
            QCOMPARE(rows.size(), qsizetype(expected));
            QCOMPARE(rows.constLast().value(QStringLiteral("STT")).toInt(), last);
        }
    }

    void groupOrder_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        // The uses of K1's line on declaration 301.
        QTest::addColumn<Uses>("uses");
        QTest::addColumn<QString>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s numbers written out of order", k.constData())
                << kind << Uses{{7, 402}, {3, 403}, {5, 401}} << QStringLiteral("403 401 402");
            QTest::addRow("%s two uses of one number", k.constData())
                << kind << Uses{{7, 402}, {3, 404}, {3, 403}} << QStringLiteral("403 404 402");
            QTest::addRow("%s two rows of one group", k.constData())
                << kind << Uses{{7, 402}, {3, 401}, {5, 402}} << QStringLiteral("401 402");
        }
    }
    // A line's groups come by their largest number, uses of one number by their declaration.
    void groupOrder()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Uses, uses);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        for (const auto &[stt, sotkx] : uses) {
            fx.alloc(stt, "K1", 301, 9, {QStringLiteral("A1"), sotkx, 1, 1, 1, 2});
        }
        QStringList declarations;
        for (const ReportSheet::SourceRow &row : AllocationRows::read(Fixture::dossier(3), {})) {
            declarations << row.value(QStringLiteral("SOTKX")).toString();
        }
        QCOMPARE(declarations.join(QLatin1Char(' ')), expected);
    }

    void lineOrder_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        // The lines, one row each: raw material and number.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("byMaterial");
        QTest::addColumn<QString>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s numbered as the raw materials go", k.constData())
                << kind << QStringList{QStringLiteral("C1:1"), QStringLiteral("K1:2"), QStringLiteral("L1:3")}
                << false << QStringLiteral("C1:1 K1:2 L1:3");
            QTest::addRow("%s numbered the other way about", k.constData())
                << kind << QStringList{QStringLiteral("C1:3"), QStringLiteral("K1:1"), QStringLiteral("L1:2")}
                << false << QStringLiteral("K1:1 L1:2 C1:3");
            QTest::addRow("%s two swaps", k.constData())
                << kind
                << QStringList{QStringLiteral("C1:2"), QStringLiteral("D1:1"), QStringLiteral("K1:4"),
                               QStringLiteral("L1:3")}
                << false << QStringLiteral("D1:1 C1:2 L1:3 K1:4");
            // Left to the lines statement, which orders them by raw material then.
            QTest::addRow("%s two lines of one number", k.constData())
                << kind << QStringList{QStringLiteral("C1:2"), QStringLiteral("K1:2"), QStringLiteral("L1:1")}
                << false << QStringLiteral("L1:1 C1:2 K1:2");
            // By raw material the drafts keep the raw materials' order; a number two lines of one
            // raw material share leaves them to the statement, which orders them by declaration.
            QTest::addRow("%s by raw material, numbered the other way about", k.constData())
                << kind
                << QStringList{QStringLiteral("C1:3"), QStringLiteral("K1:1"), QStringLiteral("C1:2"),
                               QStringLiteral("L1:4")}
                << true << QStringLiteral("C1:2 C1:3 K1:1 L1:4");
            QTest::addRow("%s by raw material, one number on two raw materials", k.constData())
                << kind << QStringList{QStringLiteral("C1:2"), QStringLiteral("K1:2"), QStringLiteral("L1:1")}
                << true << QStringLiteral("C1:2 K1:2 L1:1");
            QTest::addRow("%s by raw material, one number on one raw material", k.constData())
                << kind
                << QStringList{QStringLiteral("K1:1"), QStringLiteral("C1:2"), QStringLiteral("C1:2"),
                               QStringLiteral("L1:1")}
                << true << QStringLiteral("C1:2 C1:2 K1:1 L1:1");
        }
    }
    // Lines come by their numbers, whatever the raw materials' order; by raw material, by their
    // numbers within each.
    void lineOrder()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QStringList, lines);
        QFETCH(bool, byMaterial);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        int sotkn = 301;
        for (const QString &line : lines) {
            const QStringList parts = line.split(QLatin1Char(':'));
            fx.alloc(parts.at(1).toInt(), parts.at(0).toLatin1().constData(), sotkn++, 5,
                     {QStringLiteral("A1"), 401, 1, 1, 2, 3});
        }
        QStringList read;
        for (const ReportSheet::SourceRow &row :
             AllocationRows::read(Fixture::dossier(3), {.byMaterial = byMaterial})) {
            read << row.value(QStringLiteral("MA_NPL")).toString() + QLatin1Char(':')
                        + row.value(QStringLiteral("STT")).toString();
        }
        QCOMPARE(read.join(QLatin1Char(' ')), expected);
    }

    void lineQuantity_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("secondSubCode");
        QTest::addColumn<double>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s one sub-code", k.constData()) << kind << QStringLiteral("P1") << 9.0;
            QTest::addRow("%s two sub-codes", k.constData()) << kind << QStringLiteral("P2") << 13.0;
        }
    }
    // A line carries the largest quantity of each sub-code, summed; the rows of one line, used or
    // not, make it once.
    void lineQuantity()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, secondSubCode);
        QFETCH(double, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        fx.alloc(3, "K1", 301, 9, {QStringLiteral("A1"), 401, 1, 1, 1, 8});
        fx.alloc(5, "K1", 301, 4, {QStringLiteral("A1"), 402, 1, 1, 1, 3}, 3, "HQ1",
                 secondSubCode.toLatin1().constData());
        fx.alloc(6, "K1", 301, 2);
        const ReportSheet::SourceRows rows = AllocationRows::read(Fixture::dossier(3), {});
        QCOMPARE(rows.size(), qsizetype(3));
        for (const ReportSheet::SourceRow &row : rows) {
            QCOMPARE(row.value(QStringLiteral("STT")).toInt(), 6);
            QCOMPARE(row.number(QStringLiteral("NHAP")), expected);
        }
    }

    void inspected_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("expected");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s one goods line", k.constData())
                << kind << QString() << QStringLiteral("1:- 4:120 6:- 7:- 8:- 9:- 10:-");
            QTest::addRow("%s raw material declared twice", k.constData())
                << kind << QStringLiteral("twice") << QStringLiteral("1:- 4:150 6:- 7:- 8:- 9:- 10:-");
            QTest::addRow("%s another raw material of the declaration", k.constData())
                << kind << QStringLiteral("other material")
                << QStringLiteral("1:- 4:120 6:- 7:- 8:- 9:- 10:-");
            QTest::addRow("%s another enterprise's declaration", k.constData())
                << kind << QStringLiteral("other enterprise")
                << QStringLiteral("1:- 4:120 6:- 7:- 8:- 9:- 10:-");
        }
    }
    // A line's inspected quantity sums its raw material's goods lines on the enterprise's
    // declarations of its number, type and year; none gives Null.
    void inspected()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, goods);
        QFETCH(QString, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        // A goods line on declaration 101 beside C1's.
        const auto onDeclaration = [&fx](const char *material, double luong) {
            fx.exec(QStringLiteral(
                        "INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL_SP, "
                        "LUONG) SELECT MAX(_DToKhaiMDID), 101, 'NT59', 2024, 'HQ1', ?, ? FROM DTOKHAIMD"),
                    {QLatin1String(material), luong});
        };
        if (goods == QLatin1String("twice")) {
            onDeclaration("C1", 30);
        } else if (goods == QLatin1String("other material")) {
            onDeclaration("K1", 7);
        } else if (goods == QLatin1String("other enterprise")) {
            fx.exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ) "
                                   "VALUES ('DN2', 301, 'NT59', 2024, 'HQ1')"));
            fx.exec(
                QStringLiteral("INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL_SP, "
                               "LUONG) SELECT MAX(_DToKhaiMDID), 301, 'NT59', 2024, 'HQ1', 'K1', 40 "
                               "FROM DTOKHAIMD"));
        }
        QStringList lines;
        QString before;
        for (const ReportSheet::SourceRow &row : AllocationRows::read(Fixture::dossier(3), {})) {
            const QString stt = row.value(QStringLiteral("STT")).toString();
            if (stt != before) {
                const QVariant luong = row.value(QStringLiteral("LUONG_KH"));
                lines << stt + QLatin1Char(':')
                             + (luong.isNull() ? QStringLiteral("-") : QString::number(luong.toDouble()));
                before = stt;
            }
        }
        QCOMPARE(lines.join(QLatin1Char(' ')), expected);
    }

    void fields_data() { TestDatabase::addKindRows(); }
    // The line's sums and inspected quantity beside the group's sums, under the names the forms ask.
    void fields()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Fixture fx(db);
        batch(fx);
        const ReportSheet::SourceRows rows = AllocationRows::read(Fixture::dossier(3), {.byMaterial = true});
        QVERIFY(rows.size() > 1);
        const ReportSheet::SourceRow &line = rows.at(1);
        QCOMPARE(line.value(QStringLiteral("MA_NPL")).toString(), QStringLiteral("C1"));
        QCOMPARE(line.number(QStringLiteral("NHAP")), 100.0);
        QCOMPARE(line.number(QStringLiteral("LUONG_KH")), 120.0);
        QCOMPARE(line.value(QStringLiteral("X_NPL")).toString(), QStringLiteral("C1"));
        QCOMPARE(line.value(QStringLiteral("SOTKX")).toInt(), 201);
        QCOMPARE(line.number(QStringLiteral("LUONG_SD")), 25.0);
        QCOMPARE(line.number(QStringLiteral("TON")), 80.0);
        QCOMPARE(line.value(QStringLiteral("NGAY_THX")).toDate(), Ett194::day(6, 2));
        const ReportSheet::SourceRow &none = rows.at(6);
        QCOMPARE(none.value(QStringLiteral("STT")).toInt(), 8);
        QVERIFY(none.isNull(QStringLiteral("MA_SP")));
        QVERIFY(none.isNull(QStringLiteral("LUONG_SD")));
        QVERIFY(none.isNull(QStringLiteral("LUONG_KH")));
    }
};

PARV_TEST(AllocationRowsTest)
#include "tst_allocationrows.moc"
