#include "../tst_stagesfixture.h"
#include "common/core/GlobalState.h"

#include "TestRegistry.h"
#include "declarations/forms/clsToKhaiPro.h"

#include <QSet>
#include <thread>

namespace {

const QString kLine = QStringLiteral(
    "_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, STTHANG, MA_HANGKB, MA_HANG, MA_PHU, TEN_HANG, "
    "DINHMUC, NUOC_XX, MA_DVT, LUONG, DGIA_KB, DGIA_TT, MA_DG, TRIGIA_KB, TRIGIA_TT, TGKB_VND, LOAITSXNK, "
    "TS_XNK, TS_TTDB, TS_VAT, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, TL_QUYDOI, MA_THKE, "
    "CHOXULY, TYLE_THUKHAC, TRIGIA_THUKHAC");
// The same record as the adjusted lines hold it, with their set number.
const QString kAdjusted = QStringLiteral(
    "SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, MA_NPL_SP, STTHANG, MA_HANGKB, MA_HANG, TEN_HANG, DINHMUC, "
    "NUOC_XX, MA_DVT, LUONG, DGIA_KB, DGIA_TT, MA_DG, TRIGIA_KB, TRIGIA_TT, TGKB_VND, LOAITSXNK, TS_XNK, "
    "TS_TTDB, TS_VAT, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, TL_QUYDOI, MA_THKE, CHOXULY, "
    "TYLE_THUKHAC, TRIGIA_THUKHAC");
const QString kAdjustedAsLine = QStringLiteral(
    "SOTK, MA_LH, MA_HQ, NAMDK, 0, MA_PHU, MA_NPL_SP, STTHANG, MA_HANGKB, MA_HANG, TEN_HANG, DINHMUC, "
    "NUOC_XX, MA_DVT, LUONG, DGIA_KB, DGIA_TT, MA_DG, TRIGIA_KB, TRIGIA_TT, TGKB_VND, LOAITSXNK, TS_XNK, "
    "TS_TTDB, TS_VAT, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, TL_QUYDOI, MA_THKE, CHOXULY, "
    "TYLE_THUKHAC, TRIGIA_THUKHAC");
const QString kTaxDetail = QStringLiteral(
    "SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, LAN_DC, LAN_DC_CT, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, "
    "TRIGIA_THUKHAC");
const QString kTaxDetailAsLine = QStringLiteral(
    "SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, 0, 0, THUE_XNK, THUE_TTDB, THUE_VAT, PHU_THU, MIENTHUE, "
    "TRIGIA_THUKHAC");
const QString kOfKey = QStringLiteral("_DToKhaiMDID = ?");

enum class Step { Register, Inspect, Tax };

// Set 0 and the stage copies are what they must be after a step that copied `source`.
void checkCopies(StageSandbox &s, qint32 key, const QString &source)
{
    const QString lines = s.rows(source, kLine, kOfKey, {key});
    QVERIFY(!lines.isEmpty());
    QCOMPARE(s.rows(QStringLiteral("DHANGMDTH"), kLine, kOfKey, {key}), lines);
    QCOMPARE(s.rows(QStringLiteral("DHANGMDDC"), kAdjusted, QStringLiteral("LAN_DC = 0")),
             s.rows(source, kAdjustedAsLine, kOfKey, {key}));
    QCOMPARE(s.rows(QStringLiteral("DHANGMDDC_CT"), kTaxDetail, QStringLiteral("LAN_DC = 0")),
             s.rows(source, kTaxDetailAsLine, kOfKey, {key}));
}

} // namespace

// The transitions of a declaration's stages and the sub-codes of its goods lines.
class StageTransitionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Registration numbers the header and the lines and rebuilds every copy from the declared
    // lines; run again it leaves one copy of each, and later adjustment sets alone.
    void registrationCopiesTheDeclaredLines_data() { TestDatabase::addKindRows(); }
    void registrationCopiesTheDeclaredLines()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(3);
        // A later adjustment of the same declaration, not to be touched.
        QVERIFY(
            s.exec(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, SO_CT, SNAHAN) "
                                  "VALUES (123, 'NSX01', 'C34C', 2007, 1, 'QD9', 30)")));
        QVERIFY(
            s.exec(QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, LUONG) "
                                  "VALUES (123, 'NSX01', 'C34C', 2007, 1, 'X1', 5)")));
        const QString laterSets
            = s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("*"), QStringLiteral("LAN_DC = 1"))
              + s.rows(QStringLiteral("DHANGMDDC"), QStringLiteral("*"), QStringLiteral("LAN_DC = 1"));
        clsToKhaiPro pro;
        for (int run = 0; run < 2; ++run) {
            QVERIFY(pro.DangKy(key, 123, QDate(2007, 3, 5)));
            QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("TTTK, SOTK, NAMDK, MA_LH, MA_HQ"),
                            kOfKey, {key}),
                     QStringLiteral("D|123|2007|NSX01|C34C"));
            QCOMPARE(s.scalar(QStringLiteral("SELECT NGAY_DK FROM DTOKHAIMD")).toDate(), QDate(2007, 3, 5));
            QCOMPARE(
                s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE SOTK = 123 AND NAMDK = 2007 "
                                        "AND MA_LH = 'NSX01' AND MA_HQ = 'C34C'"))
                    .toInt(),
                3);
            QCOMPARE(s.rows(QStringLiteral("DHANGMDKH"), kLine, kOfKey, {key}),
                     s.rows(QStringLiteral("DHANGMDDK"), kLine, kOfKey, {key}));
            checkCopies(s, key, QStringLiteral("DHANGMDDK"));
            QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"),
                            QStringLiteral("SOTK, MA_LH, MA_HQ, NAMDK, SO_CT, SNAHAN"),
                            QStringLiteral("LAN_DC = 0")),
                     QStringLiteral("123|NSX01|C34C|2007|1|275"));
            QCOMPARE(s.scalar(QStringLiteral("SELECT NGAY_HL FROM DDIEUCHINH WHERE LAN_DC = 0")).toDate(),
                     QDate(2007, 3, 5));
        }
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("*"), QStringLiteral("LAN_DC = 1"))
                     + s.rows(QStringLiteral("DHANGMDDC"), QStringLiteral("*"), QStringLiteral("LAN_DC = 1")),
                 laterSets);
    }

    // The key customs' reply gives goes to the lines; set 0 takes its grace days from the system
    // parameter, 275 without one; a declaration without lines still gets its set 0.
    void registrationWithTheRepliedKey_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("graceDays");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("expectedDays");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(qPrintable(name + QStringLiteral(" parameter 180")))
                << kind << QStringLiteral("180") << 2 << 180;
            QTest::newRow(qPrintable(name + QStringLiteral(" no parameter")))
                << kind << QString() << 2 << 275;
            QTest::newRow(qPrintable(name + QStringLiteral(" no lines")))
                << kind << QStringLiteral("275") << 0 << 275;
        }
    }
    void registrationWithTheRepliedKey()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, graceDays);
        QFETCH(int, lines);
        QFETCH(int, expectedDays);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        QVERIFY(s.exec(QStringLiteral("DELETE FROM SXXK_SYSPARAMS WHERE PARAM_Name = 'DELTA_NHAC_TL'")));
        if (!graceDays.isEmpty()) {
            QVERIFY(s.exec(
                QStringLiteral(
                    "INSERT INTO SXXK_SYSPARAMS (PARAM_Name, PARAM_Value) VALUES ('DELTA_NHAC_TL', ?)"),
                {graceDays}));
        }
        const qint32 key = s.declaration(lines);
        clsToKhaiPro pro;
        QVERIFY(
            pro.DangKy(key, 77, QDate(2008, 12, 31),
                       clsToKhaiPro::Registration{QStringLiteral("NSX01"), QStringLiteral("C34C"), 2008}));
        QCOMPARE(s.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("TTTK, SOTK, NAMDK"), kOfKey, {key}),
                 QStringLiteral("D|77|2008"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE SOTK = 77 AND NAMDK = 2008"))
                     .toInt(),
                 lines);
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDKH")).toInt(), lines);
        QCOMPARE(s.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC_CT WHERE SOTK = 77")).toInt(),
                 lines);
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("SOTK, NAMDK, LAN_DC, SNAHAN")),
                 QStringLiteral("77|2008|0|%1").arg(expectedDays));
    }

    // Inspection copies the inspected lines onward with the actual date; the tax step copies the
    // taxed lines into set 0 and leaves the inspected lines and the set's header alone; inspection
    // again takes the declaration back to "K".
    void inspectionAndTaxCopyTheirLines_data() { TestDatabase::addKindRows(); }
    void inspectionAndTaxCopyTheirLines()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(2, QDate(2007, 3, 9));
        clsToKhaiPro pro;
        QVERIFY(pro.DangKy(key, 123, QDate(2007, 3, 5)));
        // What the inspection editor found.
        QVERIFY(s.exec(
            QStringLiteral("UPDATE DHANGMDKH SET LUONG = LUONG + 1, THUE_XNK = 11 WHERE STTHANG = 2")));
        QVERIFY(pro.KiemHoa(key));
        QCOMPARE(pro.GetTTTK(key), QStringLiteral("K"));
        checkCopies(s, key, QStringLiteral("DHANGMDKH"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT NGAY_HL FROM DDIEUCHINH WHERE LAN_DC = 0")).toDate(),
                 QDate(2007, 3, 9));

        // What the tax editor computed, and the set's document number it wrote.
        QVERIFY(s.exec(QStringLiteral("UPDATE DHANGMDTH SET THUE_VAT = 5, PHU_THU = 1")));
        QVERIFY(s.exec(QStringLiteral("UPDATE DDIEUCHINH SET SO_CT = 'CT7' WHERE LAN_DC = 0")));
        const QString inspected = s.rows(QStringLiteral("DHANGMDKH"), kLine);
        const QString setHeader = s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("*"));
        QVERIFY(pro.TinhThue(key));
        QCOMPARE(pro.GetTTTK(key), QStringLiteral("S"));
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDC"), kAdjusted),
                 s.rows(QStringLiteral("DHANGMDTH"), kAdjustedAsLine));
        QCOMPARE(s.rows(QStringLiteral("DHANGMDDC_CT"), kTaxDetail),
                 s.rows(QStringLiteral("DHANGMDTH"), kTaxDetailAsLine));
        QCOMPARE(s.rows(QStringLiteral("DHANGMDKH"), kLine), inspected);
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("*")), setHeader);

        QVERIFY(pro.KiemHoa(key));
        QCOMPARE(pro.GetTTTK(key), QStringLiteral("K"));
        checkCopies(s, key, QStringLiteral("DHANGMDKH"));
    }

    // The workbook imports may inspect a declaration without an actual date: set 0 then has no
    // effective date rather than a wrong one.
    void inspectionWithoutAnActualDate_data() { TestDatabase::addKindRows(); }
    void inspectionWithoutAnActualDate()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(1, QDate());
        clsToKhaiPro pro;
        QVERIFY(pro.DangKy(key, 5, QDate(2007, 3, 5)));
        QVERIFY(pro.KiemHoa(key));
        QCOMPARE(s.rows(QStringLiteral("DDIEUCHINH"), QStringLiteral("NGAY_HL, SO_CT")),
                 QStringLiteral("NULL|1"));
        QCOMPARE(pro.GetTTTK(key), QStringLiteral("K"));
    }

    // A statement that fails undoes the whole step, run alone or inside the caller's transaction,
    // whose own earlier work stays and which goes on; the failure is reported at the step, or by
    // the caller once its transaction is over.
    void aFailingStatementUndoesTheStep_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("insideCaller");
        QTest::addColumn<QString>("location");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            for (const bool inside : {false, true}) {
                const QString where
                    = name + (inside ? QStringLiteral(" inside caller") : QStringLiteral(" alone"));
                QTest::newRow(qPrintable(where + QStringLiteral(" register")))
                    << kind << Step::Register << inside
                    << QStringLiteral("Class:clsToKhaiPro\\Sub:DangKy()\\");
                QTest::newRow(qPrintable(where + QStringLiteral(" inspect")))
                    << kind << Step::Inspect << inside
                    << QStringLiteral("Class:clsToKhaiPro\\Sub:KiemHoa()\\");
                QTest::newRow(qPrintable(where + QStringLiteral(" tax")))
                    << kind << Step::Tax << inside << QStringLiteral("Class:clsToKhaiPro\\Sub:TinhThue()\\");
            }
        }
    }
    void aFailingStatementUndoesTheStep()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(Step, step);
        QFETCH(bool, insideCaller);
        QFETCH(QString, location);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(2);
        clsToKhaiPro pro;
        if (step != Step::Register) {
            QVERIFY(pro.DangKy(key, 123, QDate(2007, 3, 5)));
            QVERIFY(s.exec(QStringLiteral("UPDATE DHANGMDKH SET THUE_XNK = 99")));
        }
        if (step == Step::Tax) {
            QVERIFY(pro.KiemHoa(key));
            QVERIFY(s.exec(QStringLiteral("UPDATE DHANGMDTH SET THUE_VAT = 42")));
        }
        // The last statement of every step writes the tax detail of set 0: make it fail.
        QVERIFY(
            s.exec(QStringLiteral("ALTER TABLE DHANGMDDC_CT RENAME COLUMN TRIGIA_THUKHAC TO TRIGIA_KHAC")));
        const QString before = s.everything();

        Connection &c = s.connection();
        if (insideCaller) {
            QVERIFY(c.beginTransaction());
            QVERIFY(
                s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = 'HS1' WHERE _DToKhaiMDID = ?"), {key}));
        }
        ScriptedDialogs dialogs;
        QString shown;
        if (!insideCaller) {
            expectErrorWindow(dialogs, &shown);
        }
        bool done = true;
        switch (step) {
        case Step::Register:
            done = pro.DangKy(key, 456, QDate(2007, 4, 1));
            break;
        case Step::Inspect:
            done = pro.KiemHoa(key);
            break;
        case Step::Tax:
            done = pro.TinhThue(key);
            break;
        }
        QVERIFY(!done);
        if (insideCaller) {
            // Nothing is shown while the caller's transaction holds its locks: the caller reports
            // the kept failure once it is done.
            QVERIFY(pro.hasFailure());
            QVERIFY(!pro.failureText().isEmpty());
        }
        QVERIFY2(shown.contains(location) || insideCaller, qPrintable(shown));
        QVERIFY2(Global::state().gsLastSQL.contains(QStringLiteral("DHANGMDDC_CT")),
                 qPrintable(Global::state().gsLastSQL));
        if (insideCaller) {
            QVERIFY(c.inTransaction());
            // The caller's transaction is still usable and keeps its own work.
            QVERIFY(
                s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = 'HS2' WHERE _DToKhaiMDID = ?"), {key}));
            QVERIFY(c.commit());
            expectErrorWindow(dialogs, &shown);
            pro.reportFailure();
            QVERIFY2(shown.contains(location), qPrintable(shown));
            QVERIFY(!pro.hasFailure());
            QVERIFY(
                s.exec(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = NULL WHERE _DToKhaiMDID = ?"), {key}));
        }
        QCOMPARE(s.everything(), before);
    }

    // Inside the caller's transaction a step that succeeded is undone with the caller's work.
    void aStepGoesWithTheCallersTransaction_data() { TestDatabase::addKindRows(); }
    void aStepGoesWithTheCallersTransaction()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(2);
        const QString before = s.everything();
        Connection &c = s.connection();
        QVERIFY(c.beginTransaction());
        clsToKhaiPro pro;
        QVERIFY(pro.DangKy(key, 123, QDate(2007, 3, 5)));
        QVERIFY(pro.KiemHoa(key));
        QVERIFY(!pro.GetMA_PHU(key).isEmpty());
        QCOMPARE(pro.GetTTTK(key), QStringLiteral("K"));
        QVERIFY(c.rollback());
        QCOMPARE(s.everything(), before);
    }

    // A declaration that is not there is a failure of the step, reported, with nothing written.
    void aMissingDeclarationFails_data() { TestDatabase::addKindRows(); }
    void aMissingDeclarationFails()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        s.declaration(1);
        const QString before = s.everything();
        clsToKhaiPro pro;
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QVERIFY(
            !pro.DangKy(4711, 1, QDate(2007, 3, 5),
                        clsToKhaiPro::Registration{QStringLiteral("NSX01"), QStringLiteral("C34C"), 2007}));
        QVERIFY(shown.contains(QStringLiteral("Class:clsToKhaiPro\\Sub:DangKy()\\")));
        expectErrorWindow(dialogs);
        QVERIFY(!pro.KiemHoa(4711));
        expectErrorWindow(dialogs);
        QVERIFY(!pro.TinhThue(4711));
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(pro.GetMA_PHU(4711), QString());
        QVERIFY(shown.contains(QStringLiteral("Class:clsToKhaiPro\\Sub:GetMA_PHU()\\")));
        expectErrorWindow(dialogs);
        QCOMPARE(pro.GetTTTK(4711), QString());
        QCOMPARE(s.everything(), before);
    }

    // Sub-codes: the key followed by a counter that starts at 1 and only grows.
    void subCodesCountFromOne_data() { TestDatabase::addKindRows(); }
    void subCodesCountFromOne()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(0);
        clsToKhaiPro pro;
        QCOMPARE(pro.GetMA_PHU(key), QString::number(key) + QStringLiteral("1"));
        QCOMPARE(s.scalar(QStringLiteral("SELECT _MA_PHU_Max FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                     .toInt(),
                 1);
        QCOMPARE(pro.GetMA_PHU(key), QString::number(key) + QStringLiteral("2"));
        QVERIFY(s.exec(QStringLiteral("UPDATE DTOKHAIMD SET _MA_PHU_Max = 41")));
        QCOMPARE(pro.GetMA_PHU(key), QString::number(key) + QStringLiteral("42"));
    }

    // Two workstations taking sub-codes of one declaration at once never get the same one.
    void twoConnectionsNeverShareASubCode_data() { TestDatabase::addKindRows(); }
    void twoConnectionsNeverShareASubCode()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StageSandbox s(db);
        const qint32 key = s.declaration(0);
        constexpr int kEach = 40;
        QStringList codes[2];
        QString failures[2];
        const ConnectionSettings settings = db.settings();
        const auto take = [&](int who) {
            Connection own;
            if (!own.open(settings)) {
                failures[who] = TestDatabase::errorsOf(own);
                return;
            }
            try {
                for (int i = 0; i < kEach; ++i) {
                    codes[who] << clsToKhaiPro::takeSubCode(own, key);
                }
            } catch (const Error &e) {
                failures[who] = e.description();
            }
        };
        std::thread first(take, 0);
        std::thread second(take, 1);
        first.join();
        second.join();
        QVERIFY2(failures[0].isEmpty(), qPrintable(failures[0]));
        QVERIFY2(failures[1].isEmpty(), qPrintable(failures[1]));
        const QSet<QString> distinct(codes[0].cbegin(), codes[0].cend());
        QSet<QString> all = distinct;
        all.unite(QSet<QString>(codes[1].cbegin(), codes[1].cend()));
        QCOMPARE(all.size(), 2 * kEach);
        QCOMPARE(s.scalar(QStringLiteral("SELECT _MA_PHU_Max FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key})
                     .toInt(),
                 2 * kEach);
    }
};

PARV_TEST(StageTransitionsTest)
#include "tst_stages.moc"
