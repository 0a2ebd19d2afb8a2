#include "../tst_schedulehelpers.h"
#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/forms/NumberInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/pickers/DeclarationPickers.h"
#include "settlement/pickers/SchedulePickers.h"
#include "settlement/schedules/ScheduleImportWindow.h"
#include "settlement/schedules/ScheduleImports.h"
#include "settlement/schedules/SchedulePrints2.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/frmBK07.h"
#include "settlement/schedules/frmBK09.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

constexpr auto kChanged = "®· bÞ thay ®æi bëi ng\u00adêi kh¸c";
constexpr auto kClosed = "qua b\u00adíc nhËp b¶ng kª";

/// A TCVN3 text of this file (kept as UTF-8 here, each character one TCVN3 byte).
QString tcvn(const char *text)
{
    return QString::fromUtf8(text);
}

/// Stored dates read back as days, whatever form the driver gives them.
QString days(QString rows)
{
    return rows.replace(QStringLiteral("T00:00:00.000"), QString())
        .replace(QStringLiteral("T00:00:00"), QString());
}

/// A BK09 row of declaration `number` of the batch.
void bk09Row(SettlementSandbox &box, qint32 batch, int batchNumber, int number, const char *code,
             const QVariant &nk = {}, const QString &enterprise = tcvn(SettlementSandbox::kEnterprise))
{
    box.exec(
        QStringLiteral("INSERT INTO DCHITIETNT (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                       "MA_NPL, NGAY_NT, NOP_NK) VALUES (?, ?, ?, ?, 'NSX01', 2024, 'C34C', ?, ?, ?)"),
        {batch, batchNumber, enterprise, number, tcvn(code), QDate(2024, 4, 1), nk});
}

/// Adjustment set `set` of import declaration `number` with one goods line.
void adjusted(SettlementSandbox &box, int number, int set, const char *code, const QVariant &nk,
              const QVariant &vat, const QVariant &ttdb = {}, const QVariant &other = {})
{
    box.exec(QStringLiteral("INSERT INTO DDIEUCHINH (SOTK, MA_LH, NAMDK, MA_HQ, LAN_DC) "
                            "SELECT ?, 'NSX01', 2024, 'C34C', ? WHERE NOT EXISTS (SELECT 1 FROM DDIEUCHINH "
                            "WHERE SOTK = ? AND LAN_DC = ?)"),
             {number, set, number, set});
    const int line = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDC")).toInt();
    box.exec(QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, NAMDK, MA_HQ, LAN_DC, MA_PHU, MA_NPL_SP, "
                            "THUE_XNK, THUE_VAT, THUE_TTDB, TRIGIA_THUKHAC) "
                            "VALUES (?, 'NSX01', 2024, 'C34C', ?, ?, ?, ?, ?, ?, ?)"),
             {number, set, QStringLiteral("P%1").arg(line), tcvn(code), nk, vat, ttdb, other});
}

const QVariant kNull = QVariant(QMetaType::fromType<double>());

} // namespace

// --- BK09's automatic filling ---------------------------------------------------------------

class Bk09AutoFillTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void paidInFull_data();
    void paidInFull();
    void paidInFullRefusals_data();
    void paidInFullRefusals();
    void carryOver_data();
    void carryOver();
};

void Bk09AutoFillTest::paidInFull_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<double>("total");
    const struct
    {
        const char *name;
        const char *setup;
        const char *rows;
        double total;
    } cases[] = {
        {"latest set, summed per code", "latest", "V1|2024-05-02|7|3|NULL|NULL\nV2|2024-05-02|1|NULL|NULL|2",
         13},
        {"no adjustment set empties", "none", "", 0},
        {"null taxes give a row of nulls", "nulls", "V1|2024-05-02|NULL|NULL|NULL|NULL", 0},
        {"another enterprise's adjustments", "foreign", "", 0},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << tcvn(c.setup) << tcvn(c.rows) << c.total;
        }
    }
}

void Bk09AutoFillTest::paidInFull()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, setup);
    QFETCH(QString, rows);
    QFETCH(double, total);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1);
    const qint32 import = setup == QLatin1String("foreign")
                              ? box.declaration({.number = 21, .enterprise = QStringLiteral("0999999999")})
                              : box.importDeclaration(21);
    Q_UNUSED(import);
    bk09Row(box, batch, 1, 21, "V9", 4.0);
    if (setup == QLatin1String("latest")) {
        adjusted(box, 21, 1, "V1", 100.0, 100.0);
        adjusted(box, 21, 2, "V1", 5.0, 3.0);
        adjusted(box, 21, 2, "V1", 2.0, kNull);
        adjusted(box, 21, 2, "V2", 1.0, kNull, kNull, 2.0);
    } else if (setup == QLatin1String("nulls")) {
        adjusted(box, 21, 1, "V1", kNull, kNull);
    } else if (setup == QLatin1String("foreign")) {
        adjusted(box, 21, 1, "V1", 5.0, 3.0);
    }
    // The other enterprise's row stays whatever happens.
    bk09Row(box, batch, 1, 21, "V8", 1.0, QStringLiteral("0999999999"));
    frmBK09 *w = Forms::instance<frmBK09>();
    clsBK09Form &c = openController<frmBK09>(batch, 1, 0);
    if (setup != QLatin1String("foreign")) {
        QCOMPARE(w->txtToKhai()->text(), QStringLiteral("21/NSX01/2024/C34C"));
        QCOMPARE(w->txtTongTienThue()->number(), 4.0);
    }
    w->txtNgay_NT()->setDate(QDate(2024, 5, 2));
    dialogs.expectMessage(QStringLiteral("®· nép hÕt thuÕ"), MsgResult::Yes);
    dialogs.expectMessage(QStringLiteral("§· thùc hiÖn xong"), MsgResult::Ok);
    c.LoadAllAuto();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(w->txtTongTienThue()->number(), total);
    QVERIFY(!c.isChanged());
    const QString kept
        = setup == QLatin1String("foreign") ? QStringLiteral("V9|2024-04-01|4|NULL|NULL|NULL") : QString();
    QCOMPARE(days(box.rows(QStringLiteral("DCHITIETNT"),
                           QStringLiteral("MA_NPL, NGAY_NT, NOP_NK, NOP_VAT, NOP_TTDB, NOP_CLGIA"),
                           QStringLiteral("MA_DV = ?"), {tcvn(SettlementSandbox::kEnterprise)})),
             setup == QLatin1String("foreign") ? kept : rows);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DCHITIETNT WHERE MA_DV = '0999999999'")).toInt(),
             1);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK09 FROM DLANTHANHLY")).toInt(), 1);
}

void Bk09AutoFillTest::paidInFullRefusals_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    const struct
    {
        const char *name;
        const char *message;
    } cases[] = {
        {"read-only batch", kClosed},
        {"state changed", kChanged},
        {"answered no", "®· nép hÕt thuÕ"},
        {"no date", "Ch\u00ada nhËp ngµy nép thuÕ"},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << tcvn(c.name) << tcvn(c.message);
        }
    }
}

void Bk09AutoFillTest::paidInFullRefusals()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const bool readOnly = refusal == QLatin1String("read-only batch");
    const qint32 batch = box.batch(1, readOnly ? 1 : 0);
    box.importDeclaration(21);
    bk09Row(box, batch, 1, 21, "V9", 4.0);
    adjusted(box, 21, 1, "V1", 5.0, 3.0);
    frmBK09 *w = Forms::instance<frmBK09>();
    clsBK09Form &c = openController<frmBK09>(batch, 1, readOnly ? 1 : 0);
    w->txtNgay_NT()->setDate(refusal == QLatin1String("no date") ? QDate() : QDate(2024, 5, 2));
    if (refusal == QLatin1String("state changed")) {
        box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    }
    if (refusal == QLatin1String("no date")) {
        dialogs.expectMessage(QStringLiteral("®· nép hÕt thuÕ"), MsgResult::Yes);
    }
    dialogs.expectMessage(message, refusal == QLatin1String("answered no") ? MsgResult::No : MsgResult::Ok);
    c.LoadAllAuto();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DCHITIETNT"), QStringLiteral("MA_NPL, NOP_NK")),
             QStringLiteral("V9|4"));
    QCOMPARE(c.oRsNPLList()->recordCount(), 1);
}

void Bk09AutoFillTest::carryOver_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("rows");
    const struct
    {
        const char *name;
        const char *message;
        const char *rows;
    } cases[] = {
        {"copies the BK01 declarations", "§· thùc hiÖn xong", "21|V1|2024-04-01|7\n21|V2|2024-04-01|NULL"},
        {"schedule not empty", "§· cã th«ng tin cho b¶ng kª", "23|V5|2024-04-01|1"},
        {"first batch", "lÇn thanh lý ®Çu tiªn", ""},
        {"no previous batch", "lÇn thanh lý ®Çu tiªn", ""},
        {"read-only batch", kClosed, ""},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << tcvn(c.name) << tcvn(c.message) << tcvn(c.rows);
        }
    }
}

void Bk09AutoFillTest::carryOver()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, rows);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const bool first = setup == QLatin1String("first batch");
    const bool readOnly = setup == QLatin1String("read-only batch");
    // Another batch holds the previous rows: number 1 where it is the previous one, else 7.
    const qint32 previous = box.batch(setup == QLatin1String("no previous batch") || first ? 7 : 1);
    const qint32 batch = box.batch(first ? 1 : 2, readOnly ? 401 : 0);
    const qint32 a = box.importDeclaration(21);
    const qint32 b = box.importDeclaration(22);
    box.importDeclaration(23);
    box.bk01(batch, a);
    bk09Row(box, previous, 1, 21, "V1", 7.0);
    bk09Row(box, previous, 1, 21, "V2");
    bk09Row(box, previous, 1, 22, "V3", 2.0);
    bk09Row(box, previous, 1, 21, "V4", 2.0, QStringLiteral("0999999999"));
    Q_UNUSED(b);
    if (setup == QLatin1String("schedule not empty")) {
        bk09Row(box, batch, 2, 23, "V5", 1.0);
    }
    clsBK09Form &c = openController<frmBK09>(batch, first ? 1 : 2, readOnly ? 401 : 0);
    if (!readOnly && setup != QLatin1String("schedule not empty")) {
        dialogs.expectMessage(QStringLiteral("lÊy th«ng tin nép thuÕ"), MsgResult::Yes);
    }
    dialogs.expectMessage(message, MsgResult::Ok);
    c.GetAuToNT();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(days(box.rows(QStringLiteral("DCHITIETNT"), QStringLiteral("SOTK, MA_NPL, NGAY_NT, NOP_NK"),
                           QStringLiteral("_DLanThanhLyID = ?"), {batch})),
             rows);
    if (setup == QLatin1String("copies the BK01 declarations")) {
        QCOMPARE(
            box.scalar(QStringLiteral("SELECT MIN(LAN_TL) FROM DCHITIETNT WHERE _DLanThanhLyID = ?"), {batch})
                .toInt(),
            2);
        QCOMPARE(c.oRsNPLList()->recordCount(), 2);
        QCOMPARE(
            box.scalar(QStringLiteral("SELECT _PassBK09 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {batch})
                .toInt(),
            1);
    }
}

// --- BK07 and BK09 as two-list schedules ----------------------------------------------------

class Bk0709ScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void readOnlyMatrix_data();
    void readOnlyMatrix();
    void takingAndSaving_data();
    void takingAndSaving();
};

void Bk0709ScheduleTest::readOnlyMatrix_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<int>("state");
    for (const int schedule : {7, 9}) {
        for (const int state : {0, 1, 401}) {
            QTest::newRow(QStringLiteral("BK0%1 state %2").arg(schedule).arg(state).toLatin1().constData())
                << schedule << state;
        }
    }
}

void Bk0709ScheduleTest::readOnlyMatrix()
{
    QFETCH(int, schedule);
    QFETCH(int, state);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1, state);
    box.importDeclaration(10);
    const QString table = schedule == 7 ? QStringLiteral("DNPLNTMAN") : QStringLiteral("DCHITIETNT");
    box.exec(QStringLiteral("INSERT INTO ") + table
                 + QStringLiteral(" (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL) "
                                  "VALUES (?, 1, '0100100100', 10, 'NSX01', 2024, 'C34C', 'V1')"),
             {batch});
    const bool editable = state == 0;
    RecordsetPtr none;
    FakePicker declarations(schedule == 7 ? ScheduleList::BK07Declarations : ScheduleList::BK09Declarations,
                            &none);
    FakePicker materials(schedule == 7 ? ScheduleList::BK07Materials : ScheduleList::BK09Materials, &none);
    TwoListScheduleWindow *w = nullptr;
    TwoListScheduleController *c = nullptr;
    if (schedule == 7) {
        w = Forms::instance<frmBK07>();
        c = &openController<frmBK07>(batch, 1, state);
    } else {
        w = Forms::instance<frmBK09>();
        c = &openController<frmBK09>(batch, 1, state);
    }
    QCOMPARE(w->cmdGhi()->isEnabled(), editable);
    QCOMPARE(w->grdNPL()->allowUpdate(), editable);
    QCOMPARE(w->grdNPL()->allowDelete(), editable);
    QCOMPARE(w->grdNPL()->allowAddNew(), editable);
    QCOMPARE(w->grdToKhaiN()->allowUpdate(), editable);
    if (!editable) {
        dialogs.expectMessage(tcvn(kClosed), MsgResult::Ok);
        dialogs.expectMessage(tcvn(kClosed), MsgResult::Ok);
    }
    QTest::keyClick(w->grdToKhaiN(), Qt::Key_F9);
    QTest::keyClick(w->grdNPL(), Qt::Key_F9);
    QCOMPARE(declarations.opened.size() + materials.opened.size(), editable ? 2 : 0);
    if (editable) {
        QCOMPARE(materials.opened.first().declarationKey, c->DToKhaiID_Curr);
    }
    // A read-only save writes nothing, not even the flag.
    c->oRsNPLList()->moveFirst();
    c->oRsNPLList()->setValue(schedule == 7 ? QStringLiteral("LUONG_NT") : QStringLiteral("NOP_NK"), 3.0);
    c->DataChange();
    QVERIFY(c->Save(true));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ")
                        + (schedule == 7 ? QStringLiteral("LUONG_NT") : QStringLiteral("NOP_NK"))
                        + QStringLiteral(" = 3"))
                 .toInt(),
             editable ? 1 : 0);
    QCOMPARE(dialogs.pending(), 0);
}

void Bk0709ScheduleTest::takingAndSaving_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("schedule");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const int schedule : {7, 9}) {
            QTest::newRow(QStringLiteral("%1/BK0%2").arg(name).arg(schedule).toLatin1().constData())
                << kind << schedule;
        }
    }
}

void Bk0709ScheduleTest::takingAndSaving()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, schedule);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    QList<std::pair<int, bool>> markers;
    SettlementState::setMarkerHook([&markers](int n, bool visible) { markers.append({n, visible}); });
    const auto unhook = qScopeGuard([] { SettlementState::setMarkerHook({}); });
    const qint32 batch = box.batch(3);
    const qint32 a = box.importDeclaration(31);
    const qint32 b = box.importDeclaration(32);
    box.material(QStringLiteral("V1"), QStringLiteral("V¶i"));
    const bool bk09 = schedule == 9;
    const QString table = bk09 ? QStringLiteral("DCHITIETNT") : QStringLiteral("DNPLNTMAN");
    const QString amount = bk09 ? QStringLiteral("NOP_NK") : QStringLiteral("LUONG_NT");
    RecordsetPtr declarations = chosenDeclarations(box, {a, b});
    RecordsetPtr materials = chosenMaterials(box, {QStringLiteral("V1"), QStringLiteral("V2")});
    FakePicker tknPicker(bk09 ? ScheduleList::BK09Declarations : ScheduleList::BK07Declarations,
                         &declarations);
    FakePicker nplPicker(bk09 ? ScheduleList::BK09Materials : ScheduleList::BK07Materials, &materials);
    TwoListScheduleController &c
        = bk09 ? static_cast<TwoListScheduleController &>(openController<frmBK09>(batch, 3, 0))
               : openController<frmBK07>(batch, 3, 0);
    QCOMPARE(c.oRsTKNList()->recordCount(), 0);
    QCOMPARE(c.DToKhaiID_Curr, 0);

    // Declarations into an empty list: the first becomes current; nothing is stored for them.
    c.TKNSelectedPro();
    QCOMPARE(c.oRsTKNList()->recordCount(), 2);
    QCOMPARE(c.DToKhaiID_Curr, a);
    QVERIFY(!c.isChanged());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0);

    // Raw materials of the declaration; BK09 dates a first pick today.
    c.NPLSelectedPro();
    QVERIFY(c.isChanged());
    c.oRsNPLList()->moveFirst();
    QCOMPARE(c.UbcFetchNPL(c.oRsNPLList()->bookmark(), 2).toString(), QStringLiteral("V¶i"));
    c.oRsNPLList()->setValue(amount, 12.5);

    // The batch was run meanwhile: refused, kept.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    dialogs.expectMessage(tcvn(kChanged), MsgResult::Ok);
    QVERIFY(!c.Save(true));
    QVERIFY(c.isChanged());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0);
    dialogs.expectMessage(tcvn(kChanged), MsgResult::Ok);
    QVERIFY(!c.leaveDeclaration());

    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0"));
    QVERIFY(c.Save(true));
    QVERIFY(!c.isChanged());
    const QString dated = bk09 ? QDate::currentDate().toString(Qt::ISODate) : QStringLiteral("-");
    QCOMPARE(
        days(box.rows(table, QStringLiteral("MA_NPL, ") + amount
                                 + QStringLiteral(", LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ")
                                 + (bk09 ? QStringLiteral(", NGAY_NT") : QString()))),
        QStringLiteral("V1|12.5|3|0100100100|31|NSX01|2024|C34C%1\nV2|NULL|3|0100100100|31|NSX01|2024|C34C%1")
            .arg(bk09 ? QLatin1Char('|') + dated : QString()));
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK0%1 FROM DLANTHANHLY").arg(schedule)).toInt(), 1);
    QCOMPARE(markers.last(), (std::pair<int, bool>{schedule, true}));

    // A raw material picked into a declaration that has rows gets no date.
    materials = chosenMaterials(box, {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")});
    c.NPLSelectedPro();
    QVERIFY(c.Save(true));
    if (bk09) {
        QVERIFY(box.scalar(QStringLiteral("SELECT NGAY_NT FROM DCHITIETNT WHERE MA_NPL = 'V3'")).isNull());
    }

    // The other declaration: its own, empty list; back on the first, its stored rows.
    c.oRsTKNList()->moveLast();
    c.followDeclarationRow();
    QCOMPARE(c.DToKhaiID_Curr, b);
    QCOMPARE(c.oRsNPLList()->recordCount(), 0);
    c.ReLoaSNPL();
    QCOMPARE(c.DToKhaiID_Curr, a);
    QCOMPARE(c.oRsNPLList()->recordCount(), 3);

    // Reopened, the declaration list is derived from the stored rows.
    Forms::reset();
    TwoListScheduleController &again
        = bk09 ? static_cast<TwoListScheduleController &>(openController<frmBK09>(batch, 3, 0))
               : openController<frmBK07>(batch, 3, 0);
    QCOMPARE(again.oRsTKNList()->recordCount(), 1);
    QCOMPARE(again.DToKhaiID_Curr, a);
    QCOMPARE(dialogs.pending(), 0);
}

// --- The clerk's road through BK09 -----------------------------------------------------------

class Bk09FlowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void syntheticYear_data() { TestDatabase::addKindRows(); }
    void syntheticYear();
};

void Bk09FlowTest::syntheticYear()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(7)));
    SettlementSandbox box(db);
    box.copyTemplates();
    SmallYear::logOn();
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 1, 0)"),
             {SampleYear::enterpriseCode(), SampleYear::officeCode()});
    const qint32 batch = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    // BK01 holds the enterprise's first two import declarations with goods lines.
    const RecordsetPtr imports = Recordset::open(
        box.connection(),
        QStringLiteral(
            "SELECT D._DToKhaiMDID FROM DTOKHAIMD D WHERE D._XorN = 'N' AND D.MA_DV = ? AND D.MA_HQ = ? "
            "AND EXISTS (SELECT 1 FROM DHANGMDDK H WHERE H._DToKhaiMDID = D._DToKhaiMDID) "
            "ORDER BY D._DToKhaiMDID"),
        {SampleYear::enterpriseCode(), SampleYear::officeCode()});
    QVERIFY(imports && imports->recordCount() >= 2);
    for (int i = 0; i < 2; ++i, imports->moveNext()) {
        box.bk01(batch, imports->value(0).toInt());
    }
    ScriptedDialogs dialogs;
    frmBK09 *bk09 = Forms::instance<frmBK09>();

    // Two declarations picked, every raw material of the first, an amount typed, saved, closed.
    int materials = 0;
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [](QWidget *w) {
                    auto *picker = static_cast<frmChonToKhaiNChoBK09 *>(w);
                    picker->addOneButton()->click();
                    picker->addOneButton()->click();
                    picker->okButton()->click();
                    return 0;
                },
                QStringLiteral("frmChonToKhaiNChoBK09"));
            QTest::keyClick(bk09->grdToKhaiN(), Qt::Key_F9);
            if (bk09->objForm->oRsTKNList()->recordCount() != 2 || bk09->objForm->DToKhaiID_Curr < 1) {
                return 0;
            }
            dialogs.expectModal(
                [](QWidget *w) {
                    auto *picker = static_cast<frmChonNPLChoBK09 *>(w);
                    picker->addAllButton()->click();
                    picker->okButton()->click();
                    return 0;
                },
                QStringLiteral("frmChonNPLChoBK09"));
            QTest::keyClick(bk09->grdNPL(), Qt::Key_F9);
            materials = bk09->objForm->oRsNPLList()->recordCount();
            bk09->objForm->oRsNPLList()->moveFirst();
            bk09->objForm->oRsNPLList()->setValue(QStringLiteral("NOP_NK"), 1500.0);
            bk09->objForm->DataChange();
            // Closing with the edit pending asks; Cancel keeps the window.
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
            bk09->cmdDong()->click();
            if (!bk09->isLoaded()) {
                return 0;
            }
            bk09->cmdGhi()->click();
            bk09->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK09"));
    frmBK09::open(batch, 1, 0);
    QVERIFY(materials > 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DCHITIETNT WHERE _DLanThanhLyID = ?"), {batch})
                 .toInt(),
             materials);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DCHITIETNT WHERE NGAY_NT IS NULL")).toInt(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK09 FROM DLANTHANHLY")).toInt(), 1);

    // Opened again: one more payment of the first raw material read from the clerk's workbook (F6),
    // then the declaration with rows, its rows, the total, the print.
    const QString material
        = box.scalar(QStringLiteral("SELECT MIN(MA_NPL) FROM DCHITIETNT WHERE _DLanThanhLyID = ?"), {batch})
              .toString();
    const QString book
        = writeBook(box.folder(), {{material, QStringLiteral("20/03/2024"), QStringLiteral("250"),
                                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}});
    int declarations = 0;
    int rows = 0;
    double total = 0;
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [&](QWidget *w) {
                    return fillAndRun(w, book,
                                      {{ImportField::Code, QStringLiteral("A")},
                                       {ImportField::Date, QStringLiteral("B")},
                                       {ImportField::DutyPaid, QStringLiteral("C")},
                                       {ImportField::VatPaid, QStringLiteral("D")},
                                       {ImportField::ExcisePaid, QStringLiteral("E")},
                                       {ImportField::LevyPaid, QStringLiteral("F")}});
                },
                QStringLiteral("frmImportExcelToBK09"));
            dialogs.expectMessage(QStringLiteral("§· import d÷ liÖu xong"), MsgResult::Ok);
            QTest::keyClick(bk09->grdNPL(), Qt::Key_F6);
            declarations = bk09->objForm->oRsTKNList()->recordCount();
            rows = bk09->objForm->oRsNPLList()->recordCount();
            total = bk09->txtTongTienThue()->number();
            bk09->cmdIn()->click();
            bk09->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK09"));
    frmBK09::open(batch, 1, 0);
    QCOMPARE(declarations, 1);
    QCOMPARE(rows, materials + 1);
    QCOMPARE(total, 1750.0);
    // The print lists the stored rows from row 10, numbered; the amount typed is in the totals.
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    {
        WorkbookApplication excel;
        WorkbookSheet &page
            = excel.Workbooks().Open(dialogs.openedDocuments().constLast(), 0, true).Worksheets(1);
        QCOMPARE(page.Range(QStringLiteral("A%1").arg(10 + materials)).Text(),
                 QString::number(materials + 1));
        QCOMPARE(page.Range(QStringLiteral("F%1").arg(std::max(11 + materials, 32))).Text(),
                 QStringLiteral("1750"));
    }
    QCOMPARE(dialogs.pending(), 0);
}

// --- Workbook lists of BK07 and BK09 -------------------------------------------------------------

class Bk0709ListsTest : public QObject
{
    Q_OBJECT

private slots:
    void workbookLists_data();
    void workbookLists();
    void bk07ByRowCount_data();
    void bk07ByRowCount();
    void bk09ByRowCount_data();
    void bk09ByRowCount();
    void bk09DeclarationsByCount_data();
    void bk09DeclarationsByCount();
};

void Bk0709ListsTest::workbookLists_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("lastBold");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("BK07") << 7 << QStringLiteral("J1")
                          << QStringList{
                                 QStringLiteral("M\u00e3 NPL|S\u1ed1 TKN|M\u00e3 LH|N\u0103m \u0111\u0103ng "
                                                "k\u00fd|L\u01b0\u1ee3ng n\u1ed9p thu\u1ebf"),
                                 QStringLiteral("V\u1ea3I|21|NSXXK|2024|2.5"),
                                 QStringLiteral("=V1|21|NSXXK|2024|")};
    QTest::newRow("BK09") << 9 << QStringLiteral("I1")
                          << QStringList{
                                 QStringLiteral("S\u1ed1 TKN|T\u00ean vi\u1ebft t\u1eaft lo\u1ea1i h\u00ecnh|"
                                                "N\u0103m \u0110K|Ng\u00e0y n\u1ed9p thu\u1ebf|M\u00e3 NPL|"
                                                "Ti\u1ec1n n\u1ed9p NK|Ti\u1ec1n n\u1ed9p VAT|Ti\u1ec1n "
                                                "n\u1ed9p TT\u0110B|Ti\u1ec1n n\u1ed9p CL gi\u00e1"),
                                 QStringLiteral("21|NSXXK|2024|01/04/2024|V\u1ea3I|2.5|||"),
                                 QStringLiteral("21|NSXXK|2024||=V1||||")};
}

void Bk0709ListsTest::workbookLists()
{
    QFETCH(int, schedule);
    QFETCH(QString, lastBold);
    QFETCH(QStringList, rows);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const qint32 batch = box.batch(1);
    box.importDeclaration(21);
    ScriptedDialogs dialogs;
    // Nothing stored: nothing shown.
    if (schedule == 7) {
        SchedulePrints2::KhaiBaoBK07(batch);
    } else {
        SchedulePrints2::KhaiBaoBK09(batch);
    }
    QCOMPARE(dialogs.openedDocuments().size(), 0);
    if (schedule == 7) {
        for (const auto &[code, quantity] : {std::pair{"V\u00b6I", QVariant(2.5)}, std::pair{"=V1", kNull}}) {
            box.exec(
                QStringLiteral("INSERT INTO DNPLNTMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, "
                               "MA_HQ, MA_NPL, LUONG_NT) VALUES (?, 1, '0100100100', 21, 'NSX01', 2024, "
                               "'C34C', ?, ?)"),
                {batch, tcvn(code), quantity});
        }
        SchedulePrints2::KhaiBaoBK07(batch);
    } else {
        bk09Row(box, batch, 1, 21, "V\u00b6I", 2.5);
        box.exec(QStringLiteral(
                     "INSERT INTO DCHITIETNT (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                     "MA_NPL) VALUES (?, 1, '0100100100', 21, 'NSX01', 2024, 'C34C', '=V1')"),
                 {batch});
        SchedulePrints2::KhaiBaoBK09(batch);
    }
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    WorkbookApplication excel;
    WorkbookSheet &sheet
        = excel.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
    QCOMPARE(sheet.Name(), QStringLiteral("BK0%1").arg(schedule));
    QVERIFY(sheet.Range(lastBold).Font().Bold());
    QVERIFY(!sheet.Range(lastBold).Offset(0, 1).Font().Bold());
    const int columns = int(rows.constFirst().count(QLatin1Char('|'))) + 1;
    QStringList shown;
    for (int r = 1; r <= rows.size() + 1; ++r) {
        QStringList cells;
        for (int c = 1; c <= columns; ++c) {
            cells << sheet.Cells(r, c).Text();
        }
        shown << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(shown.mid(0, rows.size()), rows);
    QCOMPARE(shown.constLast(), QStringList(columns, QString()).join(QLatin1Char('|')));
}

void Bk0709ListsTest::bk07ByRowCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("blockEnd");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 28;
    QTest::newRow("twenty") << 20 << 28;
    QTest::newRow("twenty-one") << 21 << 29;
}

// Rows from 8, the ruled block to row 28 or one empty row below the last line, the footer under
// it; a row whose raw material is not in the catalogue is left out.
void Bk0709ListsTest::bk07ByRowCount()
{
    QFETCH(int, lines);
    QFETCH(int, blockEnd);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.copyTemplates();
    box.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES ('C34C', ?)"),
             {QStringLiteral("Chi c\u00f4c H\u00b6i quan KCN")});
    box.exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh \u00a7\u00b5 N\u00bdng")});
    const qint32 batch = box.batch(1);
    box.importDeclaration(41);
    box.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i c\u00abt\u00abng"));
    for (int i = 0; i < lines; ++i) {
        box.exec(
            QStringLiteral("INSERT INTO DNPLNTMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                           "MA_NPL, LUONG_NT) VALUES (?, 1, '0100100100', 41, 'NSX01', 2024, 'C34C', ?, ?)"),
            {batch, i == 1 ? QStringLiteral("GONE") : QStringLiteral("V1"), 1.5 + i});
    }
    if (lines > 1) {
        // The row left out still stands for one of the counted lines.
        box.exec(QStringLiteral(
                     "INSERT INTO DNPLNTMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                     "MA_NPL, LUONG_NT) VALUES (?, 1, '0100100100', 41, 'NSX01', 2024, 'C34C', 'V1', 9)"),
                 {batch});
    }
    ScriptedDialogs dialogs;
    if (lines == 0) {
        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai nµo"), MsgResult::Ok);
    }
    SchedulePrints2::InBC07(scheduleDossier(batch));
    QCOMPARE(dialogs.pending(), 0);
    if (lines == 0) {
        QCOMPARE(dialogs.openedDocuments().size(), 0);
        return;
    }
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    const QString path = dialogs.openedDocuments().constFirst();
    WorkbookApplication excel;
    WorkbookSheet &sheet = excel.Workbooks().Open(path, 0, true).Worksheets(1);
    QCOMPARE(sheet.Range(QStringLiteral("A%1").arg(7 + lines)).Text(), QString::number(lines));
    QVERIFY(sheet.Range(QStringLiteral("A%1").arg(8 + lines)).Text().isEmpty());
    QCOMPARE(sheet.Range(QStringLiteral("H%1").arg(blockEnd)).Borders(xl::EdgeBottom).LineStyle(),
             xl::Continuous);
    QVERIFY(sheet.Range(QStringLiteral("B%1").arg(blockEnd + 1))
                .Text()
                .startsWith(QStringLiteral("Ghi ch\u00fa:")));
    QVERIFY(sheet.Range(QStringLiteral("H%1").arg(blockEnd + 2)).MergeCells());
    QCOMPARE(sheet.Range(QStringLiteral("F%1").arg(blockEnd + 3)).Text(),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
    if (lines != 1) {
        return;
    }
    QCOMPARE(sheet.Range(QStringLiteral("B8")).Text(), QStringLiteral("41/NSXXK"));
    QCOMPARE(sheet.Range(QStringLiteral("F8")).Text(), QStringLiteral("V\u1ea3i c\u00f4t\u00f4ng"));
    QString text = ShownWorkbook::dump(path);
    static const QRegularExpression today(
        QStringLiteral("(?i)(ng\u00e0y) (\\d{1,2}) (th\u00e1ng) (\\d{1,2}) (n\u0103m) (\\d{4})"));
    text.replace(today, QStringLiteral("\\1 (d) \\3 (m) \\5 (y)"));
    QCOMPARE(text, GoldenFile::expected(QStringLiteral("settlement/schedules/bk07.txt"), text));
}

void Bk0709ListsTest::bk09ByRowCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("totalsRow");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 32;
    QTest::newRow("twenty-two") << 22 << 32;
    QTest::newRow("twenty-three") << 23 << 33;
}

// Rows from 10, the block to row 32 or one row below the last line, closed by the totals of the
// four amounts; the footer under it; a row whose raw material is not in the catalogue is left out.
void Bk0709ListsTest::bk09ByRowCount()
{
    QFETCH(int, lines);
    QFETCH(int, totalsRow);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.copyTemplates();
    box.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, Ten_HQ) VALUES ('C34C', ?)"),
             {QStringLiteral("Chi c\u00f4c H\u00b6i quan KCN")});
    box.exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh \u00a7\u00b5 N\u00bdng")});
    const qint32 batch = box.batch(1);
    box.material(QStringLiteral("V1"), QStringLiteral("V\u00b6i c\u00abt\u00abng"));
    for (int i = 0; i < lines; ++i) {
        bk09Row(box, batch, 1, 41, i == 1 ? "GONE" : "V1", 1000.0 + i);
    }
    if (lines > 1) {
        bk09Row(box, batch, 1, 41, "V1", kNull);
    }
    ScriptedDialogs dialogs;
    if (lines == 0) {
        dialogs.expectMessage(QStringLiteral("Kh«ng cã NPL nµo"), MsgResult::Ok);
    }
    SchedulePrints2::InBK09A(scheduleDossier(batch));
    QCOMPARE(dialogs.pending(), 0);
    if (lines == 0) {
        QCOMPARE(dialogs.openedDocuments().size(), 0);
        return;
    }
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    const QString path = dialogs.openedDocuments().constFirst();
    WorkbookApplication excel;
    WorkbookSheet &sheet = excel.Workbooks().Open(path, 0, true).Worksheets(1);
    QCOMPARE(sheet.Range(QStringLiteral("A%1").arg(9 + lines)).Text(), QString::number(lines));
    QVERIFY(sheet.Range(QStringLiteral("A%1").arg(10 + lines)).Text().isEmpty());
    QCOMPARE(sheet.Range(QStringLiteral("F%1").arg(totalsRow)).Formula(),
             QStringLiteral("=SUM(F10:F%1)").arg(totalsRow - 1));
    QVERIFY(sheet.Range(QStringLiteral("I%1").arg(totalsRow)).Font().Bold());
    QCOMPARE(sheet.Range(QStringLiteral("I%1").arg(totalsRow)).Borders(xl::EdgeBottom).LineStyle(),
             xl::Continuous);
    QVERIFY(sheet.Range(QStringLiteral("B%1").arg(totalsRow + 1))
                .Text()
                .startsWith(QStringLiteral("Ghi ch\u00fa:")));
    QVERIFY(sheet.Range(QStringLiteral("I%1").arg(totalsRow + 2)).MergeCells());
    QCOMPARE(sheet.Range(QStringLiteral("F%1").arg(totalsRow + 3)).Text(),
             QStringLiteral("Gi\u00e1m \u0111\u1ed1c doanh nghi\u1ec7p"));
    if (lines != 1) {
        return;
    }
    QCOMPARE(sheet.Range(QStringLiteral("B10")).Text(), QStringLiteral("41/NSXXK"));
    QCOMPARE(sheet.Range(QStringLiteral("C10")).Text(), QStringLiteral("01/04/2024"));
    QString text = ShownWorkbook::dump(path);
    static const QRegularExpression today(
        QStringLiteral("(?i)(ng\u00e0y) (\\d{1,2}) (th\u00e1ng) (\\d{1,2}) (n\u0103m) (\\d{4})"));
    text.replace(today, QStringLiteral("\\1 (d) \\3 (m) \\5 (y)"));
    QCOMPARE(text, GoldenFile::expected(QStringLiteral("settlement/schedules/bk09.txt"), text));
}

void Bk0709ListsTest::bk09DeclarationsByCount_data()
{
    QTest::addColumn<int>("declarations");
    QTest::addColumn<int>("closingRow");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one, two raw materials") << 1 << 40;
    QTest::newRow("thirty-one") << 31 << 40;
    QTest::newRow("thirty-two") << 32 << 41;
}

// The schedule's declarations once each on the BK01 template, the table down to row 40 at least,
// the closing block from its last row; nothing at all for an empty schedule.
void Bk0709ListsTest::bk09DeclarationsByCount()
{
    QFETCH(int, declarations);
    QFETCH(int, closingRow);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    box.copyTemplates();
    const qint32 batch = box.batch(1);
    for (int i = 0; i < declarations; ++i) {
        box.importDeclaration(100 + i);
        bk09Row(box, batch, 1, 100 + i, "V1", 1.0);
    }
    if (declarations > 0) {
        bk09Row(box, batch, 1, 100, "V2", 2.0);
    }
    ScriptedDialogs dialogs;
    SchedulePrints2::InBK09(scheduleDossier(batch));
    QCOMPARE(dialogs.pending(), 0);
    if (declarations == 0) {
        QCOMPARE(dialogs.openedDocuments().size(), 0);
        return;
    }
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    const QString path = dialogs.openedDocuments().constFirst();
    WorkbookApplication excel;
    WorkbookSheet &page = excel.Workbooks().Open(path, 0, true).Worksheets(1);
    QCOMPARE(page.Range(QStringLiteral("A%1").arg(8 + declarations)).Text(), QString::number(declarations));
    QCOMPARE(page.Range(QStringLiteral("C2")).MergeArea().Cells(1, 1).Text(),
             QStringLiteral("(T\u1edd khai nh\u1eadp ho\u00e0n thu\u1ebf)"));
    QCOMPARE(page.Range(QStringLiteral("B9")).Text(), QStringLiteral("100/NSXXK"));
    QCOMPARE(page.Range(QStringLiteral("A%1").arg(closingRow - 1)).Borders(xl::EdgeBottom).LineStyle(),
             xl::Continuous);
    QVERIFY(page.Range(QStringLiteral("D%1").arg(closingRow + 2))
                .Text()
                .contains(QStringLiteral(", ng\u00e0y ")));
    if (declarations != 1) {
        return;
    }
    QVERIFY(page.Range(QStringLiteral("A10")).Text().isEmpty());
    QString text = ShownWorkbook::dump(path);
    static const QRegularExpression today(
        QStringLiteral("(?i)(ng\u00e0y) (\\d{1,2}) (th\u00e1ng) (\\d{1,2}) (n\u0103m) (\\d{4})"));
    text.replace(today, QStringLiteral("\\1 (d) \\3 (m) \\5 (y)"));
    QCOMPARE(text, GoldenFile::expected(QStringLiteral("settlement/schedules/bk09_tk.txt"), text));
}

PARV_TEST(Bk09AutoFillTest)
PARV_TEST(Bk0709ScheduleTest)
PARV_TEST(Bk09FlowTest)
PARV_TEST(Bk0709ListsTest)
#include "tst_bk0709.moc"
