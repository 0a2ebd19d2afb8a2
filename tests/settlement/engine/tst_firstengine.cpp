#include "../tst_dossierhost.h"
#include "../tst_enginemessages.h"
#include "../tst_settlementfixture.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "platform/data/ProcedureRegistry.h"
#include "settlement/dossier/DossierRuns.h"
#include "settlement/engine/EngineCarryOver.h"
#include "settlement/engine/EngineCompare.h"
#include "settlement/engine/EngineRun.h"
#include "settlement/engine/EngineSummary.h"
#include "settlement/engine/FirstEngine.h"

#include <QObject>
#include <QTest>
#include <optional>

namespace {

double sum(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    return box.scalar(sql, params).toDouble();
}

int count(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    return box.scalar(sql, params).toInt();
}

// The set-up and settlement procedures of the chain, in order, as the dossier window calls them
// with every option unticked, in one transaction.
QString runSettlingSteps(SettlementSandbox &box)
{
    if (!box.connection().beginTransaction()) {
        return QStringLiteral("no transaction");
    }
    for (const QString &name : kFirstEngineChain) {
        if (name.startsWith(QLatin1String("TL_KiemTra_"))) {
            continue;
        }
        const std::unique_ptr<Command> command = CreateCommand(name, true);
        command->setValue(QStringLiteral("@MADV"), SampleYear::enterpriseCode());
        command->setValue(QStringLiteral("@MAHQ"), SampleYear::officeCode());
        command->setValue(QStringLiteral("@LANTL"), 1);
        if (name == QLatin1String("TL_CapNhat_TRANGTHAI")) {
            command->setValue(QStringLiteral("@DELTA"), 1);
        }
        command->execute();
        const QString error = command->value(QStringLiteral("@ERRORSTRING")).toString();
        if (!error.isEmpty()) {
            box.connection().rollback();
            return name + QStringLiteral(": ") + error;
        }
    }
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1 WHERE LAN_TL = 1"));
    return box.connection().commit() ? QString() : QStringLiteral("no commit");
}

// One procedure of the chain for the dossier of an enterprise and office: its @ERRORSTRING.
QString call(const QString &name, const QString &enterprise, const QString &office, int lanTL,
             std::optional<int> delta = std::nullopt)
{
    const std::unique_ptr<Command> command = CreateCommand(name, true);
    command->setValue(QStringLiteral("@MADV"), enterprise);
    command->setValue(QStringLiteral("@MAHQ"), office);
    command->setValue(QStringLiteral("@LANTL"), lanTL);
    if (delta) {
        command->setValue(QStringLiteral("@DELTA"), *delta);
    }
    command->execute();
    return command->value(QStringLiteral("@ERRORSTRING")).toString();
}

QString callDeletion(int lanTL)
{
    return call(QStringLiteral("TL_XoaThanhLy"), SampleYear::enterpriseCode(), SampleYear::officeCode(), lanTL);
}

QString fixtureStep(const QString &name, int lanTL = 1, std::optional<int> delta = std::nullopt)
{
    return call(name, QString::fromLatin1(SettlementSandbox::kEnterprise),
                QString::fromLatin1(SettlementSandbox::kOffice), lanTL, delta);
}

// Sets up and settles dossier `lanTL` of the fixture: stock, needs, allocation.
QString setUpAndAllocate(int lanTL, bool smallNorms = false)
{
    for (const char *name : {"TL_KhoiTao_NPLNHAP", "TL_KhoiTao_NPLNHAP_TL",
                             smallNorms ? "TL_KhoiTao_NPLXUAT_SONHO" : "TL_KhoiTao_NPLXUAT",
                             "TL_KhoiTao_NPLXUAT_TL", "TL_ThucHien_TLNPLSD"}) {
        const QString error = fixtureStep(QString::fromLatin1(name), lanTL);
        if (!error.isEmpty()) {
            return QString::fromLatin1(name) + QStringLiteral(": ") + error;
        }
    }
    return {};
}

// Dossier `number` with one import of M1 (100 units) taken in on `imported` and one export of P
// (norm `norm` of M1) leaving on `exported`.
qint32 dossierOverDays(SettlementSandbox &box, int number, const QDate &imported, const QDate &exported,
                       double norm = 2)
{
    const qint32 key = box.batch(number);
    box.startDate(key, QDate(2025, 12, 31));
    const qint32 import
        = box.declaration({.import = true, .number = 100 + number, .registered = imported, .goods = imported});
    box.adjustedGoods(import, QStringLiteral("M1"), QString(), 100, 2);
    const qint32 export_ = box.declaration({.import = false,
                                            .number = 200 + number,
                                            .registered = exported,
                                            .goods = exported,
                                            .carries = QStringLiteral("S")});
    box.taxedGoods(export_, QStringLiteral("P"), QString(), 10);
    box.bk01(key, import);
    box.bk02(key, export_);
    if (norm > 0) {
        box.normWithLoss(QStringLiteral("P"), QStringLiteral("M1"), norm, 0);
    }
    return key;
}

} // namespace

/// The first engine's chain on the synthetic year: it settles the dossier as the second engine
/// does, its stock can be carried over, and its deletion gives every table back.
class FirstEngineRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }
    void settlesAsTheSecondEngine_data() { TestDatabase::addKindRows(); }
    void settlesAsTheSecondEngine();
    void sampleYearOnTheFirstEngine_data() { TestDatabase::addKindRows(); }
    void sampleYearOnTheFirstEngine();
};

void FirstEngineRunTest::settlesAsTheSecondEngine()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    SmallYear::logOn();
    const qint32 dossier = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    carriedStockForFirstEngine(box);
    const QString before = firstEngineTables(box);
    // The letters are the client's to back up and restore, as the dossier window does.
    TestHost host;
    host.key = dossier;
    host.number = 1;
    DossierRuns::UpdateThanhLyTK(host, 1);

    QCOMPARE(runSettlingSteps(box), QString());

    // Allocation rows numbered in allocation order, one unbroken range per raw material, with the
    // import office; the per-declaration stock says what its lines say.
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 AND LUONG_SD > 0")) > 0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM (SELECT MA_NPL FROM DTLNPLSD WHERE LAN_TL = 1 "
                                       "GROUP BY MA_NPL HAVING MAX(STT) - MIN(STT) + 1 <> COUNT(*)) G")),
             0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 "
                                       "AND (MA_HQN IS NULL OR MA_HQN <> MA_HQ)")),
             0);
    QVERIFY(qAbs(sum(box, QStringLiteral("SELECT SUM(TON) FROM DNPLNHAP_TL WHERE LAN_TL = 1"))
                 - sum(box, QStringLiteral("SELECT SUM(TON) FROM DNPLNHAP_TL_CT WHERE LAN_TL = 1")))
            < 1e-6);
    QVERIFY(qAbs(sum(box, QStringLiteral("SELECT SUM(TON) FROM DTLNPLTH WHERE LAN_TL = 1"))
                 - sum(box, QStringLiteral("SELECT SUM(TON) FROM DNPLNHAP_TL WHERE LAN_TL = 1")))
            < 1e-6);
    // What the allocation used is split at the 275-day term, the rest counted within it.
    QVERIFY(qAbs(sum(box, QStringLiteral("SELECT SUM(LUONG_SD) FROM DTLNPLSD WHERE LAN_TL = 1"))
                 - sum(box, QStringLiteral("SELECT SUM(XUAT_TR275 + XUAT_NG275) FROM DTLNPLSD WHERE LAN_TL = 1")))
            < 1e-6);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE XUAT_NG275 > 0 AND SO_NGAY_QH <= 0")),
             0);
    // The taxes the allocation writes with its rows are the doubles the tax cascade's statement
    // gives on the stored values, and no tax owed remains empty.
    const QString cascade
        = QLatin1Char('(')
          + ThanhLyE::taxes(QStringLiteral("LUONG_SD"), {}, true).join(QStringLiteral(") + ("))
          + QLatin1Char(')');
    const QString duty = ThanhLyE::taxes(QStringLiteral("LUONG_SD"), {}, true).constFirst();
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 AND THUE_XNK > 0"))
            > 0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 AND (THUE_XNK IS NULL "
                                       "OR TONG_THUE_HKT IS NULL OR THUE_XNK <> COALESCE(")
                            + duty + QStringLiteral(", 0) OR TONG_THUE_HKT <> COALESCE(") + cascade
                            + QStringLiteral(", 0) OR THUE_PHAI_THU_NK IS NULL OR THUE_PHAI_THU IS NULL)")),
             0);
    // The usage summary, partly used lines and usage rows written apart, is numbered as one
    // numbering of all its rows numbers it.
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD_TH WHERE LAN_TL = 1 AND GHI_CHU = 'DT'"))
            > 0);
    QCOMPARE(
        count(box,
              QStringLiteral(
                  "SELECT COUNT(*) FROM DTLNPLSD_TH T INNER JOIN (SELECT W.I, ROW_NUMBER() OVER (ORDER BY "
                  "W.D NULLS LAST, W.SOTKN NULLS LAST, W.MA_LHN NULLS LAST, W.NAMDKN NULLS LAST, "
                  "W.MA_NPL NULLS LAST, W.I) AS R FROM (SELECT DTLNPLSD_THID AS I, SOTKN, MA_LHN, "
                  "NAMDKN, MA_NPL, MIN(NGAY_THN) OVER (PARTITION BY SOTKN, MA_LHN, NAMDKN) AS D "
                  "FROM DTLNPLSD_TH WHERE LAN_TL = 1) W) N ON T.DTLNPLSD_THID = N.I "
                  "WHERE T.STT IS NULL OR T.STT <> N.R")),
        0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLTX WHERE LAN_TL = 1 AND MA_HQN IS NOT NULL "
                                      "AND XUAT = LUONG_SD AND STT > 0"))
            > 0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE THANH_LY = 1")) > 0);
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD D WHERE EXISTS (SELECT 1 FROM DDSTKXFIFO F "
                                       "WHERE F._DToKhaiMDID = D._DToKhaiMDID) AND COALESCE(D.THANH_LY, '') <> 'H'")),
             0);

    // The second engine on the same dossier finds no line and no raw material otherwise.
    QCOMPARE(ThanhLyE::E_Chay_TL(dossier), QString());
    ThanhLyE::EngineMessages told;
    QVERIFY(!ThanhLyE::E_DoiChieu_TL(dossier, &told).isEmpty());
    QVERIFY(!ThanhLyE::E_DoiChieu_TL_TheoNPL(dossier, &told).isEmpty());
    QCOMPARE(toldLines(told), QStringList(2, QStringLiteral("notice: Cã 0 kh¸c nhau")));
    QCOMPARE(ThanhLyE::E_XoaChay_TL(dossier), QString());

    // Its stock per goods line is carried over to the second engine as it stands, trusted.
    box.exec(QStringLiteral("DELETE FROM ENPLNHAP"));
    QCOMPARE(ThanhLyE::E_ChuyenTon_TL(), QString());
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, TON")),
             box.rows(QStringLiteral("DNPLNHAP_TL_CT"), QStringLiteral("SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, TON"),
                      QStringLiteral("LAN_TL = 1")));

    // Deleting the run gives back every table; a second deletion is refused.
    QVERIFY(box.connection().beginTransaction());
    QCOMPARE(callDeletion(1), QString());
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0 WHERE LAN_TL = 1"));
    QVERIFY(box.connection().commit());
    DossierRuns::UpdateThanhLyTK(host, 0);
    QCOMPARE(firstEngineTables(box), before);
    QCOMPARE(callDeletion(1), QStringLiteral("LÇn thanh lý nµy ch\u00ada ch¹y, kh«ng thÓ xo¸ ch¹y l¹i"));
    QCOMPARE(callDeletion(7), QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
}

// The year made for the first engine (make-sample-data --first-engine, the demo's other
// enterprise): no version row sends its dossier to the second engine, and the stock carried over
// is where the first engine reads it, so its chain runs with no conversion first.
void FirstEngineRunTest::sampleYearOnTheFirstEngine()
{
    QFETCH(DatabaseKind, kind);
    SampleSettings year = SmallYear::settings(11, true);
    year.engine = 1;
    PARV_TEST_DATABASE(db, kind, SmallYear::database(year));
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    SmallYear::logOn();
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM SYSPARA WHERE Code = 'THANH_LY_VER'")), 0);
    const QString carried = QStringLiteral("SOTK, MA_LH, NAMDK, MA_NPL, TON");
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DNPLNHAP WHERE IS_CHUYEN_TON = 1")) > 0);
    QCOMPARE(box.rows(QStringLiteral("DNPLNHAP"), carried, QStringLiteral("IS_CHUYEN_TON = 1")),
             box.rows(QStringLiteral("ENPLNHAP"), carried, QStringLiteral("IS_CHUYEN_TON = 1")));

    TestHost host;
    host.key = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    host.number = 1;
    DossierRuns::UpdateThanhLyTK(host, 1);
    QCOMPARE(runSettlingSteps(box), QString());
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 AND LUONG_SD > 0"))
            > 0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = 1 AND NAMDKN = ?"),
                  {SampleYear::kYear - 1})
            > 0);
    QVERIFY(dialogs.shown().isEmpty());
}

/// What the first engine does otherwise than the second, on small dossiers.
class FirstEngineStepsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Procedures::registerAll();
        FirstEngine::installBodies();
    }
    void usedQuantitySplitsAtTheTerm_data();
    void usedQuantitySplitsAtTheTerm();
    void smallNormsKeepTheirNeed_data() { TestDatabase::addKindRows(); }
    void smallNormsKeepTheirNeed();
    void normMarksCountTheRuns_data() { TestDatabase::addKindRows(); }
    void normMarksCountTheRuns();
    void deletionRefusedWhileALaterDossierIsRun_data() { TestDatabase::addKindRows(); }
    void deletionRefusedWhileALaterDossierIsRun();
};

void FirstEngineStepsTest::usedQuantitySplitsAtTheTerm_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("split"); // XUAT_TR275|XUAT_NG275|SO_NGAY_QH
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s on the last day", qPrintable(name)) << kind << 275 << QStringLiteral("20|0|0");
        QTest::addRow("%s a day late", qPrintable(name)) << kind << 276 << QStringLiteral("0|20|1");
        QTest::addRow("%s a month late", qPrintable(name)) << kind << 305 << QStringLiteral("0|20|30");
    }
}

void FirstEngineStepsTest::usedQuantitySplitsAtTheTerm()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, days);
    QFETCH(QString, split);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const QDate imported(2025, 1, 10);
    dossierOverDays(box, 1, imported, imported.addDays(days));

    QCOMPARE(setUpAndAllocate(1), QString());
    QCOMPARE(box.rows(QStringLiteral("DTLNPLSD"), QStringLiteral("XUAT_TR275, XUAT_NG275, SO_NGAY_QH"),
                      QStringLiteral("LUONG_SD > 0")),
             split);
}

void FirstEngineStepsTest::smallNormsKeepTheirNeed()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    dossierOverDays(box, 1, QDate(2025, 1, 10), QDate(2025, 2, 10), 0.000000004);
    QCOMPARE(setUpAndAllocate(1), QString());
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG_NPL FROM DNPLXUAT")).toDouble(), 0.0);

    PARV_TEST_DATABASE(db2, kind, TestDatabase::Contents::Schema);
    SettlementSandbox small(db2);
    dossierOverDays(small, 1, QDate(2025, 1, 10), QDate(2025, 2, 10), 0.000000004);
    QCOMPARE(setUpAndAllocate(1, true), QString());
    QVERIFY(qAbs(small.scalar(QStringLiteral("SELECT LUONG_NPL FROM DNPLXUAT")).toDouble() - 0.00000004) < 1e-15);
}

void FirstEngineStepsTest::normMarksCountTheRuns()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.exec(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP, THANH_LY) VALUES (?, ?, 'P', 0), "
                            "(?, ?, 'Q', 0)"),
             {QString::fromLatin1(SettlementSandbox::kEnterprise), QString::fromLatin1(SettlementSandbox::kOffice),
              QString::fromLatin1(SettlementSandbox::kEnterprise), QString::fromLatin1(SettlementSandbox::kOffice)});
    dossierOverDays(box, 1, QDate(2025, 1, 10), QDate(2025, 2, 10));
    dossierOverDays(box, 2, QDate(2025, 3, 10), QDate(2025, 4, 10), 0);
    const auto marks = [&box] { return box.rows(QStringLiteral("DDINHMUC_TT"), QStringLiteral("MA_SP, THANH_LY")); };

    for (int lanTL : {1, 2}) {
        QCOMPARE(setUpAndAllocate(lanTL), QString());
        QCOMPARE(fixtureStep(QStringLiteral("TL_CapNhat_TRANGTHAI"), lanTL, 1), QString());
        box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1 WHERE LAN_TL = ?"), {lanTL});
    }
    QCOMPARE(marks(), QStringLiteral("P|2\nQ|0"));
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0 WHERE LAN_TL = 2"));
    QCOMPARE(fixtureStep(QStringLiteral("TL_XoaThanhLy"), 1), QString());
    QCOMPARE(marks(), QStringLiteral("P|1\nQ|0"));
}

void FirstEngineStepsTest::deletionRefusedWhileALaterDossierIsRun()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    dossierOverDays(box, 1, QDate(2025, 1, 10), QDate(2025, 2, 10));
    QCOMPARE(setUpAndAllocate(1), QString());
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1 WHERE LAN_TL = 1"));
    const qint32 later = box.batch(2, 1);
    const QString before = firstEngineTables(box);

    QCOMPARE(fixtureStep(QStringLiteral("TL_XoaThanhLy"), 1),
             QStringLiteral("LÇn thanh lý 2 ®· ch¹y, ph¶i xo¸ kÕt qu¶ ch¹y cña lÇn ®ã tr\u00adíc"));
    QCOMPARE(firstEngineTables(box), before);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 401 WHERE _DLanThanhLyID = ?"), {later});
    QVERIFY(!fixtureStep(QStringLiteral("TL_XoaThanhLy"), 1).isEmpty());
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0 WHERE _DLanThanhLyID = ?"), {later});
    QCOMPARE(fixtureStep(QStringLiteral("TL_XoaThanhLy"), 1), QString());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD")).toInt(), 0);
}

PARV_TEST(FirstEngineRunTest)
PARV_TEST(FirstEngineStepsTest)
#include "tst_firstengine.moc"
