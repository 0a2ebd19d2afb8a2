#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "settlement/engine/EngineAllocation.h"
#include "settlement/engine/EngineDeductions.h"
#include "settlement/engine/EngineSummary.h"

#include <QObject>
#include <QTest>
#include <optional>
#include <utility>

using Stock = SettlementSandbox::StockSeed;
using Need = SettlementSandbox::NeedSeed;

Q_DECLARE_METATYPE(QList<SettlementSandbox::StockSeed>)
Q_DECLARE_METATYPE(QList<SettlementSandbox::NeedSeed>)

namespace {

QDate march(int day)
{
    return QDate(2024, 3, day);
}

// The batch's allocation rows in STT order: what the reports read of them.
QString allocationRows(SettlementSandbox &box)
{
    const RecordsetPtr rs = Recordset::open(
        box.connection(),
        QStringLiteral(
            "SELECT STT, MA_NPL, SOTKN, SOTKX, NHAP, XUAT_TR275, LUONG_SD, TON, LUONG_SP, DM_CHUNG, "
            "GHI_CHU, LUONG_SD_AM, GHI_CHU_AM FROM ETLNPLSD ORDER BY STT"));
    QStringList lines;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString lines(std::initializer_list<const char *> rows)
{
    QStringList out;
    for (const char *r : rows) {
        out << QString::fromUtf8(r);
    }
    return out.join(QLatin1Char('\n'));
}

/// The sandbox with batch 1 of settlement version V2 and, when given, the day gap; no dialog is
/// expected.
class AllocationSandbox : public SettlementSandbox
{
public:
    explicit AllocationSandbox(TestDatabase &db, const std::optional<QVariant> &gap = {})
        : SettlementSandbox(db)
        , batchKey(batch(1, 0, QStringLiteral("V2")))
    {
        if (gap) {
            dayGap(*gap);
        }
    }

    ScriptedDialogs dialogs;
    const qint32 batchKey;
};

} // namespace

// The first-in-first-out allocation and the summary and tax steps after it, on the work rows as
// the deductions leave them.
class EngineAllocationTest : public QObject
{
    Q_OBJECT

private slots:
    void allocates_data();
    void allocates();
    void reexportsAndUnusedStock_data() { TestDatabase::addKindRows(); }
    void reexportsAndUnusedStock();
    void heldBackQuantity_data() { TestDatabase::addKindRows(); }
    void heldBackQuantity();
    void heldBackOfTheDeclaration_data();
    void heldBackOfTheDeclaration();
    void summaryAndTaxes_data() { TestDatabase::addKindRows(); }
    void summaryAndTaxes();
    void insideTheRunsTransaction_data() { TestDatabase::addKindRows(); }
    void insideTheRunsTransaction();
    void taxLeftAddsLinesInTheOrderTheyWereWritten_data() { TestDatabase::addKindRows(); }
    void taxLeftAddsLinesInTheOrderTheyWereWritten();
    void plainNumbers_data();
    void plainNumbers();
};

void EngineAllocationTest::allocates_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QVariant>("gap");
    QTest::addColumn<QList<Stock>>("stock");
    QTest::addColumn<QList<Need>>("needs");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("stockLeft");

    const QString v = QStringLiteral("V");
    // Import 101 of V, held back whole.
    const Stock heldWhole{.material = v, .declaration = 101, .imported = march(1), .stock = 100, .held = 100};
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };

        // The plain case: B takes over X2's shortage, X3 is short on B.
        row("day gap 0")
            << kind << QVariant(0)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 100},
                            {.material = v, .declaration = 102, .imported = march(5), .stock = 50}}
            << QList<Need>{{v, 201, march(10), 80}, {v, 202, march(12), 40}, {v, 203, march(15), 60}}
            << lines({"1|V|101|201|100|80|80|20|80|1||NULL|NULL",
                      "2|V|101|202|20|20|20|-20|40|1|NPL ©m chuyÓn sang tê khai 102 04/03/2024|40|"
                      "ORIM_NPL_SD_AM",
                      "3|V|102|202|50|20|20|30|NULL|NULL||20|ORIM_NPL_SD_AM",
                      "4|V|102|203|30|30|30|-30|60|1|¢m : 30|60|ORIM_NPL_SD_AM"})
            << QStringLiteral("101|-20|1\n102|-30|1");

        // B comes too late for X1 and X2: X2 is charged to A as a negative row carried to B.
        row("day gap 10")
            << kind << QVariant(10)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 100},
                            {.material = v, .declaration = 102, .imported = march(20), .stock = 100}}
            << QList<Need>{{v, 201, march(15), 150}, {v, 202, march(25), 50}, {v, 203, QDate(2024, 4, 5), 30}}
            << lines({"1|V|101|201|100|100|100|-50|150|1|¢m : 50|150|ORIM_NPL_SD_AM",
                      "2|V|101|202|100|0|NULL|-100|50|1|NPL ©m chuyÓn sang tê khai 102 19/03/2024|50|"
                      "ORIM_NPL_SD_AM",
                      "3|V|102|203|100|30|30|70|30|1||NULL|NULL"})
            << QStringLiteral("101|-50|1\n102|70|1");

        // A missing parameter row is a gap of 0: an export on the import day may use it.
        row("no gap row")
            << kind << QVariant()
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 10}}
            << QList<Need>{{v, 201, march(1), 4}} << lines({"1|V|101|201|10|4|4|6|4|1||NULL|NULL"})
            << QStringLiteral("101|6|1");

        // Codes differing only in case are one raw material, ordered and numbered together.
        row("letter case")
            << kind << QVariant(0)
            << QList<Stock>{{.material = QStringLiteral("vai"),
                             .declaration = 101,
                             .imported = march(1),
                             .stock = 50},
                            {.material = QStringLiteral("Zip"),
                             .declaration = 103,
                             .imported = march(1),
                             .stock = 5},
                            {.material = QStringLiteral("VAI"),
                             .declaration = 102,
                             .imported = march(2),
                             .stock = 50}}
            << QList<Need>{{QStringLiteral("Vai"), 201, march(10), 80},
                           {QStringLiteral("zip"), 202, march(10), 5}}
            << lines({"1|vai|101|201|50|50|50|-30|80|1|NPL ©m chuyÓn sang tê khai 102 01/03/2024|80|"
                      "ORIM_NPL_SD_AM",
                      "2|VAI|102|201|50|30|30|20|NULL|NULL||30|ORIM_NPL_SD_AM",
                      "3|Zip|103|202|5|5|5|0|5|1||NULL|NULL"})
            << QStringLiteral("101|-30|1\n102|20|1\n103|0|1");

        // The last line used up exactly while a need remains: charged to it, no need passed over.
        row("exact use-up")
            << kind << QVariant(0)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 100}}
            << QList<Need>{{v, 201, march(10), 100}, {v, 202, march(11), 40}}
            << lines({"1|V|101|201|100|100|100|0|100|1||NULL|NULL",
                      "2|V|101|202|100|0|NULL|-40|40|1|ORIM_NPL_AM|40|ORIM_NPL_SD_AM"})
            << QStringLiteral("101|0|1");

        // 101 is held back whole and 102 came in after export 901 left: 901 stands as a shortage
        // on 101, carried on to 102, which serves 902.
        row("after a line held back whole")
            << kind << QVariant(0)
            << QList<Stock>{heldWhole,
                            {.material = v, .declaration = 102, .imported = march(20), .stock = 100}}
            << QList<Need>{{v, 901, march(10), 30}, {v, 902, march(25), 20}}
            << lines({"1|V|101|NULL|100|0|NULL|100|NULL|NULL|Giu lai het khong thanh ly lan nay|NULL|NULL",
                      "2|V|101|901|100|0|NULL|-30|30|1|NPL ©m chuyÓn sang tê khai 102 19/03/2024|30|"
                      "ORIM_NPL_SD_AM",
                      "3|V|102|902|100|20|20|80|20|1||NULL|NULL"})
            << QStringLiteral("101|0|1\n102|80|1");
        row("after a line held back whole, no need left")
            << kind << QVariant(0)
            << QList<Stock>{heldWhole,
                            {.material = v, .declaration = 102, .imported = march(20), .stock = 100}}
            << QList<Need>{{v, 901, march(10), 30}}
            << lines({"1|V|101|NULL|100|0|NULL|100|NULL|NULL|Giu lai het khong thanh ly lan nay|NULL|NULL",
                      "2|V|101|901|100|0|NULL|-30|30|1|ORIM_NPL_AM|30|ORIM_NPL_SD_AM",
                      "3|V|102|NULL|100|0|NULL|100|NULL|NULL|Kh«ng trõ cho tê khai xuÊt nµo|NULL|NULL"})
            << QStringLiteral("101|0|1\n102|100|NULL");

        // The note shows the shortage as the run rounds it, and none that it rounds away.
        row("shortage at the rounding")
            << kind << QVariant(0)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 10}}
            << QList<Need>{{v, 201, march(10), 10.00000004}}
            << lines({"1|V|101|201|10|10|10|-4e-08|10.00000004|1|¢m : .00000004|10.00000004|"
                      "ORIM_NPL_SD_AM"})
            << QStringLiteral("101|-4e-08|1");
        row("shortage rounded away")
            << kind << QVariant(0)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 10}}
            << QList<Need>{{v, 201, march(10), 10.000000001}}
            << lines({"1|V|101|201|10|10|10|0|10.000000001|1||NULL|NULL"}) << QStringLiteral("101|0|1");

        // The shortage of the raw material's last line stands as negative stock on it; a need
        // exported too soon after that line stands as a shortage on it, before its uses.
        row("shortage on the last line")
            << kind << QVariant(3)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 100},
                            {.material = QStringLiteral("W"),
                             .declaration = 105,
                             .imported = march(1),
                             .stock = 9}}
            << QList<Need>{{v, 201, march(10), 150}, {v, 202, march(2), 7}, {v, 203, march(12), 30}}
            << lines({"1|V|101|202|100|0|NULL|-7|7|1|ORIM_NPL_AM|7|ORIM_NPL_SD_AM",
                      "2|V|101|201|100|100|100|-50|150|1|NPL ©m chuyÓn sang tê khai 105 29/02/2024|150|"
                      "ORIM_NPL_SD_AM",
                      "3|V|101|203|100|0|NULL|-80|30|1|ORIM_NPL_AM|30|ORIM_NPL_SD_AM",
                      "4|W|105|NULL|9|0|NULL|9|NULL|NULL|Kh«ng trõ cho tê khai xuÊt nµo|NULL|NULL"})
            << QStringLiteral("101|-50|1\n105|9|NULL");

        // Needs no stock line can serve show as shortages, not vanish: after the raw material's
        // last line, held back whole; before its first line; of raw materials with no line in
        // the stock list (W's stock went to deductions, Z has no line), with no line to charge.
        row("last line held back whole")
            << kind << QVariant(0) << QList<Stock>{heldWhole} << QList<Need>{{v, 201, march(10), 30}}
            << lines({"1|V|101|NULL|100|0|NULL|100|NULL|NULL|Giu lai het khong thanh ly lan nay|NULL|NULL",
                      "2|V|101|201|100|0|NULL|-30|30|1|ORIM_NPL_AM|30|ORIM_NPL_SD_AM"})
            << QStringLiteral("101|0|1");
        row("exported before the first line")
            << kind << QVariant(0)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(10), .stock = 100}}
            << QList<Need>{{v, 201, march(5), 30}}
            << lines({"1|V|101|201|100|0|NULL|-30|30|1|ORIM_NPL_AM|30|ORIM_NPL_SD_AM",
                      "2|V|101|NULL|100|0|NULL|100|NULL|NULL|Kh«ng trõ cho tê khai xuÊt nµo|NULL|NULL"})
            << QStringLiteral("101|100|NULL");
        row("no usable stock")
            << kind << QVariant(0)
            << QList<Stock>{{.material = v, .declaration = 101, .imported = march(1), .stock = 100},
                            {.material = QStringLiteral("W"),
                             .declaration = 105,
                             .imported = march(1),
                             .stock = 0}}
            << QList<Need>{{v, 201, march(10), 40},
                           {QStringLiteral("W"), 202, march(10), 7},
                           {QStringLiteral("Z"), 203, march(10), 3},
                           {QStringLiteral("Z"), 204, march(11), 2}}
            << lines({"1|V|101|201|100|40|40|60|40|1||NULL|NULL",
                      "2|W|NULL|202|0|0|NULL|-7|7|1|ORIM_NPL_AM|7|ORIM_NPL_SD_AM",
                      "3|Z|NULL|203|0|0|NULL|-3|3|1|ORIM_NPL_AM|3|ORIM_NPL_SD_AM",
                      "4|Z|NULL|204|0|0|NULL|-5|2|1|ORIM_NPL_AM|2|ORIM_NPL_SD_AM"})
            << QStringLiteral("101|60|1\n105|0|NULL");
    }
}

void EngineAllocationTest::allocates()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QVariant, gap);
    QFETCH(QList<Stock>, stock);
    QFETCH(QList<Need>, needs);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db, gap);
    const qint32 batch = box.batchKey;
    for (const Stock &s : stock) {
        box.stockLine(batch, s);
    }
    for (const Need &n : needs) {
        box.needLine(batch, n);
    }

    QCOMPARE(ThanhLyE::E1_ThucHien_NPLSD(batch), QString());
    QTEST(allocationRows(box), "rows");
    // Every row is found as the dossier's.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD WHERE MA_DV = ? AND LAN_TL = 1 "
                                       "AND MA_HQ = ?"),
                        {QString::fromLatin1(SettlementSandbox::kEnterprise),
                         QString::fromLatin1(SettlementSandbox::kOffice)})
                 .toInt(),
             box.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD")).toInt());
    QTEST(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("SOTK, TON, _DToKhaiMDID")), "stockLeft");
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ENPLXUAT_TL WHERE TON_NPL <> 0")).toInt(), 0);
}

void EngineAllocationTest::reexportsAndUnusedStock()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db, 0);
    const qint32 batch = box.batchKey;
    const QString v = QStringLiteral("V");
    // V: re-exports of two declarations; its one need came before its first line and stands as a
    // shortage on it; the re-exported line gets no remaining-stock row.
    box.stockLine(batch, {.material = v,
                          .declaration = 101,
                          .imported = march(1),
                          .stock = 30,
                          .reexported = QStringLiteral("Y")});
    box.stockLine(batch, {.material = v, .declaration = 102, .imported = march(2), .stock = 50});
    box.reexportDetail(batch, QStringLiteral("v"), 101, 40, 30, 10);
    box.reexportDetail(batch, v, 103, 20, 0, 20);
    box.needLine(batch, {v, 201, QDate(2024, 2, 20), 5});
    // U: all its stock went to deductions; its re-export row is copied as stored, before the rest.
    box.stockLine(batch,
                  {.material = QStringLiteral("U"), .declaration = 104, .imported = march(1), .stock = 0});
    box.reexportDetail(batch, QStringLiteral("U"), 104, 8, 8, 0);
    // T: stock only on a declaration type the allocation does not settle: no row at all.
    box.stockLine(batch, {.material = QStringLiteral("T"),
                          .declaration = 105,
                          .imported = march(1),
                          .stock = 7,
                          .type = QStringLiteral("XGC01")});
    box.reexportDetail(batch, QStringLiteral("T"), 105, 9, 2, 7);

    QCOMPARE(ThanhLyE::E1_ThucHien_NPLSD(batch), QString());
    QCOMPARE(
        allocationRows(box),
        lines({"1|U|104|901|8|8|8|0|NULL|NULL|TX|NULL|NULL", "2|v|101|901|40|30|30|10|NULL|NULL|TX|NULL|NULL",
               "3|V|103|901|20|0|0|30|NULL|NULL|TX|NULL|NULL",
               "4|V|101|201|30|0|NULL|-5|5|1|ORIM_NPL_AM|5|ORIM_NPL_SD_AM",
               "5|V|102|NULL|50|0|NULL|80|NULL|NULL|Kh«ng trõ cho tê khai xuÊt nµo|NULL|"
               "NULL"}));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ENPLXUAT_TL WHERE TON_NPL <> 0")).toInt(), 0);
}

void EngineAllocationTest::heldBackQuantity()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db, 0);
    const qint32 batch = box.batchKey;
    const QString v = QStringLiteral("V");
    box.stockLine(batch,
                  {.material = v, .declaration = 101, .imported = march(1), .stock = 100, .held = 100});
    box.stockLine(batch, {.material = v, .declaration = 102, .imported = march(2), .stock = 100, .held = 30});
    box.stockLine(batch, {.material = v, .declaration = 103, .imported = march(3), .stock = 50});
    box.needLine(batch, {v, 201, march(10), 40});
    box.needLine(batch, {v, 202, march(11), 20});
    box.needLine(batch, {v, 203, march(12), 30});

    // 102's 30 is held back once, though the line serves three needs.
    QCOMPARE(ThanhLyE::E1_ThucHien_NPLSD(batch), QString());
    QCOMPARE(
        allocationRows(box),
        lines({"1|V|101|NULL|100|0|NULL|100|NULL|NULL|Giu lai het khong thanh ly lan nay|NULL|NULL",
               "2|V|102|201|100|40|40|30|40|1||NULL|NULL", "3|V|102|202|30|20|20|10|20|1||NULL|NULL",
               "4|V|102|203|10|10|10|-20|30|1|NPL ©m chuyÓn sang tê khai 103 02/03/2024|30|ORIM_NPL_SD_AM",
               "5|V|103|203|50|20|20|30|NULL|NULL||20|ORIM_NPL_SD_AM"}));
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("SOTK, TON, _DToKhaiMDID")),
             QStringLiteral("101|0|1\n102|-20|1\n103|30|1"));

    // The tax step clears the overdraft and gives the held-back quantities back.
    QCOMPARE(ThanhLyE::E_ThucHien_NPLTHUE_TL(batch), QString());
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("SOTK, TON")),
             QStringLiteral("101|100\n102|30\n103|30"));

    // Held back beyond the stock left (a later deduction passed it): refused, nothing written.
    const qint32 next = box.batch(2, 0, QStringLiteral("V2"));
    box.stockLine(next, {.material = v, .declaration = 111, .imported = march(1), .stock = 20, .held = 30});
    box.needLine(next, {v, 211, march(10), 5});
    QCOMPARE(
        ThanhLyE::E1_ThucHien_NPLSD(next),
        QStringLiteral("Sè l­îng ch­a thanh lý cña nguyªn phô liÖu:V trªn tê khai:111 lín h¬n sè cßn tån "
                       "khi ph©n bæ,L­îng ch­a thanh lý:30, L­îng tån:20"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD WHERE LAN_TL = 2")).toInt(), 0);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("TON, _DToKhaiMDID"),
                      QStringLiteral("_DLanThanhLyID = ?"), {next}),
             QStringLiteral("20|NULL"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT TON_NPL FROM ENPLXUAT_TL WHERE _DLanThanhLyID = ?"), {next})
                 .toDouble(),
             5.0);
}

// BK03 holds back a quantity of the declaration and raw material: a deduction that lands on the
// held-back line takes the declaration's free stock, and the run goes on from the deductions to
// the tax step.
void EngineAllocationTest::heldBackOfTheDeclaration_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("lines"); // sub-code:price:stock; ... of import 101 of V
    QTest::addColumn<double>("held");   // BK03
    QTest::addColumn<QString>("schedule");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QVariant>("price"); // declared price of a re-export
    QTest::addColumn<QList<Need>>("needs");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("stockLeft"); // MA_PHU|TON|LUONG_CTL|_DToKhaiMDID after the tax step

    const QString v = QStringLiteral("V");
    const QString unused = QStringLiteral("|Kh«ng trõ cho tê khai xuÊt nµo|NULL|NULL");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&](const char *what) -> QTestData & { return QTest::addRow("%s %s", qPrintable(name), what); };

        // 10 of the line at 12 re-exported: 40 of the declaration is free and serves export 201.
        row("re-exported at the held-back line's price")
            << kind << QStringLiteral("1:10:50;2:12:50") << 50.0 << QStringLiteral("DNPLTXMAN") << 10.0
            << QVariant(12.0) << QList<Need>{{v, 201, march(10), 40}}
            << lines({"1|V|101|601|50|10|10|40|NULL|NULL|TX|NULL|NULL",
                      "2|V|101|201|50|40|40|0|40|1||NULL|NULL"})
            << QStringLiteral("1|10|10|1\n2|40|40|NULL");
        row("re-exported without a price")
            << kind << QStringLiteral("1:10:50;2:10:50") << 50.0 << QStringLiteral("DNPLTXMAN") << 50.0
            << QVariant() << QList<Need>{}
            << QStringLiteral(
                   "1|V|101|601|50|50|50|0|NULL|NULL|TX|NULL|NULL\n2|V|101|NULL|50|0|NULL|50|NULL|NULL")
                   + unused
            << QStringLiteral("1|0|0|NULL\n2|50|50|NULL");
        // Lines of one price: the held-back line is the first one taken.
        for (const auto &[what, schedule] :
             {std::pair{"destroyed", "DNPLXHMAN"}, std::pair{"tax-paid", "DNPLNTMAN"}}) {
            row(what) << kind << QStringLiteral("1:10:50;2:10:50") << 50.0 << QString::fromLatin1(schedule)
                      << 50.0 << QVariant() << QList<Need>{}
                      << QStringLiteral("1|V|101|NULL|50|0|NULL|50|NULL|NULL") + unused
                      << QStringLiteral("1|0|0|NULL\n2|50|50|NULL");
        }
    }
}

void EngineAllocationTest::heldBackOfTheDeclaration()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, lines);
    QFETCH(double, held);
    QFETCH(QString, schedule);
    QFETCH(double, quantity);
    QFETCH(QVariant, price);
    QFETCH(QList<Need>, needs);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db, 0);
    const qint32 batch = box.batchKey;
    const QString v = QStringLiteral("V");
    const qint32 import = box.importDeclaration(101);
    for (const QString &l : lines.split(QLatin1Char(';'))) {
        const QStringList f = l.split(QLatin1Char(':'));
        box.stockLine(batch, import, v, f.at(0), f.at(1).toDouble(), f.at(2).toDouble());
        box.taxedGoods(import, v, f.at(0), f.at(2).toDouble(), f.at(1).toDouble());
    }
    box.scheduleRow("DNPLCHUATL", "LUONG", batch, import, v, held);
    if (schedule == QLatin1String("DNPLTXMAN")) {
        const qint32 reExport = box.declaration({.import = false,
                                                 .number = 601,
                                                 .registered = QDate(2024, 7, 1),
                                                 .goods = QDate(2024, 7, 3),
                                                 .carries = QStringLiteral("N")});
        box.reExportRow(batch, import, v, reExport, quantity, price);
    } else {
        const bool destroyed = schedule == QLatin1String("DNPLXHMAN");
        box.scheduleRow(destroyed ? "DNPLXHMAN" : "DNPLNTMAN", destroyed ? "LUONG_HUY" : "LUONG_NT", batch,
                        import, v, quantity);
    }
    for (const Need &n : needs) {
        box.needLine(batch, n);
    }

    for (const auto step :
         {ThanhLyE::E_ThucHien_NPLCTL, ThanhLyE::E_ThucHien_NPLNT, ThanhLyE::E_ThucHien_NPLXH,
          ThanhLyE::E_ThucHien_NPLTX, ThanhLyE::E1_ThucHien_NPLSD, ThanhLyE::E2_ThucHien_NPLSD_TH,
          ThanhLyE::E_ThucHien_NPLTHUE_TL}) {
        QCOMPARE(step(batch), QString());
    }
    QTEST(allocationRows(box), "rows");
    QTEST(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("MA_PHU, TON, LUONG_CTL, _DToKhaiMDID")),
          "stockLeft");
}

void EngineAllocationTest::summaryAndTaxes()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db, 0);
    const qint32 batch = box.batchKey;
    const QString v = QStringLiteral("V");
    box.stockLine(batch, {.material = v,
                          .declaration = 101,
                          .imported = march(1),
                          .stock = 100,
                          .price = 10,
                          .duty = 10.0,
                          .special = 20.0,
                          .vat = 10.0,
                          .other = 1.0});
    box.stockLine(batch, {.material = v,
                          .declaration = 102,
                          .imported = march(2),
                          .stock = 20,
                          .price = 5,
                          .duty = 0.0,
                          .special = QVariant(),
                          .vat = 10.0,
                          .other = QVariant()});
    box.stockLine(batch, {.material = v,
                          .declaration = 103,
                          .imported = march(3),
                          .stock = 10,
                          .price = 2,
                          .duty = 5.0,
                          .special = 0.0,
                          .vat = 0.0,
                          .other = 10.0});
    box.needLine(batch, {v, 201, march(10), 30, QStringLiteral("SP1")});
    box.needLine(batch, {v, 201, march(10), 20, QStringLiteral("SP2")});
    box.needLine(batch, {v, 202, march(11), 10});
    box.needLine(batch, {v, 203, march(12), 50});
    QCOMPARE(ThanhLyE::E1_ThucHien_NPLSD(batch), QString());

    // Two products of export 201 summed; export 203 overdrew line 101 (its stock left shown as 0,
    // its taxes on the overdraft kept); line 103 unused; line 102 without a special rate.
    QCOMPARE(ThanhLyE::E2_ThucHien_NPLSD_TH(batch), QString());
    QCOMPARE(box.rows(QStringLiteral("ETLNPLSD_TH"),
                      QStringLiteral(
                          "SOTKN, SOTKX, NHAP, NPL_TON, LUONG_SD, THUE_XNK, THUE_TTDB, THUE_VAT, "
                          "THUE_CLGIA, THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, THUE_CLGIA_TON, GHI_CHU")),
             lines({"101|201|100|50|50|50|110|66|5|50|110|66|5|NULL",
                    "101|202|50|40|10|10|22|13.2|1|40|88|52.8|4|NULL",
                    "101|203|40|0|40|40|88|52.8|4|-10|-22|-13.2|-1|NULL",
                    "102|203|20|10|10|0|0|5|0|0|NULL|5|0|NULL", "103|NULL|10|10|0|0|0|0|0|1|0|0|2|NULL"}));

    QCOMPARE(ThanhLyE::E_ThucHien_NPLTHUE_TL(batch), QString());
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"),
                      QStringLiteral(
                          "SOTK, TON, THUE_XNK_TDAU, THUE_TTDB_TDAU, THUE_VAT_TDAU, TRIGIA_THUKHAC_TDAU, "
                          "THUE_XNK, THUE_TTDB, THUE_VAT, TRIGIA_THUKHAC")),
             lines({"101|0|100|220|132|10|0|0|0|0", "102|10|0|0|10|0|0|0|5|0", "103|10|1|0|0|2|1|0|0|2"}));
    QCOMPARE(
        box.rows(QStringLiteral("ETHUE_TL"),
                 QStringLiteral("SOTK, THUE_XNK_TON_DAU, THUE_TTDB_TON_DAU, THUE_VAT_TON_DAU, "
                                "THUE_CLGIA_TON_DAU, THUE_TONG_TON_DAU, THUE_XNK_TON, THUE_TTDB_TON, "
                                "THUE_VAT_TON, THUE_CLGIA_TON, THUE_TONG_TON")),
        lines({"101|100|220|132|10|462|0|0|0|0|0", "102|0|0|10|0|10|0|0|5|0|5", "103|1|0|0|2|3|1|0|0|2|3"}));
    // Only the partly used line gets its "DT" row.
    QCOMPARE(box.rows(QStringLiteral("ETLNPLSD_TH"),
                      QStringLiteral("SOTKN, NHAP, NPL_TON, THUE_XNK_TON, THUE_TTDB_TON, THUE_VAT_TON, "
                                     "THUE_CLGIA_TON, TS_CLGIA, THUE_XNK_TKT, THUE_TTDB_TKT, THUE_VAT_TKT, "
                                     "THUE_CLGIA_TKT, LUONG_SD, SOTKX"),
                      QStringLiteral("GHI_CHU = ?"), {QStringLiteral("DT")}),
             QStringLiteral("102|20|10|0|NULL|10|0|NULL|0|0|5|0|NULL|NULL"));
}

// The run driver holds one transaction over every step: the steps' writes join it and go with its
// rollback, and a failed step leaves nothing of its own.
void EngineAllocationTest::insideTheRunsTransaction()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db); // no window: the driver shows the one message
    const qint32 batch = box.batchKey;
    const QString v = QStringLiteral("V");
    box.stockLine(batch, {.material = v, .declaration = 101, .imported = march(1), .stock = 100});
    box.needLine(batch, {v, 201, march(10), 40});
    const auto count = [&](const char *table) {
        return box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
    };

    QVERIFY(box.connection().beginTransaction());
    box.dayGap(QStringLiteral("1,5"));
    const QString failed = ThanhLyE::E1_ThucHien_NPLSD(batch);
    QVERIFY2(failed.startsWith(QStringLiteral("Module:ThanhLyE\\Sub:E1_ThucHien_NPLSD()\\")),
             qPrintable(failed));
    QCOMPARE(count("ETLNPLSD"), 0);
    QVERIFY(box.connection().inTransaction());

    box.dayGap(0);
    QCOMPARE(ThanhLyE::E1_ThucHien_NPLSD(batch), QString());
    QCOMPARE(ThanhLyE::E2_ThucHien_NPLSD_TH(batch), QString());
    QCOMPARE(ThanhLyE::E_ThucHien_NPLTHUE_TL(batch), QString());
    QCOMPARE(count("ETLNPLSD"), 1);
    QCOMPARE(count("ETLNPLSD_TH"), 2); // the used row and the line's "DT" row
    QCOMPARE(count("ETHUE_TL"), 1);
    QVERIFY(box.connection().rollback());
    QCOMPARE(count("ETLNPLSD") + count("ETLNPLSD_TH") + count("ETHUE_TL"), 0);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("TON, _DToKhaiMDID")),
             QStringLiteral("100|NULL"));
}

void EngineAllocationTest::taxLeftAddsLinesInTheOrderTheyWereWritten()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    AllocationSandbox box(db);
    const qint32 batch = box.batchKey;
    // At price 1 and duty 100 % each line's duty is its stock. Added in this order, each 1 is lost
    // against 1e16 and the sum is 0; in another order it is 2.
    for (const double stock : {1e16, 1.0, 1.0, -1e16}) {
        box.stockLine(batch, {.material = QStringLiteral("V"),
                              .declaration = 101,
                              .imported = march(1),
                              .stock = stock,
                              .price = 1,
                              .duty = 100.0});
    }
    // A server keeps an updated line's new version after the others, and with a key changed and
    // changed back, its index entry too: read by either, the first line comes last.
    box.exec(QStringLiteral("UPDATE ENPLNHAP_TL SET MA_NPL = 'W' WHERE ENPLNHAP_TLID = "
                            "(SELECT MIN(ENPLNHAP_TLID) FROM ENPLNHAP_TL)"));
    box.exec(QStringLiteral("UPDATE ENPLNHAP_TL SET MA_NPL = 'V' WHERE MA_NPL = 'W'"));

    QCOMPARE(ThanhLyE::E_ThucHien_NPLTHUE_TL(batch), QString());
    QCOMPARE(
        box.rows(QStringLiteral("ETHUE_TL"), QStringLiteral("SOTK, THUE_XNK_TON_DAU, THUE_TONG_TON_DAU")),
        QStringLiteral("101|0|0"));
}

void EngineAllocationTest::plainNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 20.0 << QStringLiteral(" 20");
    QTest::newRow("half") << 0.5 << QStringLiteral(" .5");
    QTest::newRow("negative") << -1.25 << QStringLiteral("-1.25");
    QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
    QTest::newRow("tiny") << 0.00000001 << QStringLiteral(" .00000001");
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << QStringLiteral(" .333333333333333");
    QTest::newRow("unrounded difference") << 0.3 - 0.1 << QStringLiteral(" .2");
}

void EngineAllocationTest::plainNumbers()
{
    QFETCH(double, value);
    QTEST(ThanhLyE::plainNumberText(value), "text");
}

PARV_TEST(EngineAllocationTest)
#include "tst_engineallocation.moc"
