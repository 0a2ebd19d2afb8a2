#include "../tst_settlementfixture.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "settlement/engine/EngineRun.h"

#include <QObject>
#include <QTest>

namespace {

const SampleSettings kSettledYear = SmallYear::settings(11, true);

int count(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    const QVariant v = box.scalar(sql, params);
    return v.isValid() ? v.toInt() : -1;
}

double sum(SettlementSandbox &box, const QString &sql, const QVariantList &params = {})
{
    return box.scalar(sql, params).toDouble();
}

} // namespace

/// The synthetic year with its settlement dossier, run by the second engine as a clerk would:
/// carried-over stock, business imports, re-exports, destroyed, held-back and tax-paid raw
/// materials and a day gap, all taken by one run without a refusal.
class SampleYearSettlementTest : public QObject
{
    Q_OBJECT

private slots:
    void dossierRunsEndToEnd_data() { TestDatabase::addKindRows(); }
    void dossierRunsEndToEnd();
    void oneSeedGivesOneSettledYear();
};

void SampleYearSettlementTest::dossierRunsEndToEnd()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(kSettledYear));
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // a run that goes through shows nothing
    SmallYear::logOn();

    // One dossier being entered, every schedule listed and filled, the year before's stock there.
    QCOMPARE(count(box,
                   QStringLiteral("SELECT COUNT(*) FROM DLANTHANHLY WHERE MA_DV = ? AND MA_HQ = ? AND "
                                  "LAN_TL = 1 AND TRANG_THAI = 0 AND TRANG_THAI_V2 = 0"),
                   {SampleYear::enterpriseCode(), SampleYear::officeCode()}),
             1);
    const qint32 dossier = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    QCOMPARE(count(box, QStringLiteral("SELECT COUNT(*) FROM KBTL WHERE _DLanThanhLyID = ?"), {dossier}), 9);
    for (const char *table : {"DDSTKNFIFO", "DDSTKXFIFO", "DNPLCHUATL", "DNPLXHMAN", "DNPLTXMAN", "DNPLSDMAN",
                              "DNPLNTMAN", "DNPLXGC", "DCHITIETNT"}) {
        QVERIFY2(
            count(
                box,
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _DLanThanhLyID = ?").arg(QLatin1String(table)),
                {dossier})
                > 0,
            table);
    }
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE MA_LH IN ('NKD01', 'XSX05', "
                                      "'XGC01') AND SOTK IS NOT NULL"))
            >= 3);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DDINHMUC_TT WHERE SO_DM = 2")) > 0);
    const double carriedBefore
        = sum(box, QStringLiteral("SELECT SUM(TON) FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1"));
    QVERIFY(carriedBefore > 0);
    const QString before = box.engineTables();

    QCOMPARE(ThanhLyE::E_Chay_TL(dossier), QString());
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI, TRANG_THAI_V2, TL_VERSION"),
                      QStringLiteral("_DLanThanhLyID = ?"), {dossier}),
             QStringLiteral("0|1|V2"));

    // The allocation used the year before's stock first, and no import served an export sooner
    // than the day gap allows.
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD WHERE LAN_TL = 1")) > 0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM ETLNPLSD WHERE NAMDKN = ? AND LUONG_SD > 0"),
                  {SampleYear::kYear - 1})
            > 0);
    QVERIFY(sum(box, QStringLiteral("SELECT SUM(TON) FROM ENPLNHAP WHERE IS_CHUYEN_TON = 1"))
            < carriedBefore);
    const RecordsetPtr used = Recordset::open(
        box.connection(),
        QStringLiteral("SELECT NGAY_THN, NGAY_THX FROM ETLNPLSD WHERE LUONG_SD > 0 AND SOTKX IS NOT NULL"));
    QVERIFY(!used->eof());
    for (; !used->eof(); used->moveNext()) {
        QVERIFY(used->value(0).toDate().daysTo(used->value(1).toDate()) >= SampleYear::dayGap());
    }
    // Every need the run found open shows in its rows, covered or short.
    // The rows' keys are gathered once: looked up per need, a one-dossier year's index on
    // (MA_DV, MA_HQ, LAN_TL) narrows nothing and every need read all of ETLNPLSD.
    QCOMPARE(
        box.rows(QStringLiteral("ENPLXUAT_TL X LEFT JOIN (SELECT DISTINCT MA_DV, LAN_TL, MA_HQ, "
                                "UPPER(MA_NPL) AS NPL, SOTKX, MA_LHX, NAMDKX, MA_SP FROM ETLNPLSD) R "
                                "ON R.MA_DV = X.MA_DV AND R.LAN_TL = X.LAN_TL AND R.MA_HQ = X.MA_HQ "
                                "AND R.NPL = UPPER(X.MA_NPL) AND R.SOTKX = X.SOTK AND R.MA_LHX = X.MA_LH "
                                "AND R.NAMDKX = X.NAMDK AND R.MA_SP = X.MA_SP"),
                 QStringLiteral("X.MA_NPL, X.SOTK, X.MA_SP, X.TON_DAU_NPL"),
                 QStringLiteral("X._DLanThanhLyID = ? AND X.TON_DAU_NPL > 0 AND R.MA_DV IS NULL"), {dossier}),
        QString());
    // Each re-export, destruction and payment came off one stock line whole; BK03 held back all it
    // asked for.
    for (const auto &[details, schedule] :
         {std::pair{"ETLNPLTX_CT", "DNPLTXMAN"}, std::pair{"ETLNPLXH_CT", "DNPLXHMAN"},
          std::pair{"ETLNPLNT_CT", "DNPLNTMAN"}}) {
        QCOMPARE(count(box,
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _DLanThanhLyID = ?")
                           .arg(QLatin1String(details)),
                       {dossier}),
                 count(box,
                       QStringLiteral("SELECT COUNT(*) FROM %1 WHERE _DLanThanhLyID = ?")
                           .arg(QLatin1String(schedule)),
                       {dossier}));
    }
    QVERIFY(qFuzzyCompare(
        sum(box, QStringLiteral("SELECT SUM(LUONG_CTL) FROM ENPLNHAP_TL WHERE _DLanThanhLyID = ?"),
            {dossier}),
        sum(box, QStringLiteral("SELECT SUM(LUONG) FROM DNPLCHUATL WHERE _DLanThanhLyID = ?"), {dossier})));
    // Every import of the dossier has its letter; every export is settled.
    QCOMPARE(
        count(box, QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD D WHERE EXISTS (SELECT 1 FROM DDSTKNFIFO F "
                                  "WHERE F._DToKhaiMDID = D._DToKhaiMDID) "
                                  "AND COALESCE(D.THANH_LY, '') NOT IN ('L', 'H')")),
        0);
    QCOMPARE(
        count(box, QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD D WHERE EXISTS (SELECT 1 FROM DDSTKXFIFO F "
                                  "WHERE F._DToKhaiMDID = D._DToKhaiMDID) "
                                  "AND COALESCE(D.THANH_LY, '') <> 'H'")),
        0);
    QVERIFY(count(box, QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE THANH_LY = 'L'")) > 0);

    // Deleting the run gives back every table as it was.
    QCOMPARE(ThanhLyE::E_XoaChay_TL(dossier), QString());
    QCOMPARE(box.engineTables(), before);
}

void SampleYearSettlementTest::oneSeedGivesOneSettledYear()
{
    // The year written here, and the one the test cache holds, written alike by another program
    // of this build (or earlier by this one).
    std::optional<QList<SampleWriter::TableSummary>> summaries[2];
    for (int i = 0; i < 2; ++i) {
        QString error;
        if (i == 0) {
            PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
            QVERIFY2(SampleWriter::write(db.connection(), SampleYear(kSettledYear), &error),
                     qPrintable(error));
            summaries[i] = SampleWriter::summary(db.connection(), &error);
        } else {
            PARV_TEST_DATABASE(db, DatabaseKind::SQLite, SmallYear::database(kSettledYear));
            summaries[i] = SampleWriter::summary(db.connection(), &error);
        }
        QVERIFY2(summaries[i], qPrintable(error));
    }
    QCOMPARE(summaries[0]->size(), summaries[1]->size());
    for (qsizetype i = 0; i < summaries[0]->size(); ++i) {
        QCOMPARE(summaries[0]->at(i).table, summaries[1]->at(i).table);
        QCOMPARE(summaries[0]->at(i).rows, summaries[1]->at(i).rows);
        QCOMPARE(summaries[0]->at(i).checksum, summaries[1]->at(i).checksum);
    }
}

PARV_TEST(SampleYearSettlementTest)
#include "tst_sampleyear.moc"
