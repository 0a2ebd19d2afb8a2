#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "settlement/engine/EngineExportProcessing.h"

#include <QObject>
#include <QTest>

using namespace ThanhLyECX;

namespace {

const QString kBalance = QStringLiteral("MA_NPL, TON_DAU, NHAP, LUONG_SP, LUONG_SD, LUONG_TX, TON");
const QString kOtherOffice = QStringLiteral("C02C");

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

// The batch's balance rows, one line each: material|opening|imports|products|use|re-exports|left.
QString balance(SettlementSandbox &box, int number)
{
    return box.rows(QStringLiteral("ECX_NPLSD_TL"), kBalance, QStringLiteral("LAN_TL = ?"), {number});
}

QString runningStock(SettlementSandbox &box)
{
    return box.rows(QStringLiteral("ECX_NPLNHAP"), QStringLiteral("MA_DV, MA_HQ, MA_NPL, TON"));
}

// Every ECX table without its row keys, for comparing states.
QString everything(SettlementSandbox &box)
{
    const QList<std::pair<const char *, const char *>> tables = {
        {"ECX_NPLNHAP", "MA_DV, MA_HQ, MA_NPL, TON"},
        {"ECX_NPLNHAP_TL", "LAN_TL, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, LUONG, NGAY_DK, NGAY_THN_THX"},
        {"ECX_NPLXUAT",
         "MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_SP, MA_NPL, LUONG, LUONG_NPL, DM_CHUNG, NGAY_DK, NGAY_THX"},
        {"ECX_NPLXUAT_TL",
         "LAN_TL, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_SP, MA_NPL, LUONG, LUONG_NPL, DM_CHUNG, "
         "NGAY_DK, NGAY_THX"},
        {"ECX_NPLTX_TL", "LAN_TL, MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, LUONG_TX, NGAY_DK, NGAY_THX"},
        {"ECX_NPLSD_TL", "LAN_TL, MA_DV, MA_HQ, MA_NPL, TON_DAU, NHAP, LUONG_SP, LUONG_SD, LUONG_TX, TON"},
    };
    QString all;
    for (const auto &[table, columns] : tables) {
        all += QLatin1String(table) + QStringLiteral(":\n")
               + box.rows(QLatin1String(table), QLatin1String(columns)) + QStringLiteral("\n");
    }
    return all;
}

// Two batches of one enterprise. Norms: product P uses 2 of M1 with 25 % loss and 1 of M2 with no
// loss rate given; product Q uses 1 of M4.
// Batch 1: import 101 (M1 60 + 40, M2 50, M4 5); export 201 (P 10, Q 5); re-export 301 (M2 4 + 1).
// Batch 2: imports 101 again, 102 (M1 10) and 103 at another office (M3 7); exports 201 again and
// 202 (P 20), after P's use of M1 went up to 4.
struct TwoBatches
{
    qint32 first = 0;
    qint32 second = 0;
    qint32 e201 = 0;

    explicit TwoBatches(SettlementSandbox &box)
    {
        box.normWithLoss(code("P"), code("M1"), 2, 25);
        box.normWithLoss(code("P"), code("M2"), 1, {});
        box.normWithLoss(code("Q"), code("M4"), 1, 0);
        const auto exportOf = [&box](int number, const QDate &day) {
            return box.declaration({.import = false,
                                    .number = number,
                                    .registered = day,
                                    .goods = day.addDays(1),
                                    .carries = code("S")});
        };

        first = box.batch(1);
        const qint32 i101 = box.importDeclaration(101);
        box.adjustedLine(i101, code("M1"), 60);
        box.adjustedLine(i101, code("M1"), 40);
        box.adjustedLine(i101, code("M2"), 50);
        box.adjustedLine(i101, code("M4"), 5);
        e201 = exportOf(201, QDate(2024, 5, 2));
        box.taxedLine(e201, code("P"), 10);
        box.taxedLine(e201, code("Q"), 5);
        const qint32 r301 = box.declaration({.import = false, .number = 301, .type = code("XTX01")});
        box.bk01(first, i101);
        box.bk02(first, e201);
        box.bk05(first, r301, code("M2"), 4);
        box.bk05(first, r301, code("M2"), 1);

        second = box.batch(2);
        const qint32 i102 = box.importDeclaration(102);
        box.adjustedLine(i102, code("M1"), 10);
        const qint32 i103 = box.declaration({.import = true, .number = 103, .office = kOtherOffice});
        box.adjustedLine(i103, code("M3"), 7);
        const qint32 e202 = exportOf(202, QDate(2024, 7, 2));
        box.taxedLine(e202, code("P"), 20);
        for (const qint32 i : {i101, i102, i103}) {
            box.bk01(second, i);
        }
        box.bk02(second, e201);
        box.bk02(second, e202);
    }
};

const QString kFirstBalance = QStringLiteral("M1|0|100|10|25|0|75\n"
                                             "M2|0|50|10|10|5|35\n"
                                             "M4|0|5|5|5|0|0");
// M1 consumed beyond its stock; M4 has no stock and no import, so no row though 201 uses it.
const QString kSecondBalance = QStringLiteral("M1|75|10|30|125|0|-40\n"
                                              "M2|35|0|30|30|0|5");

} // namespace

// The quantity balance of the export-processing run per raw material and batch.
class EngineExportProcessingTest : public QObject
{
    Q_OBJECT

private slots:
    void balanceCarriesStockFromBatchToBatch_data() { TestDatabase::addKindRows(); }
    void balanceCarriesStockFromBatchToBatch();
    void needsSumAProductsLinesAtItsLargestNorm_data() { TestDatabase::addKindRows(); }
    void needsSumAProductsLinesAtItsLargestNorm();
    void deletionRestoresTheRunningTables_data() { TestDatabase::addKindRows(); }
    void deletionRestoresTheRunningTables();
    void inputsThatDoNotCount_data();
    void inputsThatDoNotCount();
    void balanceAddsRowsInTheOrderTheyWereWritten_data() { TestDatabase::addKindRows(); }
    void balanceAddsRowsInTheOrderTheyWereWritten();
    void missingBatchIsAnsweredNotShown_data() { TestDatabase::addKindRows(); }
    void missingBatchIsAnsweredNotShown();
};

void EngineExportProcessingTest::balanceCarriesStockFromBatchToBatch()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // any window would fail the test
    const TwoBatches data(box);
    const QString enterprise = code(SettlementSandbox::kEnterprise);

    QCOMPARE(ECX_Chay_TL(data.first), QString());
    QCOMPARE(balance(box, 1), kFirstBalance);
    const QString stock = enterprise + QStringLiteral("|C34C|M1|75\n") + enterprise
                          + QStringLiteral("|C34C|M2|35\n") + enterprise + QStringLiteral("|C34C|M4|0");
    QCOMPARE(runningStock(box), stock);
    // The re-export rows are summed per declaration and raw material, with its dates.
    QCOMPARE(box.rows(QStringLiteral("ECX_NPLTX_TL"), QStringLiteral("SOTK, MA_HQ, MA_NPL, LUONG_TX")),
             QStringLiteral("301|C34C|M2|5"));

    // The need rows of 201 keep the norm of their first batch.
    box.exec(QStringLiteral("UPDATE DDINHMUC SET DM_SD = 4 WHERE MA_SP = 'P' AND MA_NPL = 'M1'"));
    QCOMPARE(ECX_Chay_TL(data.second), QString());
    QCOMPARE(balance(box, 2), kSecondBalance);
    QCOMPARE(box.rows(QStringLiteral("ECX_NPLXUAT_TL"),
                      QStringLiteral("SOTK, MA_SP, MA_NPL, LUONG, DM_CHUNG, LUONG_NPL"),
                      QStringLiteral("LAN_TL = 2")),
             QStringLiteral("201|P|M1|10|2.5|25\n201|P|M2|10|1|10\n201|Q|M4|5|1|5\n202|P|M1|20|5|100\n"
                            "202|P|M2|20|1|20"));
    // 101 counted in batch 1 only; 103 is kept with its own office but stays out of the balance.
    QCOMPARE(box.rows(QStringLiteral("ECX_NPLNHAP_TL"), QStringLiteral("SOTK, MA_HQ, MA_NPL, LUONG"),
                      QStringLiteral("LAN_TL = 2")),
             QStringLiteral("102|C34C|M1|10\n103|C02C|M3|7"));
    // The minus stays in the balance; the running stock starts the next batch from 0.
    QCOMPARE(box.rows(QStringLiteral("ECX_NPLNHAP"), QStringLiteral("MA_NPL, TON"),
                      QStringLiteral("MA_NPL <> 'M3'")),
             QStringLiteral("M1|0\nM2|5\nM4|0"));
}

void EngineExportProcessingTest::needsSumAProductsLinesAtItsLargestNorm()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    // Two norm lines of P and M1: the largest use and the largest loss count, each once.
    box.normWithLoss(code("P"), code("M1"), 2, 25);
    box.normWithLoss(code("P"), code("M1"), 3, 10);
    box.normWithLoss(code("P"), code("M2"), 1, {});
    const qint32 batch = box.batch(1);
    const qint32 e201 = box.declaration({.import = false,
                                         .number = 201,
                                         .registered = QDate(2024, 5, 2),
                                         .goods = QDate(2024, 5, 3),
                                         .carries = code("S")});
    box.taxedLine(e201, code("P"), 10);
    box.taxedLine(e201, code("P"), 5);
    box.bk02(batch, e201);

    QCOMPARE(ECX_Chay_TL(batch), QString());
    QCOMPARE(box.rows(QStringLiteral("ECX_NPLXUAT"),
                      QStringLiteral("SOTK, MA_SP, MA_NPL, LUONG, DM_CHUNG, LUONG_NPL")),
             QStringLiteral("201|P|M1|15|3.75|56.25\n201|P|M2|15|1|15"));
}

void EngineExportProcessingTest::deletionRestoresTheRunningTables()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const TwoBatches data(box);
    // Another enterprise's rows are never this run's to clean or move.
    box.exec(QStringLiteral(
        "INSERT INTO ECX_NPLNHAP (MA_DV, MA_HQ, MA_NPL, TON) VALUES ('OTHER', 'C34C', 'M1', 9)"));
    box.exec(
        QStringLiteral("INSERT INTO ECX_NPLXUAT (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_SP, MA_NPL, LUONG) "
                       "VALUES ('OTHER', 'C34C', 201, 'XSX01', 2024, 'P', 'M1', 3)"));
    const QString empty = everything(box);

    QCOMPARE(ECX_Chay_TL(data.first), QString());
    const QString afterFirst = everything(box);
    QCOMPARE(ECX_Chay_TL(data.second), QString());
    const QString secondBalance = balance(box, 2);
    QCOMPARE(secondBalance, QStringLiteral("M1|75|10|30|75|0|10\nM2|35|0|30|30|0|5"));

    QCOMPARE(ECX_XoaChay_TL(data.second), QString());
    QCOMPARE(everything(box), afterFirst);
    // Run again on unchanged data: the same balance.
    QCOMPARE(ECX_Chay_TL(data.second), QString());
    QCOMPARE(balance(box, 2), secondBalance);

    QCOMPARE(ECX_XoaChay_TL(data.second), QString());
    QCOMPARE(ECX_XoaChay_TL(data.first), QString());
    QCOMPARE(everything(box), empty);
}

void EngineExportProcessingTest::inputsThatDoNotCount_data()
{
    // What each row adds to batch 1 of TwoBatches, which must leave its balance as it is.
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("extra");
    const QStringList extras
        = {QStringLiteral("import of a former version"), QStringLiteral("export carrying no products"),
           QStringLiteral("product without norm"),       QStringLiteral("re-export of a former version"),
           QStringLiteral("another batch's schedules"),  QStringLiteral("norm line given twice"),
           QStringLiteral("export given twice in BK02")};
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const QString &extra : extras) {
            QTest::newRow(qPrintable(extra + QLatin1Char('/') + name)) << kind << extra;
        }
    }
}

void EngineExportProcessingTest::inputsThatDoNotCount()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, extra);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const TwoBatches data(box);
    const auto formerVersion = [&box](qint32 declaration) {
        box.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'TT' WHERE _DToKhaiMDID = ?"),
                 {declaration});
    };
    if (extra == QLatin1String("import of a former version")) {
        const qint32 i = box.importDeclaration(104);
        box.adjustedLine(i, code("M1"), 1000);
        formerVersion(i);
        box.bk01(data.first, i);
    } else if (extra == QLatin1String("export carrying no products")) {
        const qint32 e = box.exportDeclaration(203);
        box.taxedLine(e, code("P"), 1000);
        box.bk02(data.first, e);
    } else if (extra == QLatin1String("product without norm")) {
        const qint32 e = box.declaration({.import = false, .number = 204, .carries = code("S")});
        box.taxedLine(e, code("NO_NORM"), 1000);
        box.bk02(data.first, e);
    } else if (extra == QLatin1String("re-export of a former version")) {
        const qint32 r = box.declaration({.import = false, .number = 302});
        formerVersion(r);
        box.bk05(data.first, r, code("M1"), 1000);
    } else if (extra == QLatin1String("norm line given twice")) {
        box.normWithLoss(code("P"), code("M1"), 2, 25);
    } else if (extra == QLatin1String("export given twice in BK02")) {
        box.bk02(data.first, data.e201);
    } else {
        const qint32 third = box.batch(3);
        const qint32 i = box.importDeclaration(105);
        box.adjustedLine(i, code("M1"), 1000);
        box.bk01(third, i);
        box.bk05(third, i, code("M2"), 1000);
    }
    QCOMPARE(ECX_Chay_TL(data.first), QString());
    QCOMPARE(balance(box, 1), kFirstBalance);
}

void EngineExportProcessingTest::balanceAddsRowsInTheOrderTheyWereWritten()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1);
    box.exec(QStringLiteral("INSERT INTO ECX_NPLNHAP (MA_DV, MA_HQ, MA_NPL, TON) VALUES (?, ?, 'M1', 5)"),
             {code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice)});
    // Added in this order, each 1 is lost against 1e16 and the sum is 0; in another order it is 2.
    const QList<double> quantities = {1e16, 1, 1, -1e16};
    const QString dossier = QStringLiteral("1, '%1', '%2', 'M1', ")
                                .arg(code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice));
    for (const double q : quantities) {
        box.exec(QStringLiteral("INSERT INTO ECX_NPLNHAP_TL (LAN_TL, MA_DV, MA_HQ, MA_NPL, LUONG) VALUES (")
                     + dossier + QStringLiteral("?)"),
                 {q});
        box.exec(QStringLiteral("INSERT INTO ECX_NPLXUAT_TL (LAN_TL, MA_DV, MA_HQ, MA_NPL, LUONG, LUONG_NPL) "
                                "VALUES (")
                     + dossier + QStringLiteral("?, ?)"),
                 {q, q});
        box.exec(QStringLiteral("INSERT INTO ECX_NPLTX_TL (LAN_TL, MA_DV, MA_HQ, MA_NPL, LUONG_TX) VALUES (")
                     + dossier + QStringLiteral("?)"),
                 {q});
    }
    // A server keeps an updated row's new version after the others, and with its key changed and
    // changed back, its index entry too: read by either, the first row comes last.
    for (const char *table : {"ECX_NPLNHAP_TL", "ECX_NPLXUAT_TL", "ECX_NPLTX_TL"}) {
        box.exec(QStringLiteral("UPDATE %1 SET LAN_TL = 0 WHERE %1ID = (SELECT MIN(%1ID) FROM %1)")
                     .arg(QLatin1String(table)));
        box.exec(QStringLiteral("UPDATE %1 SET LAN_TL = 1 WHERE LAN_TL = 0").arg(QLatin1String(table)));
    }

    QCOMPARE(ECX_ThucHien_NPLSD_TL(batch), QString());
    QCOMPARE(balance(box, 1), QStringLiteral("M1|5|0|0|0|0|5"));
}

void EngineExportProcessingTest::missingBatchIsAnsweredNotShown()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // any window would fail the test
    // An empty batch of an enterprise with no stock: nothing to balance, nothing moved.
    const qint32 empty = box.batch(1);
    QCOMPARE(ECX_Chay_TL(empty), QString());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ECX_NPLSD_TL")).toInt(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ECX_NPLNHAP")).toInt(), 0);

    const QString run = ECX_Chay_TL(empty + 100);
    QVERIFY2(run.startsWith(QStringLiteral("Module:ThanhLyECX\\Sub:ECX_ReSetChay_TL()\\")), qPrintable(run));
    QCOMPARE(run.mid(run.indexOf(QLatin1String(")\\")) + 2), QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
    QVERIFY(
        ECX_XoaChay_TL(empty + 100).startsWith(QStringLiteral("Module:ThanhLyECX\\Sub:ECX_XoaChay_TL()\\")));
}

PARV_TEST(EngineExportProcessingTest)
#include "tst_engineecx.moc"
