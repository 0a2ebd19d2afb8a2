#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "settlement/engine/EngineDeductions.h"
#include "settlement/engine/EngineSetup.h"
#include "settlement/engine/EngineStep.h"

#include <QObject>
#include <QTest>

namespace {

QDateTime day(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

QByteArray rowName(const QString &kind, const char *what)
{
    return kind.toLatin1() + '/' + what;
}

} // namespace

// The set-up: which declarations come into the stock, what the snapshots start from, and the
// needs the norms give.
class EngineSetupTest : public QObject
{
    Q_OBJECT

private slots:
    void stockIntake_data();
    void stockIntake();
    void needs_data();
    void needs();
    void unknownDossierIsAnswered_data();
    void unknownDossierIsAnswered();
};

void EngineSetupTest::stockIntake_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QDateTime>("imported");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<double>("earlierStock"); // < 0: no earlier dossier took the declaration in
    QTest::addColumn<QString>("stock");       // ENPLNHAP: MA_NPL|MA_PHU|LUONG|TON|DGIA_TT|THUE_XNK
    QTest::addColumn<QString>("snapshot");    // ENPLNHAP_TL: MA_NPL|LAN_TL|TON_DAU|TON|LUONG_CTL
    const QDate start(2024, 5, 6);
    const QString taken = QStringLiteral("NPL1|1|100|100|10|100\nNPL2|2|40|40|5|20");
    const QString snapshot = QStringLiteral("NPL1|4|100|100|0\nNPL2|4|40|40|0");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(rowName(name, "imported before the start").constData())
            << kind << day(QDate(2024, 3, 2)) << start << -1.0 << taken << snapshot;
        QTest::newRow(rowName(name, "imported on the start day").constData())
            << kind << day(start) << start << -1.0 << taken << snapshot;
        // The start day counts from 00:00.
        QTest::newRow(rowName(name, "imported later on the start day").constData())
            << kind << QDateTime(start, QTime(10, 30)) << start << -1.0 << QString() << QString();
        QTest::newRow(rowName(name, "imported after the start").constData())
            << kind << day(start.addDays(1)) << start << -1.0 << QString() << QString();
        QTest::newRow(rowName(name, "no start date").constData())
            << kind << day(QDate(2024, 3, 2)) << QDate() << -1.0 << QString() << QString();
        // Taken in by an earlier dossier: not again, and the snapshot starts from what it left,
        // whatever the dates.
        QTest::newRow(rowName(name, "already in stock").constData())
            << kind << day(start.addDays(1)) << start << 30.0 << QStringLiteral("NPL1|1|100|30|10|NULL")
            << QStringLiteral("NPL1|4|30|30|0");
    }
}

void EngineSetupTest::stockIntake()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QDateTime, imported);
    QFETCH(QDate, start);
    QFETCH(double, earlierStock);
    QFETCH(QString, stock);
    QFETCH(QString, snapshot);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(4);
    box.startDate(key, start);
    const qint32 declaration = box.declaration({.import = true, .number = 101, .goods = imported.date()});
    // Header dates with a time of day: the stock keeps calendar days.
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET NGAY_THN_THX = ?, NGAY_DK = ? WHERE _DToKhaiMDID = ?"),
             {imported, QDateTime(QDate(2024, 3, 1), QTime(9, 30)), declaration});
    box.adjustedGoods(declaration, QStringLiteral("NPL1"), QStringLiteral("1"), 100, 10);
    box.adjustedGoods(declaration, QStringLiteral("NPL2"), QStringLiteral("2"), 40, 5);
    box.adjustedGoods(declaration, QStringLiteral("NPL1"), QStringLiteral("1"), 90, 10, 1); // a later set
    box.bk01(key, declaration);
    box.bk01(key, declaration); // listed twice: still taken once
    if (earlierStock >= 0) {
        box.exec(
            QStringLiteral("INSERT INTO ENPLNHAP (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MA_PHU, LUONG, "
                           "TON, DGIA_TT) SELECT MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, 'NPL1', '1', 100, ?, 10 "
                           "FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"),
            {earlierStock, declaration});
    }

    QCOMPARE(ThanhLyE::E1_KhoiTao_NPLNHAP(key), QString());
    QCOMPARE(ThanhLyE::E1_KhoiTao_NPLNHAP_TL(key), QString());

    QCOMPARE(
        box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("MA_NPL, MA_PHU, LUONG, TON, DGIA_TT, THUE_XNK")),
        stock);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"),
                      QStringLiteral("MA_NPL, LAN_TL, TON_DAU, TON, LUONG_CTL"),
                      QStringLiteral("_DLanThanhLyID = ?"), {key}),
             snapshot);
    if (earlierStock < 0 && !stock.isEmpty()) {
        // The header's dates (as days) and rate come with the lines; the allocation's mark starts empty.
        QCOMPARE(
            box.scalar(
                   QStringLiteral("SELECT COUNT(*) FROM ENPLNHAP_TL WHERE NGAY_DK = ? AND NGAY_THN_THX = ? "
                                  "AND SOTK = 101 AND MA_DV = ? AND _DToKhaiMDID IS NULL"),
                   {QDate(2024, 3, 1), imported.date(), QString::fromLatin1(SettlementSandbox::kEnterprise)})
                .toInt(),
            2);
    }
    // A second run of the set-up takes nothing in twice.
    QCOMPARE(ThanhLyE::E1_KhoiTao_NPLNHAP(key), QString());
    QCOMPARE(
        box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("MA_NPL, MA_PHU, LUONG, TON, DGIA_TT, THUE_XNK")),
        stock);
}

void EngineSetupTest::needs_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("norms"); // product:material:norm:loss[:office]; ...
    QTest::addColumn<QString>("goods"); // product:quantity; ...
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("carries");
    QTest::addColumn<QString>("needs"); // ENPLXUAT: MA_SP|MA_NPL|LUONG|DM_CHUNG|LUONG_NPL|TON_NPL
    const QString one = QStringLiteral("SP1:NPL1:0.5:2");
    const QString hundred = QStringLiteral("SP1:100");
    const QString s = QStringLiteral("S");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(rowName(name, "norm with loss").constData())
            << kind << one << hundred << QString() << s << QStringLiteral("SP1|NPL1|100|0.51|51|51");
        QTest::newRow(rowName(name, "norm of three materials").constData())
            << kind << QStringLiteral("SP1:NPL1:0.5:2;SP1:NPL2:2:0;SP1:NPL3:0.25:4") << hundred << QString()
            << s
            << QStringLiteral("SP1|NPL1|100|0.51|51|51\nSP1|NPL2|100|2|200|200\nSP1|NPL3|100|0.26|26|26");
        QTest::newRow(rowName(name, "two goods lines summed").constData())
            << kind << one << QStringLiteral("SP1:60;SP1:40") << QString() << s
            << QStringLiteral("SP1|NPL1|100|0.51|51|51");
        // The norm is rounded to 8 decimals before it multiplies; DM_CHUNG keeps it whole.
        QTest::newRow(rowName(name, "norm past 8 decimals").constData())
            << kind << QStringLiteral("SP1:NPL1:0.123456789:0") << QStringLiteral("SP1:1") << QString() << s
            << QStringLiteral("SP1|NPL1|1|0.123456789|0.12345679|0.12345679");
        QTest::newRow(rowName(name, "loss rounded to 8 decimals").constData())
            << kind << QStringLiteral("SP1:NPL1:0.3:3.3333333") << hundred << QString() << s
            << QStringLiteral("SP1|NPL1|100|0.3099999999|31|31");
        QTest::newRow(rowName(name, "product without norm").constData())
            << kind << QStringLiteral("SP2:NPL1:0.5:2") << hundred << QString() << s << QString();
        QTest::newRow(rowName(name, "norm of another office").constData())
            << kind << QStringLiteral("SP1:NPL1:0.5:2:C02B") << hundred << QString() << s << QString();
        QTest::newRow(rowName(name, "current version CT").constData())
            << kind << one << hundred << QStringLiteral("CT") << s
            << QStringLiteral("SP1|NPL1|100|0.51|51|51");
        QTest::newRow(rowName(name, "other version").constData())
            << kind << one << hundred << QStringLiteral("SD") << s << QString();
        QTest::newRow(rowName(name, "raw-material re-export").constData())
            << kind << one << hundred << QString() << QStringLiteral("N") << QString();
    }
}

void EngineSetupTest::needs()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, norms);
    QFETCH(QString, goods);
    QFETCH(QString, version);
    QFETCH(QString, carries);
    QFETCH(QString, needs);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 key = box.batch(2);
    for (const QString &n : norms.split(QLatin1Char(';'))) {
        const QStringList f = n.split(QLatin1Char(':'));
        box.normWithLoss(f.at(0), f.at(1), f.at(2).toDouble(), f.at(3).toDouble(), f.value(4));
    }
    const qint32 exported = box.declaration({.import = false, .number = 501, .carries = carries});
    if (!version.isEmpty()) {
        box.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = ? WHERE _DToKhaiMDID = ?"),
                 {version, exported});
    }
    int line = 0;
    for (const QString &g : goods.split(QLatin1Char(';'))) {
        const QStringList f = g.split(QLatin1Char(':'));
        box.taxedGoods(exported, f.at(0), QString::number(++line), f.at(1).toDouble());
    }
    box.bk02(key, exported);
    box.bk02(key, exported); // listed twice: still counted once

    QCOMPARE(ThanhLyE::E3_KhoiTao_NPLXUAT(key), QString());
    QCOMPARE(ThanhLyE::E4_KhoiTao_NPLXUAT_TL(key), QString());
    const QString columns = QStringLiteral("MA_SP, MA_NPL, LUONG, DM_CHUNG, LUONG_NPL, TON_NPL");
    QCOMPARE(box.rows(QStringLiteral("ENPLXUAT"), columns), needs);
    // The snapshot starts from the need still open.
    QCOMPARE(box.rows(QStringLiteral("ENPLXUAT_TL"),
                      QStringLiteral("MA_SP, MA_NPL, LUONG, DM_CHUNG, LUONG_NPL, TON_DAU_NPL")),
             needs);
    if (!needs.isEmpty()) {
        QCOMPARE(
            box.rows(QStringLiteral("ENPLXUAT_TL"),
                     QStringLiteral("DISTINCT _DLanThanhLyID, LAN_TL, MA_DV, SOTK, NGAY_THX, _DToKhaiMDID")),
            box.rows(QStringLiteral("DTOKHAIMD"),
                     QStringLiteral("%1, 2, MA_DV, SOTK, NGAY_THN_THX, _DToKhaiMDID").arg(key)));
    }

    // Needs already there are not counted again; the next snapshot takes what is left of them.
    box.exec(QStringLiteral("UPDATE ENPLXUAT SET TON_NPL = 7"));
    box.exec(QStringLiteral("DELETE FROM ENPLXUAT_TL"));
    QCOMPARE(ThanhLyE::E3_KhoiTao_NPLXUAT(key), QString());
    QCOMPARE(ThanhLyE::E4_KhoiTao_NPLXUAT_TL(key), QString());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ENPLXUAT")).toInt(),
             needs.isEmpty() ? 0 : int(needs.count(QLatin1Char('\n')) + 1));
    if (!needs.isEmpty()) {
        QCOMPARE(box.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM ENPLXUAT_TL WHERE TON_DAU_NPL = 7 AND TON_NPL = 7"))
                     .toInt(),
                 int(needs.count(QLatin1Char('\n')) + 1));
    }
}

void EngineSetupTest::unknownDossierIsAnswered_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("step");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *step : {"E1_KhoiTao_NPLNHAP", "E1_KhoiTao_NPLNHAP_TL", "E3_KhoiTao_NPLXUAT",
                                 "E4_KhoiTao_NPLXUAT_TL", "E_ThucHien_NPLCTL"}) {
            QTest::newRow(rowName(name, step).constData()) << kind << QString::fromLatin1(step);
        }
    }
}

// A dossier that is not there stops the step with its location and the reason, and no window.
void EngineSetupTest::unknownDossierIsAnswered()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, step);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const QHash<QString, QString (*)(qint32)> steps{
        {QStringLiteral("E1_KhoiTao_NPLNHAP"), &ThanhLyE::E1_KhoiTao_NPLNHAP},
        {QStringLiteral("E1_KhoiTao_NPLNHAP_TL"), &ThanhLyE::E1_KhoiTao_NPLNHAP_TL},
        {QStringLiteral("E3_KhoiTao_NPLXUAT"), &ThanhLyE::E3_KhoiTao_NPLXUAT},
        {QStringLiteral("E4_KhoiTao_NPLXUAT_TL"), &ThanhLyE::E4_KhoiTao_NPLXUAT_TL},
        {QStringLiteral("E_ThucHien_NPLCTL"), &ThanhLyE::E_ThucHien_NPLCTL}};
    const qint32 key = box.batch(1);
    QCOMPARE(steps.value(step)(key + 1), ThanhLyE::stepLocation(step.toLatin1().constData())
                                             + QStringLiteral("LÇn thanh lý nµy kh«ng cã"));
}

// The deductions before the allocation: what each takes from which line, the detail rows, the
// tolerances, the refusals, and that a refused or failed deduction leaves nothing behind.
class EngineDeductionsTest : public QObject
{
    Q_OBJECT

private slots:
    void heldBack_data();
    void heldBack();
    void scheduleDeductions_data();
    void scheduleDeductions();
    void reExports_data();
    void reExports();
    void failureUndoesOnlyTheStep_data() { TestDatabase::addKindRows(); }
    void failureUndoesOnlyTheStep();
};

namespace {

// Stock lines of import declaration 101 for the dossier: material:sub:price:ton[:held back]; ...
void addLines(SettlementSandbox &box, qint32 key, qint32 declaration, const QString &lines)
{
    for (const QString &l : lines.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = l.split(QLatin1Char(':'));
        box.stockLine(key, declaration, f.at(0), f.at(1), f.at(2).toDouble(), f.at(3).toDouble(),
                      f.value(4, QStringLiteral("0")).toDouble());
    }
}

QVariant quantityOf(const QString &text)
{
    return text == QLatin1String("null") ? QVariant() : QVariant(text.toDouble());
}

const QString kLinesColumns = QStringLiteral("MA_PHU, DGIA_TT, TON, LUONG_CTL");

} // namespace

void EngineDeductionsTest::heldBack_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("rows"); // material:quantity; ...
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("lines"); // MA_PHU|DGIA_TT|TON|LUONG_CTL
    const QString shortfall
        = QStringLiteral("Sè l\u00adîng ch\u00ada thanh lý cña nguyªn phô liÖu:NPL1 trªn tê khai:101 "
                         "l¬n h¬n sè cßn tån,L\u00adîng CTL:160, L\u00ad¬ng tån:150");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(rowName(name, "dearest lines first").constData())
            << kind << QStringLiteral("NPL1:70") << QString()
            << QStringLiteral("1|12|50|50\n2|10|50|20\n3|8|50|0");
        QTest::newRow(rowName(name, "code in other letters").constData())
            << kind << QStringLiteral("npl1:70") << QString()
            << QStringLiteral("1|12|50|50\n2|10|50|20\n3|8|50|0");
        QTest::newRow(rowName(name, "equal to the stock").constData())
            << kind << QStringLiteral("NPL1:150") << QString()
            << QStringLiteral("1|12|50|50\n2|10|50|50\n3|8|50|50");
        // Refused: the earlier values stay, the clearing too is undone.
        QTest::newRow(rowName(name, "more than the stock").constData())
            << kind << QStringLiteral("NPL1:160") << shortfall
            << QStringLiteral("1|12|50|7\n2|10|50|7\n3|8|50|7");
        QTest::newRow(rowName(name, "no line of the material").constData())
            << kind << QStringLiteral("NPL9:70") << QString()
            << QStringLiteral("1|12|50|0\n2|10|50|0\n3|8|50|0");
        QTest::newRow(rowName(name, "empty schedule").constData())
            << kind << QString() << QString() << QStringLiteral("1|12|50|0\n2|10|50|0\n3|8|50|0");
        // A later row of the same material holds back what the earlier left free.
        QTest::newRow(rowName(name, "two rows of one material").constData())
            << kind << QStringLiteral("NPL1:70;NPL1:30") << QString()
            << QStringLiteral("1|12|50|50\n2|10|50|50\n3|8|50|0");
        QTest::newRow(rowName(name, "two rows past the stock").constData())
            << kind << QStringLiteral("NPL1:100;NPL1:60")
            << QString(shortfall)
                   .replace(QStringLiteral("CTL:160"), QStringLiteral("CTL:60"))
                   .replace(QStringLiteral("tån:150"), QStringLiteral("tån:50"))
            << QStringLiteral("1|12|50|7\n2|10|50|7\n3|8|50|7");
    }
}

void EngineDeductionsTest::heldBack()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, rows);
    QFETCH(QString, result);
    QFETCH(QString, lines);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // a refusal is answered, never shown
    const qint32 key = box.batch(5);
    const qint32 declaration = box.importDeclaration(101);
    addLines(box, key, declaration, QStringLiteral("NPL1:1:12:50:7;NPL1:2:10:50:7;NPL1:3:8:50:7"));
    for (const QString &r : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = r.split(QLatin1Char(':'));
        box.scheduleRow("DNPLCHUATL", "LUONG", key, declaration, f.at(0), f.at(1).toDouble());
    }
    // Another version's header of the same declaration does not read a row twice.
    const qint32 version = box.importDeclaration(999);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'SD' WHERE _DToKhaiMDID = ?"), {version});
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = 101 WHERE _DToKhaiMDID = ?"), {version});
    // A row whose declaration has no header is not read.
    const qint32 gone = box.importDeclaration(102);
    box.scheduleRow("DNPLCHUATL", "LUONG", key, gone, QStringLiteral("NPL1"), 1000.0);
    box.exec(QStringLiteral("DELETE FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {gone});

    QCOMPARE(ThanhLyE::E_ThucHien_NPLCTL(key), result);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), kLinesColumns), lines);
}

void EngineDeductionsTest::scheduleDeductions_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("taxPaid");  // BK07, else BK04
    QTest::addColumn<QString>("lines"); // material:sub:price:ton[:held back]; ...
    QTest::addColumn<QString>("rows");  // material:quantity ("null" for none); ...
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("after");   // MA_PHU|DGIA_TT|TON|LUONG_CTL
    QTest::addColumn<QString>("details"); // MA_PHU|NHAP|XUAT_TR275|LUONG_SD|TON|XUAT_NG275|SO_NGAY_QH|GHI_CHU
    const QString three = QStringLiteral("NPL1:1:10:4;NPL1:2:12:5;NPL1:3:15:6");
    const QString untouched = QStringLiteral("1|10|4|0\n2|12|5|0\n3|15|6|0");
    const QString xh
        = QStringLiteral("Sè l\u00adîng huy cña nguyªn phô liÖu:NPL1 trªn tê khai:101 l¬n h¬n sè cßn tån"
                         ",L\u00adîng XH:");
    const QString nt = QStringLiteral("Sè l\u00adîng nép thuÕ cña nguyªn phô liÖu:NPL1 trªn tê khai:101 "
                                      "l¬n h¬n sè cßn tån,L\u00adîng NT:");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const bool taxPaid : {false, true}) {
            const auto row = [&](const char *what) -> QByteArray {
                return rowName(name, what) + (taxPaid ? "/tax-paid" : "/destroyed");
            };
            const QString head = taxPaid ? nt : xh;
            QTest::newRow(row("cheapest lines first").constData())
                << kind << taxPaid << three << QStringLiteral("NPL1:7") << QString()
                << QStringLiteral("1|10|0|0\n2|12|2|0\n3|15|6|0")
                << QStringLiteral("1|4|4|4|0|0|0|XH\n2|5|3|3|2|0|0|XH");
            QTest::newRow(row("equal to the stock").constData())
                << kind << taxPaid << three << QStringLiteral("npl1:15") << QString()
                << QStringLiteral("1|10|0|0\n2|12|0|0\n3|15|0|0")
                << QStringLiteral("1|4|4|4|0|0|0|XH\n2|5|5|5|0|0|0|XH\n3|6|6|6|0|0|0|XH");
            QTest::newRow(row("above the stock by a little").constData())
                << kind << taxPaid << three << QStringLiteral("NPL1:15.00000001")
                << head + QStringLiteral("15.00000001, L\u00ad¬ng tån:15") << untouched << QString();
            // The second row sees what the first left; its refusal undoes the first too.
            QTest::newRow(row("two rows of one material").constData())
                << kind << taxPaid << three << QStringLiteral("NPL1:3;NPL1:5") << QString()
                << QStringLiteral("1|10|0|0\n2|12|1|0\n3|15|6|0")
                << QStringLiteral("1|1|1|1|0|0|0|XH\n1|4|3|3|1|0|0|XH\n2|5|4|4|1|0|0|XH");
            QTest::newRow(row("second row above what the first left").constData())
                << kind << taxPaid << three << QStringLiteral("NPL1:3;NPL1:13")
                << head + QStringLiteral("13, L\u00ad¬ng tån:12") << untouched << QString();
            QTest::newRow(row("empty line first").constData())
                << kind << taxPaid << QStringLiteral("NPL1:1:8:0;NPL1:2:12:5") << QStringLiteral("NPL1:2")
                << QString() << QStringLiteral("1|8|0|0\n2|12|3|0")
                << QStringLiteral("1|0|0|0|0|0|0|XH\n2|5|2|2|3|0|0|XH");
            QTest::newRow(row("no line of the material").constData())
                << kind << taxPaid << three << QStringLiteral("NPL9:7") << QString() << untouched
                << QString();
            QTest::newRow(row("quantity 0").constData())
                << kind << taxPaid << three << QStringLiteral("NPL1:0") << QString() << untouched
                << QString();
            // Held back by BK03 on the line at 12: taking 7 would leave it 2 for 3 held back.
            QTest::newRow(row("would pass the held-back quantity").constData())
                << kind << taxPaid << QStringLiteral("NPL1:1:10:4;NPL1:2:12:5:3") << QStringLiteral("NPL1:7")
                << QString(head).replace(
                       taxPaid ? QStringLiteral(" l¬n h¬n sè cßn tån,L\u00adîng NT:")
                               : QStringLiteral(" l¬n h¬n sè cßn tån,L\u00adîng XH:"),
                       QStringLiteral(" lµm sè cßn tån nhá h¬n l\u00adîng ch\u00ada thanh lý"))
                       + QStringLiteral(",L\u00adîng CTL:3, L\u00ad¬ng tån:2")
                << QStringLiteral("1|10|4|0\n2|12|5|3") << QString();
            QTest::newRow(row("up to the held-back quantity").constData())
                << kind << taxPaid << QStringLiteral("NPL1:1:10:4;NPL1:2:12:5:3") << QStringLiteral("NPL1:6")
                << QString() << QStringLiteral("1|10|0|0\n2|12|3|3")
                << QStringLiteral("1|4|4|4|0|0|0|XH\n2|5|2|2|3|0|0|XH");
            // Lines of one price: the held-back line goes first, and what it held back moves to
            // the line still free.
            QTest::newRow(row("held-back line of one price").constData())
                << kind << taxPaid << QStringLiteral("NPL1:1:10:5:3;NPL1:2:10:5") << QStringLiteral("NPL1:5")
                << QString() << QStringLiteral("1|10|0|0\n2|10|5|3") << QStringLiteral("1|5|5|5|0|0|0|XH");
            // More lines than the step writes back in one statement.
            QStringList many, manyAfter, manyDetails;
            for (int i = 1; i <= 201; ++i) {
                many << QStringLiteral("NPL1:%1:10:1").arg(i);
                manyAfter << QStringLiteral("%1|10|0|0").arg(i);
                manyDetails << QStringLiteral("%1|1|1|1|0|0|0|XH").arg(i);
            }
            manyAfter.sort();
            manyDetails.sort();
            QTest::newRow(row("more lines than a statement writes").constData())
                << kind << taxPaid << many.join(QLatin1Char(';')) << QStringLiteral("NPL1:201") << QString()
                << manyAfter.join(QLatin1Char('\n')) << manyDetails.join(QLatin1Char('\n'));
        }
    }
}

void EngineDeductionsTest::scheduleDeductions()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, taxPaid);
    QFETCH(QString, lines);
    QFETCH(QString, rows);
    QFETCH(QString, result);
    QFETCH(QString, after);
    QFETCH(QString, details);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(5);
    const qint32 declaration = box.importDeclaration(101);
    addLines(box, key, declaration, lines);
    const char *table = taxPaid ? "DNPLNTMAN" : "DNPLXHMAN";
    const char *quantity = taxPaid ? "LUONG_NT" : "LUONG_HUY";
    for (const QString &r : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = r.split(QLatin1Char(':'));
        box.scheduleRow(table, quantity, key, declaration, f.at(0), quantityOf(f.at(1)));
    }
    // Rows of a declaration of another version are skipped (this one would be refused).
    const qint32 other = box.importDeclaration(103);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'SD' WHERE _DToKhaiMDID = ?"), {other});
    box.stockLine(key, other, QStringLiteral("NPL1"), QStringLiteral("9"), 1, 1);
    box.scheduleRow(table, quantity, key, other, QStringLiteral("NPL1"), 1000.0);

    const QString answer = taxPaid ? ThanhLyE::E_ThucHien_NPLNT(key) : ThanhLyE::E_ThucHien_NPLXH(key);
    QCOMPARE(answer, result);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), kLinesColumns, QStringLiteral("SOTK = 101")), after);
    const QString detailColumns
        = QStringLiteral("MA_PHU, NHAP, XUAT_TR275, LUONG_SD, TON, XUAT_NG275, SO_NGAY_QH, GHI_CHU");
    QCOMPARE(box.rows(QString::fromLatin1(taxPaid ? "ETLNPLNT_CT" : "ETLNPLXH_CT"), detailColumns), details);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                            .arg(QLatin1String(taxPaid ? "ETLNPLXH_CT" : "ETLNPLNT_CT")))
                 .toInt(),
             0);
    if (!details.isEmpty()) {
        // The stock line's columns come with every detail row.
        QCOMPARE(box.rows(QString::fromLatin1(taxPaid ? "ETLNPLNT_CT" : "ETLNPLXH_CT"),
                          QStringLiteral(
                              "DISTINCT _DLanThanhLyID, MA_DV, LAN_TL, MA_NPL, SOTKN, MA_LHN, MA_HQ, NAMDKN, "
                              "NGAY_DKN, NGAY_THN, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TS_CLGIA")),
                 box.rows(QStringLiteral("ENPLNHAP_TL"),
                          QStringLiteral(
                              "DISTINCT _DLanThanhLyID, MA_DV, LAN_TL, MA_NPL, SOTK, MA_LH, MA_HQ, NAMDK, "
                              "NGAY_DK, NGAY_THN_THX, TYGIA_VND, TS_XNK, TS_TTDB, TS_VAT, TYLE_THUKHAC"),
                          QStringLiteral("SOTK = 101")));
    }
}

void EngineDeductionsTest::reExports_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("lines"); // material:sub:price:ton[:held back]; declared price = price
    QTest::addColumn<QString>("rows");  // material:quantity[:declared price]; ...
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("after");   // MA_PHU|TON|IS_TX
    QTest::addColumn<QString>("details"); // MA_PHU|NHAP|XUAT_TR275|LUONG_SD|TON|GHI_CHU
    const QString three = QStringLiteral("NPL1:1:10:4;NPL1:2:12:5;NPL1:3:15:6");
    const QString untouched = QStringLiteral("1|4|NULL\n2|5|NULL\n3|6|NULL");
    const QString over = QStringLiteral(
        "Sè l\u00adîng t¸i xuÊt cña nguyªn phô liÖu:NPL1 trªn tê khai:101 l¬n h¬n sè cßn tån");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::newRow(rowName(name, "spread cheapest first").constData())
            << kind << three << QStringLiteral("NPL1:7") << QString()
            << QStringLiteral("1|0|Y\n2|2|Y\n3|6|NULL") << QStringLiteral("1|4|4|4|0|TX\n2|5|3|3|2|TX");
        QTest::newRow(rowName(name, "spread over an empty line").constData())
            << kind << QStringLiteral("NPL1:1:8:0;NPL1:2:12:5") << QStringLiteral("NPL1:2") << QString()
            << QStringLiteral("1|0|Y\n2|3|Y") << QStringLiteral("1|0|0|0|0|TX\n2|5|2|2|3|TX");
        QTest::newRow(rowName(name, "spread within the tolerance").constData())
            << kind << three << QStringLiteral("npl1:15.000000005") << QString()
            << QStringLiteral("1|0|Y\n2|0|Y\n3|0|Y")
            << QStringLiteral("1|4|4|4|0|TX\n2|5|5|5|0|TX\n3|6|6|6|0|TX");
        QTest::newRow(rowName(name, "spread past the tolerance").constData())
            << kind << three << QStringLiteral("NPL1:15.00000002")
            << over + QStringLiteral(",L\u00adîng TX:15.00000002, L\u00ad¬ng tån:15") << untouched
            << QString();
        QTest::newRow(rowName(name, "spread of 0").constData())
            << kind << three << QStringLiteral("NPL1:0") << QString() << untouched << QString();
        QTest::newRow(rowName(name, "spread without a line").constData())
            << kind << three << QStringLiteral("NPL9:7") << QString() << untouched << QString();
        QTest::newRow(rowName(name, "by declared price").constData())
            << kind << three << QStringLiteral("NPL1:5:12") << QString()
            << QStringLiteral("1|4|NULL\n2|0|Y\n3|6|NULL") << QStringLiteral("2|5|5|5|0|TX");
        QTest::newRow(rowName(name, "declared price 0").constData())
            << kind << QStringLiteral("NPL1:1:0:4;NPL1:2:12:5") << QStringLiteral("NPL1:0:0") << QString()
            << QStringLiteral("1|4|Y\n2|5|NULL") << QStringLiteral("1|4|0|0|4|TX");
        // 2^-30 past the line's stock: within the tolerance, the line goes just below 0.
        QTest::newRow(rowName(name, "by price within the tolerance").constData())
            << kind << QStringLiteral("NPL1:1:10:4;NPL1:2:12:0.25")
            << QStringLiteral("NPL1:0.2500000009313226:12") << QString()
            << QStringLiteral("1|4|NULL\n2|-9.313225746154785e-10|Y")
            << QStringLiteral("2|0.25|0.2500000009313226|0.2500000009313226|-9.313225746154785e-10|TX");
        QTest::newRow(rowName(name, "by price past the tolerance").constData())
            << kind << three << QStringLiteral("NPL1:5.00000002:12") << over << untouched << QString();
        // The second row finds the line's rest too small, whatever the other lines hold.
        QTest::newRow(rowName(name, "by price past the rest").constData())
            << kind << three << QStringLiteral("NPL1:3:12;NPL1:3:12") << over << untouched << QString();
        QTest::newRow(rowName(name, "wrong price").constData())
            << kind << three << QStringLiteral("NPL1:5:11")
            << QStringLiteral("Khai sai ®¬n gi¸ cña NPL t¸i xuÊt: NPL1;SOTKN:101") << untouched << QString();
        QTest::newRow(rowName(name, "two lines at the price").constData())
            << kind << QStringLiteral("NPL1:1:12:4;NPL1:2:12:5") << QStringLiteral("NPL1:1:12")
            << QStringLiteral(
                   "Nguyªn phô liÖu:NPL1 trªn tê khai:101 cã nhiÒu dßng hµng gièng nhau trïng ®¬n gi¸")
            << QStringLiteral("1|4|NULL\n2|5|NULL") << QString();
        // The declaration's stock left no longer covers what BK03 holds back on it.
        QTest::newRow(rowName(name, "would pass the held-back quantity").constData())
            << kind << QStringLiteral("NPL1:1:10:1;NPL1:2:12:5:3") << QStringLiteral("NPL1:4:12")
            << QStringLiteral(
                   "Sè l\u00adîng t¸i xuÊt cña nguyªn phô liÖu:NPL1 trªn tê khai:101 lµm sè cßn tån nhá h¬n "
                   "l\u00adîng ch\u00ada thanh lý,L\u00adîng CTL:3, L\u00ad¬ng tån:2")
            << QStringLiteral("1|1|NULL\n2|5|NULL") << QString();
        // The held-back line is re-exported while the declaration's other line is free.
        QTest::newRow(rowName(name, "held-back line, another line free").constData())
            << kind << QStringLiteral("NPL1:1:10:4;NPL1:2:12:5:3") << QStringLiteral("NPL1:3:12") << QString()
            << QStringLiteral("1|4|NULL\n2|2|Y") << QStringLiteral("2|5|3|3|2|TX");
    }
}

void EngineDeductionsTest::reExports()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, lines);
    QFETCH(QString, rows);
    QFETCH(QString, result);
    QFETCH(QString, after);
    QFETCH(QString, details);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(5);
    const qint32 declaration = box.importDeclaration(101);
    addLines(box, key, declaration, lines);
    for (const QString &l : lines.split(QLatin1Char(';'))) {
        const QStringList f = l.split(QLatin1Char(':'));
        box.taxedGoods(declaration, f.at(0), f.at(1), 10, f.at(2).toDouble());
    }
    const qint32 reExport = box.declaration({.import = false,
                                             .number = 601,
                                             .registered = QDate(2024, 7, 1),
                                             .goods = QDate(2024, 7, 3),
                                             .carries = QStringLiteral("N")});
    for (const QString &r : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = r.split(QLatin1Char(':'));
        box.reExportRow(key, declaration, f.at(0), reExport, f.at(1).toDouble(),
                        f.size() > 2 ? QVariant(f.at(2).toDouble()) : QVariant());
    }
    // Rows whose re-export is missing or of another version are skipped.
    const qint32 gone = box.exportDeclaration(602);
    box.reExportRow(key, declaration, QStringLiteral("NPL1"), gone, 1000);
    box.exec(QStringLiteral("DELETE FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {gone});
    const qint32 other = box.exportDeclaration(603);
    box.reExportRow(key, declaration, QStringLiteral("NPL1"), other, 1000);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'SD' WHERE _DToKhaiMDID = ?"), {other});

    QCOMPARE(ThanhLyE::E_ThucHien_NPLTX(key), result);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("MA_PHU, TON, IS_TX")), after);
    QCOMPARE(box.rows(QStringLiteral("ETLNPLTX_CT"),
                      QStringLiteral("MA_PHU, NHAP, XUAT_TR275, LUONG_SD, TON, GHI_CHU")),
             details);
    if (!details.isEmpty()) {
        // The re-export declaration's key and dates go with every row; the product stays empty.
        QCOMPARE(box.rows(QStringLiteral("ETLNPLTX_CT"),
                          QStringLiteral("DISTINCT SOTKX, MA_LHX, MA_HQX, NAMDKX, NGAY_DKX, NGAY_THX, MA_SP, "
                                         "LUONG_SP, XUAT_NG275, SO_NGAY_QH, SOTKN, _DLanThanhLyID")),
                 box.rows(QStringLiteral("DTOKHAIMD"),
                          QStringLiteral(
                              "SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, NGAY_THN_THX, NULL, NULL, 0, 0, 101, %1")
                              .arg(key),
                          QStringLiteral("_DToKhaiMDID = ?"), {reExport}));
    }
}

void EngineDeductionsTest::failureUndoesOnlyTheStep()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 key = box.batch(5);
    const qint32 declaration = box.importDeclaration(101);
    addLines(box, key, declaration, QStringLiteral("NPL1:1:10:4;NPL1:2:12:5"));
    box.scheduleRow("DNPLXHMAN", "LUONG_HUY", key, declaration, QStringLiteral("NPL1"), 3.0);
    box.scheduleRow("DNPLNTMAN", "LUONG_NT", key, declaration, QStringLiteral("NPL1"), 2.0);
    box.scheduleRow("DNPLNTMAN", "LUONG_NT", key, declaration, QStringLiteral("NPL2"),
                    QVariant()); // no quantity

    // Inside the run's transaction: the failed step is undone, the one before it stays for the
    // driver to commit or roll back.
    Transaction run(box.connection());
    QVERIFY(run.isActive());
    QCOMPARE(ThanhLyE::E_ThucHien_NPLXH(key), QString());
    const QString location = ThanhLyE::stepLocation("E_ThucHien_NPLNT");
    const QString failed = ThanhLyE::E_ThucHien_NPLNT(key);
    QVERIFY2(failed.startsWith(location) && failed.size() > location.size(), qPrintable(failed));
    QVERIFY(box.connection().inTransaction());
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP_TL"), QStringLiteral("MA_PHU, TON")),
             QStringLiteral("1|1\n2|5"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLXH_CT")).toInt(), 1);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ETLNPLNT_CT")).toInt(), 0);
    QVERIFY(run.commit());
}

PARV_TEST(EngineSetupTest)
PARV_TEST(EngineDeductionsTest)
#include "tst_enginesetup.moc"
