#include "../tst_enginemessages.h"
#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "common/core/constants.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/settings/RegPrg.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/frmThongSoThanhLy.h"
#include "settlement/engine/EngineCarryOver.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

using namespace ThanhLyE;

namespace {

const QString kOtherOffice = QStringLiteral("C02C");
const QString kOtherEnterprise = QStringLiteral("0200200200");
const QString kFallback = QStringLiteral("ChuyÓn tån víi chÕ xuÊt sÏ ®Ó tån víi ®¬n gi¸ thÊp nhÊt");

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

QString stock(SettlementSandbox &box)
{
    return box.rows(QStringLiteral("ENPLNHAP"),
                    QStringLiteral("SOTK, MA_NPL, MA_PHU, LUONG, TON, COALESCE(IS_CHUYEN_TON, 0)"));
}

// A first-engine dossier of the enterprise at `office` with its state and correction flag.
void dossier(SettlementSandbox &box, int number, int state, const QVariant &correction = {},
             const QString &office = QString::fromLatin1(SettlementSandbox::kOffice))
{
    box.exec(
        QStringLiteral(
            "INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, _ISSUATL) VALUES (?, ?, ?, ?, ?)"),
        {code(SettlementSandbox::kEnterprise), office, number, state,
         correction.isValid() ? correction : QVariant(QMetaType::fromType<int>())});
}

// An import declaration with a rate and a version mark.
qint32 officialImport(SettlementSandbox &box, int number, const QString &version = {},
                      const QString &enterprise = {})
{
    const qint32 key = box.declaration({.import = true, .number = number, .enterprise = enterprise});
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET TYGIA_VND = 25000, PhienBan_TK = ? WHERE _DToKhaiMDID = ?"),
             {version.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(version), key});
    return key;
}

void taxedLine(SettlementSandbox &box, qint32 declaration, const QString &material, const QString &subCode,
               const QVariant &price)
{
    box.taxedGoods(declaration, material, subCode, 100);
    box.exec(QStringLiteral("UPDATE DHANGMDTH SET DGIA_TT = ? WHERE _DToKhaiMDID = ? AND MA_PHU = ?"),
             {price.isValid() ? price : QVariant(QMetaType::fromType<double>()), declaration, subCode});
}

// Rows of the second engine's tables and of the switch's other tables, for before/after checks.
QString switchTables(SettlementSandbox &box, const QString &where = {}, const QVariantList &params = {})
{
    QString all;
    for (const char *table : {"ETHUE_TL", "ETLNPLSD_TH", "ETLNPLSD", "ETLNPLTX_CT", "ETLNPLXH_CT",
                              "ENPLXUAT_TL", "ENPLXUAT", "ENPLNHAP_TL", "ENPLNHAP"}) {
        all += QLatin1String(table) + QStringLiteral(":\n")
               + box.rows(QLatin1String(table), QStringLiteral("*"), where, params) + QStringLiteral("\n");
    }
    return all;
}

QString sideTables(SettlementSandbox &box)
{
    return box.rows(QStringLiteral("SYSPARA"), QStringLiteral("Code, ORIMNumber, LICENSECODE, DNCODE"),
                    QStringLiteral("Code = 'THANH_LY_VER'"))
           + QStringLiteral("\n")
           + box.rows(
               QStringLiteral("DLANTHANHLY"),
               QStringLiteral("MA_HQ, LAN_TL, TRANG_THAI_V2, ISSUATL_V2, TRANG_THAI_BAK_V2, TL_VERSION"))
           + QStringLiteral("\n") + box.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("MA_DV, LAN_TL"));
}

// A switched enterprise: version row (carry-over dossier 3), rows in every second-engine table at
// the office and at another office, another enterprise's rows, dossiers run by version 2, print plans.
void switchedEnterprise(SettlementSandbox &box)
{
    const QString me = code(SettlementSandbox::kEnterprise);
    const QString office = code(SettlementSandbox::kOffice);
    for (const auto &[enterprise, version] : {std::pair{me, "3"}, std::pair{kOtherEnterprise, "1"}}) {
        box.exec(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE, DNCODE) VALUES "
                                "('THANH_LY_VER', 2, ?, ?)"),
                 {enterprise, code(version)});
    }
    const QList<std::pair<QString, QString>> owners{
        {me, office}, {me, kOtherOffice}, {kOtherEnterprise, office}};
    for (const auto &[enterprise, at] : owners) {
        for (const char *table : {"ETHUE_TL", "ETLNPLSD_TH", "ETLNPLSD", "ETLNPLTX_CT", "ETLNPLXH_CT",
                                  "ENPLXUAT_TL", "ENPLNHAP_TL"}) {
            box.exec(QStringLiteral("INSERT INTO %1 (MA_DV, MA_HQ, LAN_TL) VALUES (?, ?, 4)")
                         .arg(QLatin1String(table)),
                     {enterprise, at});
        }
        box.exec(QStringLiteral("INSERT INTO ENPLXUAT (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, TON_NPL) "
                                "VALUES (?, ?, 201, 'XSX01', 2024, 3)"),
                 {enterprise, at});
        // A carried-over line and one the runs made.
        for (int carried : {1, 0}) {
            box.exec(QStringLiteral("INSERT INTO ENPLNHAP (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, TON, "
                                    "IS_CHUYEN_TON) VALUES (?, ?, ?, 'NSX01', 2024, 'M1', 5, ?)"),
                     {enterprise, at, 100 + carried,
                      carried ? QVariant(1) : QVariant(QMetaType::fromType<int>())});
        }
        box.exec(
            QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI, TRANG_THAI_V2, "
                           "ISSUATL_V2, TRANG_THAI_BAK_V2, TL_VERSION) VALUES (?, ?, 4, 0, 1, 2, 1, 'V2')"),
            {enterprise, at});
    }
    box.batch(5); // not run by version 2: untouched
    for (const auto &[enterprise, number] :
         {std::pair{me, 3}, std::pair{me, 4}, std::pair{kOtherEnterprise, 4}}) {
        box.exec(QStringLiteral(
                     "INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, LAN_TL, MA_BC) VALUES (?, 'C34C', ?, 'BC01')"),
                 {enterprise, number});
    }
}

QString notHere()
{
    return QStringLiteral("MA_DV <> ? OR MA_HQ <> ?");
}

} // namespace

// The carry-over of the first engine's stock into the second engine's.
class EngineCarryOverTest : public QObject
{
    Q_OBJECT

private slots:
    void carriesGoodsLinesLatestFirst_data() { TestDatabase::addKindRows(); }
    void carriesGoodsLinesLatestFirst();
    void trustCheckFallsBack_data();
    void trustCheckFallsBack();
};

void EngineCarryOverTest::carriesGoodsLinesLatestFirst()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // a trusted carry-over says nothing
    for (int n : {2, 3, 5}) {
        dossier(box, n, 401);
    }
    dossier(box, 6, 0);                   // still entering: not the last dossier
    dossier(box, 9, 1, {}, kOtherOffice); // another office's
    const qint32 i101 = officialImport(box, 101);
    const qint32 i102 = officialImport(box, 102, code("CT"));
    const qint32 i103 = officialImport(box, 103, code("BS")); // not official: dates and rate stay
    const qint32 i104 = officialImport(box, 104);
    const qint32 foreign = officialImport(box, 105, {}, kOtherEnterprise);
    box.firstEngineGoodsLine(3, i101, code("M1"), code("1"), 100, 100, 40);
    box.firstEngineGoodsLine(5, i101, code("M1"), code("1"), 100, 40, 10);
    box.firstEngineGoodsLine(2, i102, code("M2"), code("1"), 50, 50, 20);
    box.firstEngineGoodsLine(5, i103, code("M1"), code("1"), 30, 30, 30);
    box.firstEngineGoodsLine(5, i104, code("M3"), code("2"), 99, 99, 99);
    box.firstEngineGoodsLine(5, foreign, code("M1"), code("1"), 70, 70, 1);
    box.firstEngineTotal(5, 144); // the lines hold 139: exactly 5 apart is trusted
    box.exec(
        QStringLiteral("INSERT INTO ENPLNHAP (MA_DV, MA_HQ, SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, LUONG, TON) "
                       "VALUES (?, ?, 104, 'NSX01', 2024, 'M3', '2', 99, 7)"),
        {code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice)});
    box.adjustedGoods(i101, code("M1"), code("1"), 100, 3);
    box.adjustedGoods(i101, code("M1"), code("1"), 100, 9, 1); // a later adjustment set: not read
    box.adjustedGoods(i102, code("M2"), code("1"), 50, 4);
    box.adjustedGoods(i104, code("M3"), code("2"), 99, 2);

    EngineMessages told;
    QCOMPARE(E_ChuyenTon_TL(&told), QString());
    QCOMPARE(toldLines(told), QStringList());
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(stock(box), code("101|M1|1|100|10|1\n102|M2|1|50|20|1\n103|M1|1|30|30|1\n104|M3|2|99|7|0"));
    QCOMPARE(
        box.rows(QStringLiteral("ENPLNHAP"),
                 QStringLiteral("SOTK, NGAY_DK, NGAY_THN_THX, TYGIA_VND, DGIA_TT, TS_XNK, TS_TTDB, TS_VAT, "
                                "TYLE_THUKHAC, THUE_XNK, THUE_VAT, PHU_THU, TRIGIA_THUKHAC")),
        code("101|2024-03-01T00:00:00.000|2024-03-02T00:00:00.000|25000|3|10|0|5|0|30|16.5|0|0\n"
             "102|2024-03-01T00:00:00.000|2024-03-02T00:00:00.000|25000|4|10|0|5|0|20|11|0|0\n"
             "103|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL\n"
             "104|2024-03-01T00:00:00.000|2024-03-02T00:00:00.000|25000|2|10|0|5|0|19.8|10.89|0|0"));
    QCOMPARE(box.versionRow(), code("2|5"));

    // Carried again: nothing doubles and the one row is updated.
    QCOMPARE(E_ChuyenTon_TL(), QString());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ENPLNHAP")).toInt(), 4);
    QCOMPARE(box.versionRow(), code("2|5"));
}

void EngineCarryOverTest::trustCheckFallsBack_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<double>("total");   // DNPLNHAP_TL of the last dossier
    QTest::addColumn<bool>("lines");     // its goods lines exist
    QTest::addColumn<double>("closing"); // the goods line's closing stock (opening 100)
    QTest::addColumn<bool>("fallback");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("totals 5 apart")) << kind << 65.0 << true << 60.0 << false;
        QTest::newRow(row("totals 5.0001 apart")) << kind << 65.0001 << true << 60.0 << true;
        QTest::newRow(row("totals below by more than 5")) << kind << 54.0 << true << 60.0 << true;
        QTest::newRow(row("no goods lines")) << kind << 0.0 << false << 60.0 << true;
        QTest::newRow(row("nothing moved")) << kind << 100.0 << true << 100.0 << true;
    }
}

void EngineCarryOverTest::trustCheckFallsBack()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(double, total);
    QFETCH(bool, lines);
    QFETCH(double, closing);
    QFETCH(bool, fallback);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    dossier(box, 1, 401);
    const qint32 i101 = officialImport(box, 101);
    const qint32 i102 = officialImport(box, 102);
    // Three taxed lines of M1 on 101: the fallback takes the cheapest, never the one without a price.
    taxedLine(box, i101, code("M1"), code("1"), 5.0);
    taxedLine(box, i101, code("M1"), code("2"), 3.0);
    taxedLine(box, i101, code("M1"), code("3"), QVariant());
    box.adjustedGoods(i101, code("M1"), code("2"), 100, 3);
    box.adjustedGoods(i101, code("M1"), code("1"), 100, 5);
    taxedLine(box, i102, code("M9"), code("1"), 1.0); // no taxed line of M2: not carried
    if (lines) {
        box.firstEngineGoodsLine(1, i101, code("M1"), code("1"), 100, 100, closing);
    }
    box.firstEngineTotal(1, total);
    box.firstEngineStock(i101, code("M1"), 100, 60);
    // A second stock row of the same raw material falls on the same goods line: the first one stays.
    box.firstEngineStock(i101, code("M1"), 10, 5);
    box.firstEngineStock(i102, code("M2"), 40, 0);

    EngineMessages told;
    QCOMPARE(E_ChuyenTon_TL(&told), QString());
    QCOMPARE(dialogs.messages(), QStringList());
    if (fallback) {
        QCOMPARE(toldLines(told), QStringList{QStringLiteral("notice: ") + kFallback});
        QCOMPARE(stock(box), code("101|M1|2|100|60|1"));
        QCOMPARE(box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("DGIA_TT, NGAY_DK")),
                 code("3|2024-03-01T00:00:00.000"));
    } else {
        QCOMPARE(toldLines(told), QStringList());
        QCOMPARE(stock(box), code("101|M1|1|100|60|1"));
        QCOMPARE(box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("DGIA_TT")), code("5"));
    }
    QCOMPARE(box.versionRow(), code("2|1"));
}

// The switch to version 2 and its undo.
class EngineVersionSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void switchOrRefusal_data();
    void switchOrRefusal();
    void failedSwitchLeavesNothing_data() { TestDatabase::addKindRows(); }
    void failedSwitchLeavesNothing();
    void undoEmptiesTheOfficeOnly_data() { TestDatabase::addKindRows(); }
    void undoEmptiesTheOfficeOnly();
    void failedUndoLeavesEverything_data() { TestDatabase::addKindRows(); }
    void failedUndoLeavesEverything();
};

void EngineVersionSwitchTest::switchOrRefusal_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("firstState");      // dossier 1
    QTest::addColumn<QVariant>("correction"); // its _ISSUATL
    QTest::addColumn<int>("secondState");     // dossier 2, -1 for none
    QTest::addColumn<QString>("message");     // the refusal; empty when switched
    QTest::addColumn<QString>("version");     // the version row afterwards
    QTest::addColumn<QString>("carried");     // ENPLNHAP afterwards
    const QString line = code("101|M1|1|100|40|1");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("never run"))
            << kind << 0 << QVariant() << -1 << QString() << code("2|0") << QString();
        QTest::newRow(row("closed, next one entering"))
            << kind << 401 << QVariant() << 0 << QString() << code("2|1") << line;
        QTest::newRow(row("run and not closed"))
            << kind << 401 << QVariant() << 1
            << QStringLiteral("LÇn thanh lý:2ch\u00ada ®ãng, kh«ng thÓ chuyÓn tån") << QString() << QString();
        QTest::newRow(row("under correction"))
            << kind << 401 << QVariant(1) << -1
            << QStringLiteral("§ang söa lÇn thanh lý:1 kh«ng thÓ chuyÓn tån") << QString() << QString();
        QTest::newRow(row("correction failed"))
            << kind << 401 << QVariant(3) << 401
            << QStringLiteral("§ang cã lÇn thanh lý:1 bÞ lçi khi söa, b¹n kh«ng thÓ chuyÓn tån") << QString()
            << QString();
        QTest::newRow(row("run and not closed comes first"))
            << kind << 401 << QVariant(2) << 1
            << QStringLiteral("LÇn thanh lý:2ch\u00ada ®ãng, kh«ng thÓ chuyÓn tån") << QString() << QString();
    }
}

void EngineVersionSwitchTest::switchOrRefusal()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, firstState);
    QFETCH(QVariant, correction);
    QFETCH(int, secondState);
    QFETCH(QString, message);
    QFETCH(QString, version);
    QFETCH(QString, carried);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    dossier(box, 1, firstState, correction);
    if (secondState >= 0) {
        dossier(box, 2, secondState);
    }
    dossier(box, 7, 1, {}, kOtherOffice); // another office's open dossier is not in the way
    const qint32 i101 = officialImport(box, 101);
    box.firstEngineGoodsLine(1, i101, code("M1"), code("1"), 100, 100, 40);
    box.firstEngineTotal(1, 40);

    EngineMessages told;
    QCOMPARE(E_ChuyenSang_V2(&told), message);
    QCOMPARE(toldLines(told),
             message.isEmpty() ? QStringList() : QStringList{QStringLiteral("refusal: ") + message});
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(box.versionRow(), version);
    QCOMPARE(stock(box), carried);
}

void EngineVersionSwitchTest::failedSwitchLeavesNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    dossier(box, 1, 401);
    const qint32 i101 = officialImport(box, 101);
    box.firstEngineGoodsLine(1, i101, code("M1"), code("1"), 100, 100, 40);
    box.firstEngineTotal(1, 40);
    // The price step fails after the lines went in.
    QVERIFY(box.exec(QStringLiteral("DROP TABLE DHANGMDDC")));

    EngineMessages told;
    const QString text = E_ChuyenSang_V2(&told);
    QVERIFY(text.startsWith(QStringLiteral("Module:ThanhLy\\Sub:E_ChuyenTon_TL()\\")));
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("failure: ") + text});
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(stock(box), QString());
    QCOMPARE(box.versionRow(), QString());
}

void EngineVersionSwitchTest::undoEmptiesTheOfficeOnly()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // a successful undo says nothing
    switchedEnterprise(box);
    const QVariantList here{code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice)};
    const QString elsewhere = switchTables(box, notHere(), here);
    const QString deductions = box.rows(QStringLiteral("ETLNPLXH_CT"), QStringLiteral("*"));

    EngineMessages told;
    QCOMPARE(E_HuyChuyenTon_TL(3, &told), QString());
    QCOMPARE(toldLines(told), QStringList());
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(switchTables(box, notHere(), here), elsewhere);
    for (const char *table : {"ETHUE_TL", "ETLNPLSD_TH", "ETLNPLSD", "ETLNPLTX_CT", "ENPLXUAT_TL", "ENPLXUAT",
                              "ENPLNHAP_TL", "ENPLNHAP"}) {
        QCOMPARE(box.rows(QLatin1String(table), QStringLiteral("*"),
                          QStringLiteral("MA_DV = ? AND MA_HQ = ?"), here),
                 QString());
    }
    // The destroyed raw materials' detail is the first engine's business: it stays.
    QCOMPARE(box.rows(QStringLiteral("ETLNPLXH_CT"), QStringLiteral("*")), deductions);
    QCOMPARE(sideTables(box),
             QStringLiteral(
                 "THANH_LY_VER|2|0200200200|1\n"
                 "C02C|4|1|2|1|V2\nC34C|4|0|NULL|NULL|NULL\nC34C|4|1|2|1|V2\nC34C|5|NULL|NULL|NULL|NULL\n"
                 "0100100100|3\n0200200200|4"));
}

void EngineVersionSwitchTest::failedUndoLeavesEverything()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    switchedEnterprise(box);
    const QString before = switchTables(box) + box.rows(QStringLiteral("SYSPARA"), QStringLiteral("*"))
                           + box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("*"));
    // The last step fails.
    QVERIFY(box.exec(QStringLiteral("DROP TABLE EINBC_TL_NPL")));

    EngineMessages told;
    const QString text = E_HuyChuyenTon_TL(3, &told);
    QVERIFY(text.startsWith(QStringLiteral("Module:ThanhLy\\Sub:E_HuyChuyenTon_TL()\\")));
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("failure: ") + text});
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(switchTables(box) + box.rows(QStringLiteral("SYSPARA"), QStringLiteral("*"))
                 + box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("*")),
             before);
}

// The settlement parameters window.
class SettlementParametersWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void showsTheVersion_data();
    void showsTheVersion();
    void confirmationWord_data();
    void confirmationWord();
    void switchesAndUndoes_data() { TestDatabase::addKindRows(); }
    void switchesAndUndoes();
    void switchShowsWhatTheEngineTold_data();
    void switchShowsWhatTheEngineTold();
};

void SettlementParametersWindowTest::showsTheVersion_data()
{
    QTest::addColumn<QVariant>("version"); // ORIMNumber; invalid for no row
    QTest::addColumn<QVariant>("batch");   // DNCODE
    QTest::addColumn<QString>("shown");    // version|batch
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("undoOn");
    QTest::newRow("no row") << QVariant() << QVariant() << code("1|0") << true << false;
    QTest::newRow("version 2") << QVariant(2) << QVariant(code("5")) << code("2|5") << false << true;
    QTest::newRow("no carry-over dossier")
        << QVariant(2) << QVariant(QMetaType::fromType<QString>()) << code("2|0") << false << true;
    QTest::newRow("carry-over dossier below 1")
        << QVariant(2) << QVariant(code("-1")) << code("2|0") << false << true;
    QTest::newRow("version 3 leaves the buttons")
        << QVariant(3) << QVariant(code("2")) << code("3|2") << true << true;
}

void SettlementParametersWindowTest::showsTheVersion()
{
    QFETCH(QVariant, version);
    QFETCH(QVariant, batch);
    QFETCH(QString, shown);
    QFETCH(bool, switchOn);
    QFETCH(bool, undoOn);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    if (version.isValid()) {
        box.exec(QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE, DNCODE) VALUES "
                                "('THANH_LY_VER', ?, ?, ?)"),
                 {version, code(SettlementSandbox::kEnterprise), batch});
    }
    QVERIFY(WindowCatalog::contains(QStringLiteral("frmThongSoThanhLy")));
    frmThongSoThanhLy *w = Forms::instance<frmThongSoThanhLy>();
    w->showForm();
    QCOMPARE(VnText::text(w->txtPhienBanTL()) + QLatin1Char('|') + VnText::text(w->txtLanTLChuyenTon()),
             shown);
    QCOMPARE(w->cmdChuyenTon()->isEnabled(), switchOn);
    QCOMPARE(w->cmdHuyChuyenTon()->isEnabled(), undoOn);
    QCOMPARE(VnText::text(w->lblMaXacNhan()), QStringLiteral("M· x¸c nhËn lµ: tttxd"));
    w->cmDDong()->click();
    QVERIFY(!w->isVisible());
}

void SettlementParametersWindowTest::confirmationWord_data()
{
    QTest::addColumn<QString>("setting"); // empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the word") << QString() << code("tttxd") << true;
    QTest::newRow("in capitals") << QString() << code("TTTXD") << true;
    QTest::newRow("in mixed case") << QString() << code("tTtXd") << true;
    QTest::newRow("leading blank") << QString() << code(" tttxd") << false;
    QTest::newRow("trailing blank") << QString() << code("tttxd ") << false;
    QTest::newRow("empty") << QString() << QString() << false;
    QTest::newRow("the setting's word") << code("Khoa9") << code("KHOA9") << true;
    QTest::newRow("the old word once set") << code("Khoa9") << code("tttxd") << false;
}

void SettlementParametersWindowTest::confirmationWord()
{
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    if (!setting.isEmpty()) {
        SaveSettingHKLM(CommonSettings::appKey(), QStringLiteral("ThanhLy"),
                        QStringLiteral("MaXacNhanChuyenTon"), setting);
    }
    frmThongSoThanhLy *w = Forms::instance<frmThongSoThanhLy>();
    w->showForm();
    if (!setting.isEmpty()) {
        QCOMPARE(VnText::text(w->lblMaXacNhan()), QStringLiteral("M· x¸c nhËn lµ: ") + setting);
    }
    w->txtMa_XacNhan()->setText(typed);
    const QString question
        = QStringLiteral("B¹n cã ch¾c ch¾n muèn chuyÓn tån ®Ó ch¹y thanh lý víi phiªn b¶n 2 kh«ng?\r"
                         "Chän [Yes] §Ó thùc hiÖn\rChän [No] Kh«ng thùc hiÖn.");
    dialogs.expectMessage(accepted ? question : QStringLiteral("Sai m· x¸c nhËn"),
                          accepted ? MsgResult::No : MsgResult::Ok);
    w->cmdChuyenTon()->click();
    QCOMPARE(dialogs.messages(), QStringList{accepted ? question : QStringLiteral("Sai m· x¸c nhËn")});
    QCOMPARE(dialogs.shown().at(0).style,
             accepted ? MsgStyle::YesNo | MsgStyle::Exclamation : MsgStyle::Information);
    // Refused or answered No: still version 1.
    QCOMPARE(box.versionRow(), QString());
    QCOMPARE(VnText::text(w->txtMa_XacNhan()), typed);
}

void SettlementParametersWindowTest::switchesAndUndoes()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    dossier(box, 1, 401);
    const qint32 i101 = officialImport(box, 101);
    box.firstEngineGoodsLine(1, i101, code("M1"), code("1"), 100, 100, 40);
    box.firstEngineTotal(1, 40);
    for (int number : {1, 2}) {
        box.exec(QStringLiteral(
                     "INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, LAN_TL, MA_BC) VALUES (?, 'C34C', ?, 'BC01')"),
                 {code(SettlementSandbox::kEnterprise), number});
    }
    frmThongSoThanhLy *w = Forms::instance<frmThongSoThanhLy>();
    w->showForm();
    const auto shown = [w]() -> QString {
        return VnText::text(w->txtPhienBanTL()) + QLatin1Char('|') + VnText::text(w->txtLanTLChuyenTon());
    };
    QCOMPARE(shown(), code("1|0"));
    w->txtMa_XacNhan()->setText(code("tttxd"));

    dialogs.expectMessage(QStringLiteral("phiªn b¶n 2 kh«ng?"), MsgResult::Yes);
    dialogs.expectMessage(QStringLiteral("ChuyÓn tån thµnh c«ng"), MsgResult::Ok);
    w->cmdChuyenTon()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(shown(), code("2|1"));
    QVERIFY(!w->cmdChuyenTon()->isEnabled());
    QVERIFY(w->cmdHuyChuyenTon()->isEnabled());
    QCOMPARE(stock(box), code("101|M1|1|100|40|1"));

    dialogs.expectMessage(QStringLiteral("phiªn b¶n 1 kh«ng?"), MsgResult::Yes);
    dialogs.expectMessage(QStringLiteral("Huû chuyÓn tån thµnh c«ng"), MsgResult::Ok);
    w->cmdHuyChuyenTon()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(shown(), code("1|0"));
    QCOMPARE(stock(box), QString());
    QCOMPARE(box.versionRow(), QString());
    // Plans up to the carry-over dossier stay.
    QCOMPARE(box.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("LAN_TL")), code("1"));
}

void SettlementParametersWindowTest::switchShowsWhatTheEngineTold_data()
{
    QTest::addColumn<int>("state");          // of the first engine's dossier 1
    QTest::addColumn<double>("closing");     // its goods line's closing stock (opening 100, total 40)
    QTest::addColumn<bool>("pricesMissing"); // the step that completes the rows fails
    QTest::addColumn<QStringList>("shown");  // the notices after the question, in order
    QTest::addColumn<QString>("version");
    QTest::newRow("refused") << 1 << 40.0 << false
                             << QStringList{QStringLiteral(
                                    "LÇn thanh lý:1ch\u00ada ®ãng, kh«ng thÓ chuyÓn tån")}
                             << QString();
    QTest::newRow("falls back, then done")
        << 401 << 100.0 << false << QStringList{kFallback, QStringLiteral("ChuyÓn tån thµnh c«ng")}
        << code("2|1");
    QTest::newRow("fails") << 401 << 40.0 << true
                           << QStringList{QStringLiteral("Module:ThanhLy\\Sub:E_ChuyenTon_TL()\\")}
                           << QString();
}

// The engine only hands its messages back: the window shows each as the notice it always was.
void SettlementParametersWindowTest::switchShowsWhatTheEngineTold()
{
    QFETCH(int, state);
    QFETCH(double, closing);
    QFETCH(bool, pricesMissing);
    QFETCH(QStringList, shown);
    QFETCH(QString, version);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    dossier(box, 1, state);
    const qint32 i101 = officialImport(box, 101);
    box.firstEngineGoodsLine(1, i101, code("M1"), code("1"), 100, 100, closing);
    box.firstEngineTotal(1, 40);
    if (pricesMissing) {
        QVERIFY(box.exec(QStringLiteral("DROP TABLE DHANGMDDC")));
    }
    frmThongSoThanhLy *w = Forms::instance<frmThongSoThanhLy>();
    w->showForm();
    w->txtMa_XacNhan()->setText(code("tttxd"));

    dialogs.expectMessage(QStringLiteral("phiªn b¶n 2 kh«ng?"), MsgResult::Yes);
    for (const QString &text : shown) {
        dialogs.expectMessage(text, MsgResult::Ok);
    }
    w->cmdChuyenTon()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(dialogs.shown().size(), shown.size() + 1);
    for (qsizetype i = 1; i < dialogs.shown().size(); ++i) {
        QCOMPARE(dialogs.shown().at(i).style, MsgStyle::Information);
        QCOMPARE(dialogs.shown().at(i).title, QStringLiteral("Th«ng b¸o"));
    }
    QCOMPARE(box.versionRow(), version);
}

PARV_TEST(EngineCarryOverTest)
PARV_TEST(EngineVersionSwitchTest)
PARV_TEST(SettlementParametersWindowTest)
#include "tst_engineversion.moc"
