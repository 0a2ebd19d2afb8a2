#include "../tst_enginemessages.h"
#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "settlement/engine/EngineRun.h"

#include <QObject>
#include <QTest>

using namespace ThanhLyE;

namespace {

const QString kNotEligible = QStringLiteral("Kh«ng ®ñ ®iÒu kiÖn ch¹y thanh lý");

QString code(const char *text)
{
    return QString::fromLatin1(text);
}

QString states(SettlementSandbox &box, qint32 key)
{
    return box.rows(QStringLiteral("DLANTHANHLY"), QStringLiteral("TRANG_THAI, TRANG_THAI_V2, TL_VERSION"),
                    QStringLiteral("_DLanThanhLyID = ?"), {key});
}

// Letters of the declarations by number.
QString letters(SettlementSandbox &box)
{
    return box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("SOTK, COALESCE(THANH_LY, '')"));
}

QString stock(SettlementSandbox &box)
{
    return box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("SOTK, MA_NPL, LUONG, TON"));
}

void switchRow(SettlementSandbox &box, const QString &lastFirstEngineDossier)
{
    box.exec(
        QStringLiteral("INSERT INTO SYSPARA (Code, ORIMNumber, LICENSECODE, DNCODE) VALUES (?, 2, ?, ?)"),
        {QStringLiteral("THANH_LY_VER"), code(SettlementSandbox::kEnterprise), lastFirstEngineDossier});
}

void plan(SettlementSandbox &box, int number, const QString &enterprise)
{
    box.exec(QStringLiteral(
                 "INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, LAN_TL, MA_BC) VALUES (?, 'C34C', ?, 'BC01')"),
             {enterprise, number});
}

// The norm P -> M1 (2 a unit, no loss) and dossier `number`, ready to run: import 100 + number
// of 100 units, export 200 + number of 10.
qint32 normAndDossier(SettlementSandbox &box, int number = 1)
{
    box.normWithLoss(code("P"), code("M1"), 2, 0);
    return box.runnableDossier(number, 100 + number, 100, 200 + number, 10);
}

} // namespace

// The second engine's run of a whole dossier and its deletion.
class EngineRunTest : public QObject
{
    Q_OBJECT

private slots:
    void runsADossierEndToEnd_data() { TestDatabase::addKindRows(); }
    void runsADossierEndToEnd();
    void failingStepUndoesTheWholeRun_data() { TestDatabase::addKindRows(); }
    void failingStepUndoesTheWholeRun();
    void failedCheckIsAFailure_data() { TestDatabase::addKindRows(); }
    void failedCheckIsAFailure();
    void runRefusals_data();
    void runRefusals();
    void deletionRestoresEveryTable_data() { TestDatabase::addKindRows(); }
    void deletionRestoresEveryTable();
    void lettersAfterDeletion_data();
    void lettersAfterDeletion();
    void deletionRefusals_data();
    void deletionRefusals();
    void stoppedRunLeavesEveryTable_data();
    void stoppedRunLeavesEveryTable();
};

void EngineRunTest::runsADossierEndToEnd()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // a successful run shows nothing
    const qint32 first = normAndDossier(box);
    // Another enterprise's plan of the same number stays.
    plan(box, 1, code(SettlementSandbox::kEnterprise));
    plan(box, 1, code("0300300300"));

    QList<int> bar;
    QCOMPARE(E_Chay_TL(first, [&bar](int percent) { bar << percent; }), QString());
    QCOMPARE(states(box, first), code("0|1|V2"));
    QCOMPARE(bar, (QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100}));
    QCOMPARE(stock(box), code("101|M1|100|80"));
    QCOMPARE(box.rows(QStringLiteral("ENPLXUAT"), QStringLiteral("SOTK, MA_NPL, LUONG_NPL, TON_NPL")),
             code("201|M1|20|0"));
    QCOMPARE(letters(box), code("101|L\n201|H"));

    // The next dossier takes the rest of 101 and all of 102: 101 ends with no stock.
    const qint32 second = box.runnableDossier(2, 102, 30, 202, 55);
    box.bk01(second,
             box.scalar(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SOTK = 101")).toInt());
    QCOMPARE(E_Chay_TL(second), QString());
    QCOMPARE(stock(box), code("101|M1|100|0\n102|M1|30|0"));
    QCOMPARE(letters(box), code("101|H\n102|H\n201|H\n202|H"));
    QCOMPARE(dialogs.messages(), QStringList());

    // Deleting the second run; the first one's plans go with the first run only.
    QCOMPARE(E_XoaChay_TL(second), QString());
    QCOMPARE(E_XoaChay_TL(first), QString());
    QCOMPARE(box.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("MA_DV, LAN_TL")), code("0300300300|1"));
}

void EngineRunTest::failingStepUndoesTheWholeRun()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 first = normAndDossier(box);
    QCOMPARE(E_Chay_TL(first), QString());
    const qint32 second = box.runnableDossier(2, 102, 30, 202, 5);
    // More destroyed than the stock holds: the deduction refuses, late in the run.
    const qint32 i102 = box.lastKey("DTOKHAIMD", "_DToKhaiMDID") - 1;
    box.scheduleRow("DNPLXHMAN", "LUONG_HUY", second, i102, code("M1"), 500);
    const QString before = box.engineTables() + letters(box) + states(box, second);

    EngineMessages told;
    const QString text = E_Chay_TL(second, {}, &told);
    QVERIFY(text.contains(QStringLiteral("Sè l\u00adîng huy cña nguyªn phô liÖu:")));
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("failure: ") + text});
    QCOMPARE(dialogs.messages(), QStringList());
    QVERIFY(text.contains(QStringLiteral("M1")) && text.contains(QStringLiteral("500")));
    QCOMPARE(box.engineTables() + letters(box) + states(box, second), before);
}

// A run condition that cannot be read refuses the run as a failure, with the check's location.
void EngineRunTest::stoppedRunLeavesEveryTable_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("stopAt");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s, before the first step", qPrintable(name)) << kind << 1;
        QTest::addRow("%s, half way", qPrintable(name)) << kind << 8;
    }
}

// The clerk's stop, asked before each step and by the statements: the run is taken back whole
// and told as a refusal; run afterwards, the dossier runs as ever.
void EngineRunTest::stoppedRunLeavesEveryTable()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, stopAt);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 first = normAndDossier(box);
    const QString before = box.engineTables() + letters(box) + states(box, first);
    int asked = 0;
    RunScope scope;
    scope.going = [&asked, stopAt] { return ++asked < stopAt; };
    EngineMessages told;
    QCOMPARE(E_Chay_TL(first, {}, &told, scope), runStopped());
    QCOMPARE(asked, stopAt);
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("refusal: ") + runStopped()});
    QCOMPARE(box.engineTables() + letters(box) + states(box, first), before);
    QCOMPARE(dialogs.messages(), QStringList());

    QCOMPARE(E_Chay_TL(first), QString());
    QCOMPARE(states(box, first), code("0|1|V2"));
}

void EngineRunTest::failedCheckIsAFailure()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs; // any window would fail the test
    const qint32 first = normAndDossier(box);
    QVERIFY(box.exec(QStringLiteral("DROP TABLE SYSPARA")));
    const QString before = box.engineTables() + letters(box) + states(box, first);

    EngineMessages told;
    QCOMPARE(E_Chay_TL(first, {}, &told), kNotEligible);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).kind, EngineMessage::Kind::Failure);
    QVERIFY2(told.at(0).text.startsWith(QStringLiteral("Module:ThanhLy\\Sub:E_KiemTraDKChay_TL()\\")),
             qPrintable(told.at(0).text));
    QVERIFY(!told.at(0).error);
    QCOMPARE(box.engineTables() + letters(box) + states(box, first), before);
}

void EngineRunTest::runRefusals_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("switchedAfter"); // DNCODE of the switch row, none when empty
    QTest::addColumn<int>("previousState");     // of dossier 4, -1 for none
    QTest::addColumn<int>("state");             // of dossier 5
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message"); // empty: the run goes
    const QString alreadyRun = QStringLiteral("LÇn thanh lý nµy ®· ch¹y, kh«ng thÓ ch¹y l¹i");
    const QString previous = QStringLiteral("LÇn thanh lý tr\u00adíc ch\u00ada ch¹y");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("no dossier"))
            << kind << QString() << -1 << 0 << false << QStringLiteral("LÇn thanh lý nµy kh«ng cã");
        QTest::newRow(row("already run")) << kind << QString() << 1 << 1 << true << alreadyRun;
        QTest::newRow(row("closed")) << kind << QString() << 1 << 401 << true
                                     << QStringLiteral("Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ ch¹y thanh lý");
        QTest::newRow(row("previous not run")) << kind << QString() << 0 << 0 << true << previous;
        QTest::newRow(row("previous missing")) << kind << QString() << -1 << 0 << true << QString();
        QTest::newRow(row("previous run")) << kind << QString() << 1 << 0 << true << QString();
        QTest::newRow(row("first after the switch")) << kind << code("4") << 0 << 0 << true << QString();
        QTest::newRow(row("second after the switch")) << kind << code("3") << 0 << 0 << true << previous;
    }
}

void EngineRunTest::runRefusals()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, switchedAfter);
    QFETCH(int, previousState);
    QFETCH(int, state);
    QFETCH(bool, exists);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    if (!switchedAfter.isEmpty()) {
        switchRow(box, switchedAfter);
    }
    if (previousState >= 0) {
        box.batch(4, previousState, code("V2"));
    }
    qint32 key = normAndDossier(box, 5);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = ? WHERE _DLanThanhLyID = ?"),
             {state, key});
    if (!exists) {
        key += 100;
    }
    const QString before = box.engineTables() + letters(box);
    EngineMessages told;
    if (message.isEmpty()) {
        QCOMPARE(E_Chay_TL(key, {}, &told), QString());
        QCOMPARE(toldLines(told), QStringList());
        QCOMPARE(states(box, key), code("0|1|V2"));
        return;
    }
    QCOMPARE(E_Chay_TL(key, {}, &told), kNotEligible);
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("refusal: ") + message});
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(box.engineTables() + letters(box), before);
}

void EngineRunTest::deletionRestoresEveryTable()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 first = normAndDossier(box);
    QCOMPARE(E_Chay_TL(first), QString());

    // The second dossier uses 101 again, a new 102 and a line carried over from the first engine.
    const qint32 second = box.runnableDossier(2, 102, 30, 202, 45);
    const qint32 i101
        = box.scalar(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SOTK = 101")).toInt();
    box.bk01(second, i101);
    box.exec(
        QStringLiteral("INSERT INTO ENPLNHAP (MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, MA_PHU, LUONG, TON, "
                       "IS_CHUYEN_TON, DGIA_TT, NGAY_DK, NGAY_THN_THX) "
                       "VALUES (?, 99, 'NSX01', 2023, ?, 'M2', NULL, 40, 40, 1, 3, ?, ?)"),
        {code(SettlementSandbox::kEnterprise), code(SettlementSandbox::kOffice), QDate(2023, 5, 1),
         QDate(2023, 5, 2)});
    const QString before = box.engineTables();
    QCOMPARE(E_Chay_TL(second), QString());
    plan(box, 2, code(SettlementSandbox::kEnterprise)); // the prints plan after a run
    QVERIFY(box.engineTables() != before);
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("SOTK, MA_NPL, TON")),
             code("101|M1|0\n102|M1|20\n99|M2|40"));

    QList<int> bar;
    QCOMPARE(E_XoaChay_TL(second, [&bar](int percent) { bar << percent; }), QString());
    QCOMPARE(bar, QList<int>{0});
    QCOMPARE(box.engineTables(), before);
    QCOMPARE(states(box, second), code("0|0|V2"));
    // 101 still held by the first dossier; 102 came with the deleted one; the exports of it go.
    QCOMPARE(letters(box), code("101|L\n102|\n201|H\n202|"));

    QCOMPARE(E_XoaChay_TL(first), QString());
    QCOMPARE(box.rows(QStringLiteral("ENPLNHAP"), QStringLiteral("SOTK, MA_NPL, TON")), code("99|M2|40"));
    QCOMPARE(letters(box), code("101|\n102|\n201|\n202|"));
}

// Deleting the later of two runs: an import the earlier run still holds keeps the letter it gave.
void EngineRunTest::lettersAfterDeletion_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<double>("exported"); // by the first dossier, of P (2 M1 each) from 100 of 101
    QTest::addColumn<QString>("letters");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("stock left by the first")) << kind << 10.0 << code("101|L\n102|\n201|H\n202|");
        QTest::newRow(row("used up by the first")) << kind << 50.0 << code("101|H\n102|\n201|H\n202|");
    }
}

void EngineRunTest::lettersAfterDeletion()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(double, exported);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    box.normWithLoss(code("P"), code("M1"), 2, 0);
    const qint32 first = box.runnableDossier(1, 101, 100, 201, exported);
    QCOMPARE(E_Chay_TL(first), QString());
    const qint32 second = box.runnableDossier(2, 102, 30, 202, 5);
    box.bk01(second,
             box.scalar(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SOTK = 101")).toInt());
    QCOMPARE(E_Chay_TL(second), QString());

    QCOMPARE(E_XoaChay_TL(second), QString());
    QTEST(letters(box), "letters");
}

void EngineRunTest::deletionRefusals_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("state");     // of dossier 5
    QTest::addColumn<int>("nextState"); // of dossier 6, -1 for none
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("message");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        const auto row
            = [&name](const char *what) { return (name + QStringLiteral(": ") + code(what)).toLatin1(); };
        QTest::newRow(row("no dossier"))
            << kind << 1 << -1 << false << QStringLiteral("LÇn thanh lý nµy kh«ng cã");
        QTest::newRow(row("not run"))
            << kind << 0 << -1 << true
            << QStringLiteral("LÇn thanh lý nµy ch\u00ada ch¹y, kh«ng thÓ xo¸ ch¹y l¹i");
        QTest::newRow(row("next run"))
            << kind << 1 << 1 << true << QStringLiteral("LÇn thanh lý tr\u00adíc ch\u00ada xo¸");
        QTest::newRow(row("closed")) << kind << 401 << -1 << true
                                     << QStringLiteral(
                                            "Hå s¬ thanh lý nµy ®· ®ãng, kh«ng thÓ xo¸ ch¹y thanh lý");
    }
}

void EngineRunTest::deletionRefusals()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, state);
    QFETCH(int, nextState);
    QFETCH(bool, exists);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    qint32 key = normAndDossier(box, 5);
    QCOMPARE(E_Chay_TL(key), QString());
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI_V2 = ? WHERE _DLanThanhLyID = ?"),
             {state, key});
    if (nextState >= 0) {
        box.batch(6, nextState, code("V2"));
    }
    if (!exists) {
        key += 100;
    }
    const QString before = box.engineTables() + letters(box) + states(box, key);
    EngineMessages told;
    QCOMPARE(E_XoaChay_TL(key, {}, &told), message);
    QCOMPARE(toldLines(told), QStringList{QStringLiteral("refusal: ") + message});
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(box.engineTables() + letters(box) + states(box, key), before);
}

PARV_TEST(EngineRunTest)
#include "tst_enginerun.moc"
