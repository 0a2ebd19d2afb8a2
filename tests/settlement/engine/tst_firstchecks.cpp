#include "../tst_settlementfixture.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/ConnectionPro.h"
#include "database/procedures/Procedures.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "settlement/engine/FirstEngineChecks.h"

#include <QObject>
#include <QTest>

namespace {

// The chain's checks in calling order: before the initialisation, then after it.
const QStringList kBefore{
    QStringLiteral("TL_KiemTra_DKCAN"),         QStringLiteral("TL_KiemTra_CHUNGTU"),
    QStringLiteral("TL_KiemTra_DSTKN"),         QStringLiteral("TL_KiemTra_DSTKX"),
    QStringLiteral("TL_KiemTra_KhaiDSTKNX"),    QStringLiteral("TL_KiemTra_KhaiDSTKTX"),
    QStringLiteral("TL_KiemTra_KhaiDSTKNKD"),   QStringLiteral("TL_KiemTra_DSNPL"),
    QStringLiteral("TL_KiemTra_DSSP"),          QStringLiteral("TL_KiemTra_NPLNKD_LOGIC"),
    QStringLiteral("TL_KiemTra_NPLNKD_NGAYXN"), QStringLiteral("TL_KiemTra_NPLTX_NGAYXN"),
    QStringLiteral("TL_KiemTra_NPLXGC_NGAYXN"), QStringLiteral("TL_KiemTra_NPLXH_NGAYHN")};
const QStringList kAfter{QStringLiteral("TL_KiemTra_NPLNKD"),     QStringLiteral("TL_KiemTra_NPLCTL"),
                         QStringLiteral("TL_KiemTra_NPLXH"),      QStringLiteral("TL_KiemTra_NPLTX"),
                         QStringLiteral("TL_KiemTra_NPLTX_TKTX"), QStringLiteral("TL_KiemTra_NPLNT"),
                         QStringLiteral("TL_KiemTra_NPLXGC"),     QStringLiteral("TL_KiemTra_NPLTH")};

// A check as the dossier controller calls it: a stored-procedure command in the run's transaction.
QString call(const QString &procedure, const QVariant &enterprise, const QVariant &office, int number)
{
    const std::unique_ptr<Command> command = CreateCommand(procedure, true);
    command->setValue(QStringLiteral("@MADV"), enterprise);
    command->setValue(QStringLiteral("@MAHQ"), office);
    command->setValue(QStringLiteral("@LANTL"), number);
    command->execute();
    return command->value(QStringLiteral("@ERRORSTRING")).toString();
}

QString call(const QString &procedure, int number = 1)
{
    return call(procedure, QString::fromLatin1(SettlementSandbox::kEnterprise),
                QString::fromLatin1(SettlementSandbox::kOffice), number);
}

// Every check in order, stopping at the first refusal: "procedure: message", empty when all pass.
QString chain(const QStringList &procedures, const QVariant &enterprise, const QVariant &office)
{
    for (const QString &procedure : procedures) {
        const QString message = call(procedure, enterprise, office, 1);
        if (!message.isEmpty()) {
            return procedure + QStringLiteral(": ") + message;
        }
    }
    return {};
}

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

/// Dossier 1 of kEnterprise at kOffice (start 31/12/2024) that every check passes, with its stock:
/// import 101 (NSX01: M1 100, M2 50) and business import 102 (NKD01: M1 40) in BK01; product export
/// 201 (XSX01: P 10), re-export 202 (XSX05: M2 5) and processing export 203 (XGC01: M1 3) in BK02.
/// Of import 101: BK03 holds back M1 10, BK04 destroys M1 5 (1/4/2024), BK05 re-exports M2 5 on 202,
/// BK07 pays tax on M2 4 (BK09 paid 10/5/2024), BK08 sends M1 3 on 203; BK06 uses M1 8 of 102
/// for P on 201. Catalogues and schedules are declared.
qint32 soundDossier(SettlementSandbox &box)
{
    const qint32 key = box.batch(1);
    box.startDate(key, QDate(2024, 12, 31));
    box.material(code("M1"), QStringLiteral("V¶i"));
    box.material(code("M2"), QStringLiteral("ChØ"));
    box.product(code("P"), QStringLiteral("¸o"), code("CHIEC"));
    declaredCatalogues(box);
    box.normWithLoss(code("P"), code("M1"), 1, 0);
    box.normWithLoss(code("P"), code("M2"), 0.5, 0);

    const auto declare
        = [&](bool import, int number, const char *type, const QDate &day, const char *carries) {
              return box.declaration({.import = import,
                                      .number = number,
                                      .type = code(type),
                                      .registered = day,
                                      .goods = day.addDays(1),
                                      .carries = code(carries)});
          };
    const qint32 imported = declare(true, 101, "NSX01", QDate(2024, 3, 1), "");
    const qint32 business = declare(true, 102, "NKD01", QDate(2024, 3, 5), "");
    const qint32 exported = declare(false, 201, "XSX01", QDate(2024, 6, 1), "S");
    const qint32 reExported = declare(false, 202, "XSX05", QDate(2024, 5, 1), "N");
    const qint32 processed = declare(false, 203, "XGC01", QDate(2024, 7, 1), "N");
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET SO_HDTM = 'INV' || SOTK WHERE _XorN = 'X'"));
    box.taxedLine(imported, code("M1"), 100);
    box.taxedLine(imported, code("M2"), 50);
    box.taxedLine(business, code("M1"), 40);
    box.taxedLine(exported, code("P"), 10);
    box.taxedLine(reExported, code("M2"), 5);
    box.taxedLine(processed, code("M1"), 3);
    box.bk01(key, imported);
    box.bk01(key, business);
    for (const qint32 d : {exported, reExported, processed}) {
        box.bk02(key, d);
    }

    box.scheduleRow("DNPLCHUATL", "LUONG", key, imported, code("M1"), 10.0);
    box.scheduleRow("DNPLXHMAN", "LUONG_HUY", key, imported, code("M1"), 5.0);
    box.exec(QStringLiteral("UPDATE DNPLXHMAN SET NGAY_HUY = ?"), {QDate(2024, 4, 1)});
    box.reExportRow(key, imported, code("M2"), reExported, 5);
    bk06Row(box, key, business, code("M1"), exported, code("P"), 8);
    box.scheduleRow("DNPLNTMAN", "LUONG_NT", key, imported, code("M2"), 4.0);
    bk08Row(box, key, imported, code("M1"), processed, 3);
    bk09Row(box, key, imported, code("M2"), 100, QDate(2024, 5, 10));
    scheduleStates(box, key, 1);
    firstEngineOpeningStock(box, key);
    return key;
}

} // namespace

/// The check procedures of the first engine's chain: each refuses what its name says with a
/// message naming the declaration and raw material, and lets a sound dossier through.
class FirstEngineChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void soundDossierPassesEveryCheck_data() { TestDatabase::addKindRows(); }
    void soundDossierPassesEveryCheck();
    void eachCheckRefusesItsFault_data();
    void eachCheckRefusesItsFault();
    void checksStayWithinTheirEnterpriseAndOffice_data() { TestDatabase::addKindRows(); }
    void checksStayWithinTheirEnterpriseAndOffice();
    void sampleYearPassesEveryCheck_data() { TestDatabase::addKindRows(); }
    void sampleYearPassesEveryCheck();
};

void FirstEngineChecksTest::initTestCase()
{
    // Other classes of this program give the chain fake bodies and take them back; naming the
    // installer also links its object file, which nothing else in this program names.
    Procedures::registerAll();
    FirstEngineChecks::installBodies();
}

void FirstEngineChecksTest::soundDossierPassesEveryCheck()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    soundDossier(box);
    box.batch(0, 401); // the dossier before, run and closed
    Transaction run(db.connection());
    QVERIFY(run.isActive());
    const QString enterprise = code(SettlementSandbox::kEnterprise);
    const QString office = code(SettlementSandbox::kOffice);
    QCOMPARE(chain(kBefore + kAfter, enterprise, office), QString());
}

void FirstEngineChecksTest::eachCheckRefusesItsFault_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("change"); // statements on the sound dossier, separated by ";"
    QTest::addColumn<QString>("expected");

    // Import 101's BK rows and the exports are found by number; every statement is the fixture's own.
    const struct
    {
        const char *name;
        const char *procedure;
        const char *change;
        QString expected;
    } rows[] = {
        {"no dossier", "TL_KiemTra_NPLTH", "DELETE FROM DLANTHANHLY",
         QStringLiteral("Kh«ng t×m thÊy lÇn thanh lý 1")},
        {"dossier closed", "TL_KiemTra_DKCAN", "UPDATE DLANTHANHLY SET TRANG_THAI = 401",
         QStringLiteral("LÇn thanh lý 1 ®· ®ãng")},
        {"dossier run", "TL_KiemTra_DKCAN", "UPDATE DLANTHANHLY SET TRANG_THAI = 1",
         QStringLiteral("LÇn thanh lý 1 ®· ch¹y")},
        {"dossier run by version 2", "TL_KiemTra_DKCAN", "UPDATE DLANTHANHLY SET TRANG_THAI_V2 = 1",
         QStringLiteral("LÇn thanh lý 1 ®· ch¹y")},
        {"previous dossier not run", "TL_KiemTra_DKCAN",
         "INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) SELECT MA_DV, MA_HQ, 0, 0 FROM "
         "DLANTHANHLY",
         QStringLiteral("LÇn thanh lý tr\u00adíc (0) ch\u00ada ch¹y")},
        {"no start date", "TL_KiemTra_DKCAN", "UPDATE DLANTHANHLY SET NGAY_BD_TL = NULL",
         QStringLiteral("ch\u00ada cã ngµy b¾t ®Çu thanh lý")},
        {"empty BK01", "TL_KiemTra_DKCAN", "DELETE FROM DDSTKNFIFO",
         QStringLiteral("ch\u00ada cã tê khai nhËp khÈu trong b¶ng kª BK01")},
        {"empty BK02", "TL_KiemTra_DKCAN", "DELETE FROM DDSTKXFIFO",
         QStringLiteral("ch\u00ada cã tê khai xuÊt khÈu trong b¶ng kª BK02")},
        {"export without invoice", "TL_KiemTra_CHUNGTU",
         "UPDATE DTOKHAIMD SET SO_HDTM = ' ' WHERE SOTK = 202",
         QStringLiteral("Tê khai xuÊt 202/XSX05/2024 ch\u00ada cã chøng tõ thanh to¸n")},
        {"tax paid without date", "TL_KiemTra_CHUNGTU", "UPDATE DCHITIETNT SET NGAY_NT = NULL",
         QStringLiteral(
             "B¶ng kª BK09: nguyªn phô liÖu M2 cña tê khai nhËp 101/NSX01/2024 ch\u00ada cã ngµy nép "
             "thuÕ")},
        {"BK01 declaration missing", "TL_KiemTra_DSTKN", "DELETE FROM DTOKHAIMD WHERE SOTK = 102",
         QStringLiteral("Tê khai nhËp 102/NKD01/2024 (b¶ng kª BK01) kh«ng cã trong danh s¸ch tê khai")},
        {"BK01 declaration an export", "TL_KiemTra_DSTKN",
         "UPDATE DTOKHAIMD SET _XorN = 'X' WHERE SOTK = 101",
         QStringLiteral("101/NSX01/2024 (b¶ng kª BK01) kh«ng ph¶i tê khai nhËp khÈu")},
        {"BK01 declaration not imported", "TL_KiemTra_DSTKN",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = NULL WHERE SOTK = 101",
         QStringLiteral("101/NSX01/2024 (b¶ng kª BK01) ch\u00ada cã ngµy thùc nhËp")},
        {"BK01 declaration imported after the start", "TL_KiemTra_DSTKN",
         "UPDATE DLANTHANHLY SET NGAY_BD_TL = '2024-03-04 00:00:00'",
         QStringLiteral("Tê khai nhËp 102/NKD01/2024 (b¶ng kª BK01) cã ngµy thùc nhËp sau ngµy b¾t "
                        "®Çu thanh lý")},
        {"BK02 declaration an import", "TL_KiemTra_DSTKX",
         "UPDATE DTOKHAIMD SET _XorN = 'N' WHERE SOTK = 203",
         QStringLiteral("Tê khai xuÊt 203/XGC01/2024 (b¶ng kª BK02) kh«ng ph¶i tê khai xuÊt khÈu")},
        {"BK02 declaration exported after the start", "TL_KiemTra_DSTKX",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = '2025-01-02 00:00:00' WHERE SOTK = 201",
         QStringLiteral("Tê khai xuÊt 201/XSX01/2024 (b¶ng kª BK02) cã ngµy thùc xuÊt sau")},
        {"BK02 not declared", "TL_KiemTra_KhaiDSTKNX", "UPDATE KBTL SET TrangThai = 0 WHERE MaBK = 'BK02'",
         QStringLiteral("B¶ng kª BK02 (danh s¸ch tê khai xuÊt khÈu) cña lÇn thanh lý 1 ch\u00ada khai b¸o")},
        {"BK01 list missing", "TL_KiemTra_KhaiDSTKNX", "DELETE FROM KBTL",
         QStringLiteral("B¶ng kª BK01 (danh s¸ch tê khai nhËp khÈu)")},
        {"BK05 not declared", "TL_KiemTra_KhaiDSTKTX", "UPDATE KBTL SET TrangThai = 0 WHERE MaBK = 'BK05'",
         QStringLiteral("B¶ng kª BK05 (nguyªn phô liÖu t¸i xuÊt) cña lÇn thanh lý 1 ch\u00ada khai b¸o")},
        {"BK06 not declared", "TL_KiemTra_KhaiDSTKNKD", "UPDATE KBTL SET TrangThai = 0 WHERE MaBK = 'BK06'",
         QStringLiteral("B¶ng kª BK06")},
        {"raw material not declared", "TL_KiemTra_DSNPL", "UPDATE SNPL SET TrangThai = 0 WHERE MA_NPL = 'M2'",
         QStringLiteral("Nguyªn phô liÖu M2 cña tê khai nhËp 101/NSX01/2024 ch\u00ada cã trong danh môc "
                        "nguyªn phô liÖu ®· khai b¸o")},
        {"raw-material list not declared", "TL_KiemTra_DSNPL", "UPDATE KBNPL SET TrangThai = 0",
         QStringLiteral("Nguyªn phô liÖu M1 cña tê khai nhËp 101/NSX01/2024")},
        {"raw material at another office only", "TL_KiemTra_DSNPL",
         "UPDATE SNPL SET MA_HQ = 'C01' WHERE MA_NPL = 'M1'",
         QStringLiteral("Nguyªn phô liÖu M1 cña tê khai nhËp 101/NSX01/2024")},
        {"product not declared", "TL_KiemTra_DSSP", "UPDATE KBSP SET TrangThai = 0",
         QStringLiteral("S¶n phÈm P cña tê khai xuÊt 201/XSX01/2024 ch\u00ada cã trong danh môc s¶n phÈm")},
        {"BK06 import not a business import", "TL_KiemTra_NPLNKD_LOGIC",
         "UPDATE DNPLSDMAN SET MA_LH = 'NSX01', SOTK = 101",
         QStringLiteral("B¶ng kª BK06: tê khai nhËp 101/NSX01/2024 cña nguyªn phô liÖu M1 kh«ng ph¶i tê khai "
                        "nhËp kinh doanh")},
        {"BK06 import missing", "TL_KiemTra_NPLNKD_LOGIC", "UPDATE DNPLSDMAN SET SOTK = 999",
         QStringLiteral("tê khai nhËp 999/NKD01/2024 cña nguyªn phô liÖu M1 kh«ng cã trong danh s¸ch")},
        {"BK06 raw material not on the import", "TL_KiemTra_NPLNKD_LOGIC",
         "UPDATE DNPLSDMAN SET MA_NPL = 'M2'",
         QStringLiteral("B¶ng kª BK06: nguyªn phô liÖu M2 kh«ng cã trªn tê khai nhËp 102/NKD01/2024")},
        {"BK06 export not in BK02", "TL_KiemTra_NPLNKD_LOGIC", "DELETE FROM DDSTKXFIFO WHERE SOTKX = 201",
         QStringLiteral("tê khai xuÊt 201/XSX01/2024 (nguyªn phô liÖu M1, tê khai nhËp 102/NKD01/2024) kh«ng "
                        "cã trong b¶ng kª BK02")},
        {"BK06 product not exported", "TL_KiemTra_NPLNKD_LOGIC",
         "INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL) SELECT MA_DV, MA_HQ, 'Q', MA_NPL FROM DDINHMUC;"
         "UPDATE DNPLSDMAN SET MA_SP = 'Q'",
         QStringLiteral("s¶n phÈm Q kh«ng xuÊt trªn tê khai xuÊt 201/XSX01/2024")},
        {"BK06 raw material not in the norm", "TL_KiemTra_NPLNKD_LOGIC",
         "DELETE FROM DDINHMUC WHERE MA_NPL = 'M1'",
         QStringLiteral("nguyªn phô liÖu M1 cña tê khai nhËp 102/NKD01/2024 kh«ng cã trong ®Þnh møc cña s¶n "
                        "phÈm P")},
        {"BK06 without quantity", "TL_KiemTra_NPLNKD_LOGIC", "UPDATE DNPLSDMAN SET LUONG_SD = NULL",
         QStringLiteral("ch\u00ada cã sè l\u00adîng sö dông")},
        {"BK06 export before the import", "TL_KiemTra_NPLNKD_NGAYXN",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = '2024-03-01 00:00:00' WHERE SOTK = 201",
         QStringLiteral("B¶ng kª BK06: tê khai xuÊt 201/XSX01/2024 (nguyªn phô liÖu M1 cña tê khai nhËp "
                        "102/NKD01/2024) cã ngµy thùc xuÊt tr\u00adíc ngµy thùc nhËp")},
        {"BK06 export not yet out", "TL_KiemTra_NPLNKD_NGAYXN",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = NULL WHERE SOTK = 201",
         QStringLiteral("ch\u00ada cã ngµy thùc xuÊt")},
        {"BK05 re-export after the start", "TL_KiemTra_NPLTX_NGAYXN",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = '2025-01-03 00:00:00' WHERE SOTK = 202",
         QStringLiteral("B¶ng kª BK05: tê khai t¸i xuÊt 202/XSX05/2024 (nguyªn phô liÖu M2 cña tê khai nhËp "
                        "101/NSX01/2024) cã ngµy thùc xuÊt sau ngµy b¾t ®Çu thanh lý")},
        {"BK05 re-export before the import", "TL_KiemTra_NPLTX_NGAYXN",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = '2024-02-01 00:00:00' WHERE SOTK = 202",
         QStringLiteral("cã ngµy thùc xuÊt tr\u00adíc ngµy thùc nhËp")},
        {"BK08 export before the import", "TL_KiemTra_NPLXGC_NGAYXN",
         "UPDATE DTOKHAIMD SET NGAY_THN_THX = '2024-03-01 00:00:00' WHERE SOTK = 203",
         QStringLiteral("B¶ng kª BK08: tê khai xuÊt gia c«ng 203/XGC01/2024 (nguyªn phô liÖu M1 cña tê khai "
                        "nhËp 101/NSX01/2024) cã ngµy thùc xuÊt tr\u00adíc")},
        {"BK04 without date", "TL_KiemTra_NPLXH_NGAYHN", "UPDATE DNPLXHMAN SET NGAY_HUY = NULL",
         QStringLiteral("B¶ng kª BK04: nguyªn phô liÖu M1 cña tê khai nhËp 101/NSX01/2024 ch\u00ada cã ngµy "
                        "huû")},
        {"BK04 destroyed before the import", "TL_KiemTra_NPLXH_NGAYHN",
         "UPDATE DNPLXHMAN SET NGAY_HUY = '2024-03-01 00:00:00'",
         QStringLiteral("cã ngµy huû tr\u00adíc ngµy thùc nhËp")},
        {"BK04 destroyed after the start", "TL_KiemTra_NPLXH_NGAYHN",
         "UPDATE DNPLXHMAN SET NGAY_HUY = '2025-01-01 00:00:00'",
         QStringLiteral("cã ngµy huû sau ngµy b¾t ®Çu thanh lý")},
        {"BK06 over the stock", "TL_KiemTra_NPLNKD", "UPDATE DNPLSDMAN SET LUONG_SD = 40.5",
         QStringLiteral("Sè l\u00adîng sö dông (b¶ng kª BK06) cña nguyªn phô liÖu M1 trªn tê khai nhËp "
                        "102/NKD01/2024 lín h¬n sè cßn tån (L\u00adîng: 40.5, Tån: 40)")},
        {"BK03 two rows over the stock", "TL_KiemTra_NPLCTL",
         "INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, LUONG) "
         "SELECT _DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, 'm1', 90.5 FROM DNPLCHUATL",
         // codes differing in case are one raw material; which spelling is named is the collation's
         QStringLiteral("trªn tê khai nhËp 101/NSX01/2024 lín h¬n sè cßn tån (L\u00adîng: 100.5, Tån: 100)")},
        {"BK04 negative quantity", "TL_KiemTra_NPLXH", "UPDATE DNPLXHMAN SET LUONG_HUY = -1",
         QStringLiteral(
             "B¶ng kª BK04: nguyªn phô liÖu M1 trªn tê khai nhËp 101/NSX01/2024 cã dßng kh«ng cã sè "
             "l\u00adîng hoÆc sè l\u00adîng ©m")},
        {"BK04 over the stock", "TL_KiemTra_NPLXH", "UPDATE DNPLXHMAN SET LUONG_HUY = 101",
         QStringLiteral("Sè l\u00adîng huû (b¶ng kª BK04)")},
        {"BK05 material not in stock", "TL_KiemTra_NPLTX", "UPDATE DNPLTXMAN SET MA_NPL = 'M3'",
         QStringLiteral("Sè l\u00adîng t¸i xuÊt (b¶ng kª BK05) cña nguyªn phô liÖu M3 trªn tê khai nhËp "
                        "101/NSX01/2024 lín h¬n sè cßn tån (L\u00adîng: 5, Tån: 0)")},
        {"BK05 re-export missing", "TL_KiemTra_NPLTX_TKTX", "UPDATE DNPLTXMAN SET SOTKTX = 998",
         QStringLiteral("B¶ng kª BK05: tê khai t¸i xuÊt 998/XSX05/2024 (nguyªn phô liÖu M2 cña tê khai nhËp "
                        "101/NSX01/2024) kh«ng cã trong danh s¸ch tê khai")},
        {"BK05 re-export an import", "TL_KiemTra_NPLTX_TKTX",
         "UPDATE DTOKHAIMD SET _XorN = 'N' WHERE SOTK = 202",
         QStringLiteral(
             "tê khai t¸i xuÊt 202/XSX05/2024 (nguyªn phô liÖu M2 cña tê khai nhËp 101/NSX01/2024) "
             "kh«ng ph¶i tê khai xuÊt khÈu")},
        {"BK07 over the stock", "TL_KiemTra_NPLNT", "UPDATE DNPLNTMAN SET LUONG_NT = 50.01",
         QStringLiteral("Sè l\u00adîng nép thuÕ (b¶ng kª BK07) cña nguyªn phô liÖu M2")},
        {"BK08 over the stock", "TL_KiemTra_NPLXGC", "UPDATE DNPLXGC SET LUONG_XGC = 100.001",
         QStringLiteral("Sè l\u00adîng xuÊt gia c«ng (b¶ng kª BK08) cña nguyªn phô liÖu M1")},
        {"stock apart from its lines", "TL_KiemTra_NPLTH",
         "UPDATE DNPLNHAP_TL SET TON = 99 WHERE MA_NPL = 'M1' AND SOTK = 101",
         QStringLiteral("Tån cña nguyªn phô liÖu M1 trªn tê khai nhËp 101/NSX01/2024 kh«ng khíp víi tæng tån "
                        "c¸c dßng hµng (Tån: 99, Tæng c¸c dßng hµng: 100)")},
        {"goods line without a total", "TL_KiemTra_NPLTH", "DELETE FROM DNPLNHAP_TL WHERE SOTK = 102",
         QStringLiteral("Tån cña nguyªn phô liÖu M1 trªn tê khai nhËp 102/NKD01/2024 kh«ng khíp")},
        {"negative stock", "TL_KiemTra_NPLTH",
         "UPDATE DNPLNHAP_TL SET TON = -1 WHERE SOTK = 102;"
         "UPDATE DNPLNHAP_TL_CT SET TON = -1 WHERE SOTK = 102",
         QStringLiteral("Tån cña nguyªn phô liÖu M1 trªn tê khai nhËp 102/NKD01/2024 bÞ ©m")},
        {"schedules together over the stock", "TL_KiemTra_NPLTH",
         "UPDATE DNPLCHUATL SET LUONG = 50; UPDATE DNPLXHMAN SET LUONG_HUY = 48",
         QStringLiteral("Tæng sè l\u00adîng (b¶ng kª BK03-BK08) cña nguyªn phô liÖu M1 trªn tê khai nhËp "
                        "101/NSX01/2024 lín h¬n sè cßn tån (L\u00adîng: 101, Tån: 100)")},
    };
    for (const auto &[name, kindName] : TestDatabase::kinds()) {
        for (const auto &r : rows) {
            QTest::newRow((name + QStringLiteral(": ") + code(r.name)).toLatin1())
                << kindName << code(r.procedure) << code(r.change) << r.expected;
        }
    }
}

void FirstEngineChecksTest::eachCheckRefusesItsFault()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, procedure);
    QFETCH(QString, change);
    QFETCH(QString, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    soundDossier(box);
    for (const QString &statement : change.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QVERIFY(box.exec(statement.trimmed()));
    }
    Transaction run(db.connection());
    QVERIFY(run.isActive());
    const QString message = call(procedure);
    QVERIFY2(message.contains(expected), qPrintable(message));
}

void FirstEngineChecksTest::checksStayWithinTheirEnterpriseAndOffice()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    soundDossier(box);
    // The same dossier number of another enterprise and at another office of this one, both unsound.
    const QString other = code("0200200200");
    for (const auto &[enterprise, office] : {std::pair{other, code(SettlementSandbox::kOffice)},
                                             std::pair{code(SettlementSandbox::kEnterprise), code("C01")}}) {
        box.exec(
            QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 1, 0)"),
            {enterprise, office});
        const qint32 key = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
        box.exec(QStringLiteral(
                     "INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ) "
                     "VALUES (?, 1, ?, 777, 'NSX01', 2024, ?)"),
                 {key, enterprise, office});
        box.exec(QStringLiteral(
                     "INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                     "MA_NPL, LUONG) VALUES (?, 1, ?, 101, 'NSX01', 2024, ?, 'M1', 1000)"),
                 {key, enterprise, office});
        box.exec(
            QStringLiteral("INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL, TON) "
                           "VALUES (?, 1, 101, 'NSX01', ?, 2024, 'M1', 1)"),
            {enterprise, office});
    }
    Transaction run(db.connection());
    QVERIFY(run.isActive());
    QCOMPARE(chain(kBefore + kAfter, code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice)),
             QString());
    // The other dossiers are judged on their own rows.
    QVERIFY(call(QStringLiteral("TL_KiemTra_DSTKN"), other, code(SettlementSandbox::kOffice), 1)
                .contains(QStringLiteral("777/NSX01/2024")));
    QVERIFY(call(QStringLiteral("TL_KiemTra_NPLCTL"), code(SettlementSandbox::kEnterprise), code("C01"), 1)
                .contains(QStringLiteral("(L\u00adîng: 1000, Tån: 1)")));
}

void FirstEngineChecksTest::sampleYearPassesEveryCheck()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(11, true)));
    SettlementSandbox box(db);
    const qint32 dossier = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    Transaction run(db.connection());
    QVERIFY(run.isActive());
    QCOMPARE(chain(kBefore, SampleYear::enterpriseCode(), SampleYear::officeCode()), QString());
    firstEngineOpeningStock(box, dossier);
    QCOMPARE(chain(kAfter, SampleYear::enterpriseCode(), SampleYear::officeCode()), QString());
}

PARV_TEST(FirstEngineChecksTest)
#include "tst_firstchecks.moc"
