#include "../tst_schedulehelpers.h"
#include "../tst_settlementfixture.h"
#include "StaleSaves.h"
#include "TestRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/frmBK01.h"
#include "settlement/schedules/frmBK02.h"
#include "settlement/schedules/frmBK03.h"
#include "settlement/schedules/frmBK04.h"

#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

// --- Taking chosen declarations into BK01 and BK02 -----------------------------------------

class OneListTakingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void taking_data();
    void taking();
    void exportRowsTakeTheCurrentOffice_data() { TestDatabase::addKindRows(); }
    void exportRowsTakeTheCurrentOffice();
};

void OneListTakingTest::taking_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("how"); // "picker", "auto", "auto-keep"
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("given");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("changed");
    // Declarations 1-5 exist; rows are given by declaration index.
    const struct
    {
        const char *name;
        int schedule;
        const char *how;
        QList<int> before, given, after;
        bool changed;
    } cases[] = {
        {"picker, empty choice empties", 1, "picker", {1, 2}, {}, {}, true},
        {"picker, empty on empty", 1, "picker", {}, {}, {}, false},
        {"picker, unchanged keeps rows, marked changed", 1, "picker", {1, 2}, {1, 2}, {1, 2}, true},
        {"picker, into empty in chosen order", 1, "picker", {}, {3, 1, 2}, {3, 1, 2}, true},
        {"picker, merge removes and appends", 1, "picker", {1, 2, 3}, {4, 2}, {2, 4}, true},
        {"BK01 proposal empty changes nothing", 1, "auto", {1, 2}, {}, {1, 2}, false},
        {"BK01 proposal without removal never deletes", 1, "auto-keep", {1, 2}, {3, 1}, {1, 2, 3}, true},
        {"BK01 proposal with removal", 1, "auto", {1, 2}, {2, 5}, {2, 5}, true},
        {"BK02 proposal empty empties", 2, "auto", {1, 2}, {}, {}, true},
        {"BK02 picker merge", 2, "picker", {1, 2, 3}, {3, 5}, {3, 5}, true},
        // Keys far apart are read apart; keys close together with the ones between them.
        {"picker, far apart and close keys", 1, "picker", {}, {5, 1, 2}, {5, 1, 2}, true},
        {"BK02 proposal, far apart keys", 2, "auto", {3}, {5, 1}, {5, 1}, true},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << c.schedule << QString::fromLatin1(c.how) << c.before << c.given << c.after
                << c.changed;
        }
    }
}

void OneListTakingTest::taking()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, schedule);
    QFETCH(QString, how);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, given);
    QFETCH(QList<int>, after);
    QFETCH(bool, changed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const bool exports = schedule == 2;
    const qint32 batch = box.batch(3);
    QList<qint32> keys{0};
    for (int i = 1; i <= 5; ++i) {
        keys << (exports ? box.exportDeclaration(500 + i) : box.importDeclaration(100 + i));
    }
    for (const int i : before) {
        exports ? box.bk02(batch, keys[i]) : box.bk01(batch, keys[i]);
    }
    // A declaration already taken keeps its row as it was, whatever the declaration says now.
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET MA_LH = 'NKD01'"));
    const QString table = QLatin1String(exports ? "DDSTKXFIFO" : "DDSTKNFIFO");
    const QString stored = box.rows(table, QStringLiteral("*"));

    QList<qint32> givenKeys;
    for (const int i : given) {
        givenKeys << keys[i];
    }
    RecordsetPtr chosen = chosenDeclarations(box, givenKeys);
    const ScheduleList list = exports ? ScheduleList::BK02Declarations : ScheduleList::BK01Declarations;
    FakePicker picker(list, &chosen);
    OneListScheduleController &c
        = exports ? static_cast<OneListScheduleController &>(openController<frmBK02>(batch, 3, 0))
                  : static_cast<OneListScheduleController &>(openController<frmBK01>(batch, 3, 0));
    QVERIFY(!c.isChanged());
    if (how == QLatin1String("picker")) {
        c.TKSelectedPro();
    } else {
        c.TKSelectedProTuChon(chosen, how == QLatin1String("auto"));
    }
    QList<qint32> expected;
    for (const int i : after) {
        expected << keys[i];
    }
    QCOMPARE(keysOf(c.list()), expected);
    QCOMPARE(c.isChanged(), changed);
    // Kept rows are untouched; added rows carry the declaration as it is now.
    const RecordsetPtr rows = c.list()->clone();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const int index = keys.indexOf(rows->value(QStringLiteral("_DToKhaiMDID")).toInt());
        const QString type
            = rows->value(exports ? QStringLiteral("MA_LHX") : QStringLiteral("MA_LH")).toString();
        QCOMPARE(type, before.contains(index) ? QLatin1String(exports ? "XSX01" : "NSX01")
                                              : QLatin1String("NKD01"));
        QCOMPARE(rows->value(QStringLiteral("LAN_TL")).toInt(), 3);
    }
    // Nothing reaches the database before the save.
    QCOMPARE(box.rows(table, QStringLiteral("*")), stored);
    QVERIFY(dialogs.messages().isEmpty());
}

void OneListTakingTest::exportRowsTakeTheCurrentOffice()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1);
    const qint32 other = box.declaration({.import = false,
                                          .number = 77,
                                          .registered = QDate(2024, 5, 2),
                                          .goods = QDate(2024, 5, 9),
                                          .office = QStringLiteral("C01E")});
    RecordsetPtr chosen = chosenDeclarations(box, {other});
    FakePicker picker(ScheduleList::BK02Declarations, &chosen);
    clsBK02Form &c = openController<frmBK02>(batch, 1, 0);
    c.TKSelectedPro();
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    QVERIFY(c.SaveToKhaiList());
    QCOMPARE(box.rows(QStringLiteral("DDSTKXFIFO"),
                      QStringLiteral(
                          "_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_THX")),
             QStringLiteral("%1|1|0100100100|C34C|77|XSX01|2024|C01E|2024-05-09T00:00:00.000").arg(batch));
}

// --- Saving and the batch's state ----------------------------------------------------------

class ScheduleSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void modeByBatchState_data();
    void modeByBatchState();
    void saveFollowsTheStoredState_data() { TestDatabase::addKindRows(); }
    void saveFollowsTheStoredState();
    void closingAsks_data() { TestDatabase::addKindRows(); }
    void closingAsks();
    void importKeys_data();
    void importKeys();
    void otherWorkstation_data();
    void otherWorkstation();
};

void ScheduleSaveTest::modeByBatchState_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<int>("state");
    for (const int schedule : {1, 2, 3, 4}) {
        for (const int state : {0, 1, 401}) {
            QTest::newRow(QStringLiteral("BK0%1 state %2").arg(schedule).arg(state).toLatin1().constData())
                << schedule << state;
        }
    }
}

void ScheduleSaveTest::modeByBatchState()
{
    QFETCH(int, schedule);
    QFETCH(int, state);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1, state);
    const qint32 import = box.importDeclaration(10);
    box.bk01(batch, import);
    box.exec(QStringLiteral(
                 "INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL) "
                 "VALUES (?, 1, '0100100100', 10, 'NSX01', 2024, 'C34C', 'V1')"),
             {batch});
    box.exec(QStringLiteral(
                 "INSERT INTO DNPLXHMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL) "
                 "VALUES (?, 1, '0100100100', 10, 'NSX01', 2024, 'C34C', 'V1')"),
             {batch});
    const bool editable = state == 0;
    RecordsetPtr none;
    const ScheduleList lists[] = {ScheduleList::BK01Declarations, ScheduleList::BK02Declarations,
                                  ScheduleList::BK03Declarations, ScheduleList::BK04Declarations};
    const ScheduleList materialLists[] = {ScheduleList::BK03Materials, ScheduleList::BK03Materials,
                                          ScheduleList::BK03Materials, ScheduleList::BK04Materials};
    FakePicker picker(lists[schedule - 1], &none);
    FakePicker materialPicker(materialLists[schedule - 1], &none);
    if (!editable) {
        dialogs.expectMessage(QStringLiteral("qua b\u00adíc nhËp b¶ng kª"), MsgResult::Ok);
    }
    DataGrid *grid = nullptr;
    QPushButton *save = nullptr;
    QPushButton *print = nullptr;
    std::function<void()> f9;
    if (schedule <= 2) {
        OneListScheduleWindow *w = schedule == 1
                                       ? static_cast<OneListScheduleWindow *>(Forms::instance<frmBK01>())
                                       : static_cast<OneListScheduleWindow *>(Forms::instance<frmBK02>());
        if (schedule == 1) {
            openController<frmBK01>(batch, 1, state);
        } else {
            openController<frmBK02>(batch, 1, state);
        }
        grid = w->grdToKhaiList();
        save = w->cmdGhi();
        print = w->cmdIn();
        QCOMPARE(w->cmdChonTK()->isEnabled(), editable);
        QCOMPARE(w->cmdChonTKTuDong()->isEnabled(), editable);
        f9 = [w] { QTest::keyClick(w->grdToKhaiList(), Qt::Key_F9); };
    } else {
        TwoListScheduleWindow *w = schedule == 3
                                       ? static_cast<TwoListScheduleWindow *>(Forms::instance<frmBK03>())
                                       : static_cast<TwoListScheduleWindow *>(Forms::instance<frmBK04>());
        if (schedule == 3) {
            openController<frmBK03>(batch, 1, state);
            QCOMPARE(Forms::instance<frmBK03>()->cmdDatLuongChuaTLBangTrenTK()->isEnabled(), editable);
        } else {
            openController<frmBK04>(batch, 1, state);
        }
        grid = w->grdNPL();
        save = w->cmdGhi();
        print = w->cmdIn();
        QCOMPARE(w->grdNPL()->allowAddNew(), editable);
        QTest::keyClick(w->grdToKhaiN(), Qt::Key_F9);
        if (!editable) {
            dialogs.expectMessage(QStringLiteral("qua b\u00adíc nhËp b¶ng kª"), MsgResult::Ok);
        }
        f9 = [w] { QTest::keyClick(w->grdNPL(), Qt::Key_F9); };
    }
    QCOMPARE(save->isEnabled(), editable);
    QVERIFY(print->isEnabled());
    QCOMPARE(grid->allowUpdate(), editable);
    QCOMPARE(grid->allowDelete(), editable);
    f9();
    QCOMPARE(picker.opened.size() + (schedule <= 2 ? 0 : materialPicker.opened.size()),
             editable ? (schedule <= 2 ? 1 : 2) : 0);
    QCOMPARE(dialogs.pending(), 0);
}

void ScheduleSaveTest::saveFollowsTheStoredState()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    QList<std::pair<int, bool>> markers;
    SettlementState::setMarkerHook([&markers](int n, bool visible) { markers.append({n, visible}); });
    const auto unhook = qScopeGuard([] { SettlementState::setMarkerHook({}); });
    const qint32 batch = box.batch(2);
    const qint32 a = box.importDeclaration(1);
    RecordsetPtr chosen = chosenDeclarations(box, {a});
    FakePicker picker(ScheduleList::BK01Declarations, &chosen);
    clsBK01Form &c = openController<frmBK01>(batch, 2, 0);
    c.TKSelectedPro();

    // Someone ran the batch meanwhile: refused, nothing written, the edits stay.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi bëi ng\u00adêi kh¸c"), MsgResult::Ok);
    QVERIFY(!c.SaveToKhaiList());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 0);
    QVERIFY(c.isChanged());
    QCOMPARE(keysOf(c.list()), QList<qint32>{a});

    // Back to entering: written, flagged, marked, told.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0"));
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    QVERIFY(c.SaveToKhaiList());
    QVERIFY(!c.isChanged());
    QCOMPARE(box.rows(QStringLiteral("DDSTKNFIFO"), QStringLiteral("SOTK, MA_DV")),
             QStringLiteral("1|0100100100"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK01 FROM DLANTHANHLY")).toInt(), 1);
    QVERIFY(!Forms::instance<frmBK01>()->cmdGhi()->isEnabled());
    QCOMPARE(markers.last(), (std::pair<int, bool>{1, true}));

    // An emptied schedule clears the flag.
    chosen = chosenDeclarations(box, {});
    c.TKSelectedPro();
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    QVERIFY(c.SaveToKhaiList());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK01 FROM DLANTHANHLY")).toInt(), 0);

    // Rows the database refuses take the flag with them: the rows and the flag are one save.
    chosen = chosenDeclarations(box, {a});
    c.TKSelectedPro();
    box.exec(QStringLiteral("ALTER TABLE DDSTKNFIFO RENAME TO DDSTKNFIFO_away"));
    expectErrorWindow(dialogs);
    QVERIFY(!c.SaveToKhaiList());
    box.exec(QStringLiteral("ALTER TABLE DDSTKNFIFO_away RENAME TO DDSTKNFIFO"));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO")).toInt(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK01 FROM DLANTHANHLY")).toInt(), 0);
    QVERIFY(c.isChanged());

    // A deleted batch refuses too.
    box.exec(QStringLiteral("DELETE FROM DLANTHANHLY"));
    dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi bëi ng\u00adêi kh¸c"), MsgResult::Ok);
    QVERIFY(!c.SaveToKhaiList());
}

void ScheduleSaveTest::otherWorkstation_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("other");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *other : {"changes", "locks"}) {
            QTest::addRow("%s B %s", qPrintable(name), other) << kind << QString::fromLatin1(other);
        }
    }
}

// A schedule row another workstation changed or holds since the window read it: the save refuses
// in words, with nothing written and the edits kept.
void ScheduleSaveTest::otherWorkstation()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, other);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(2);
    const qint32 a = box.importDeclaration(1);
    RecordsetPtr chosen = chosenDeclarations(box, {a});
    FakePicker picker(ScheduleList::BK01Declarations, &chosen);
    clsBK01Form &c = openController<frmBK01>(batch, 2, 0);
    c.TKSelectedPro();
    dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
    QVERIFY(c.SaveToKhaiList());
    const auto note = [&box] { return box.rows(QStringLiteral("DDSTKNFIFO"), QStringLiteral("_Ghichu")); };

    Connection b;
    QVERIFY2(OtherWorkstation::open(db, b), qPrintable(TestDatabase::errorsOf(b)));
    if (other == QLatin1String("locks")) {
        QVERIFY(StaleSaves::waitBriefly(db));
        QVERIFY(b.beginTransaction());
    }
    QVERIFY2(b.execute(QStringLiteral("UPDATE DDSTKNFIFO SET _Ghichu = ?"),
                       {other == QLatin1String("locks") ? QVariant() : QVariant(QStringLiteral("B"))}),
             qPrintable(TestDatabase::errorsOf(b)));
    c.list()->moveFirst();
    c.list()->setValue(QStringLiteral("_Ghichu"), QStringLiteral("A"));
    QString told;
    StaleSaves::expect(dialogs, other, told);
    QVERIFY(!c.SaveToKhaiList());
    QCOMPARE(dialogs.pending(), 0);
    if (other == QLatin1String("locks")) {
        QVERIFY2(StaleSaves::tellsTheLock(told, kind), qPrintable(told));
        QVERIFY(b.rollback());
    }
    QCOMPARE(note(), other == QLatin1String("locks") ? QStringLiteral("NULL") : QStringLiteral("B"));
    QCOMPARE(c.list()->value(QStringLiteral("_Ghichu")).toString(), QStringLiteral("A"));
}

void ScheduleSaveTest::closingAsks()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(4);
    const qint32 a = box.importDeclaration(1);
    box.bk01(box.batch(5), a);
    RecordsetPtr chosen = chosenDeclarations(box, {a});
    FakePicker picker(ScheduleList::BK01Declarations, &chosen);
    frmBK01 *w = Forms::instance<frmBK01>();
    bool closed = false;
    dialogs.expectModal(
        [&](QWidget *) {
            w->objForm->TKSelectedPro();
            // Cancel keeps the window and its edits.
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
            w->cmdDong()->click();
            closed = !w->isLoaded();
            if (closed) {
                return 0;
            }
            // Yes with a refused save keeps it open too.
            box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 401 WHERE _DLanThanhLyID = ?"),
                     {batch});
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Yes);
            dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi"), MsgResult::Ok);
            w->cmdDong()->click();
            closed = !w->isLoaded();
            if (closed) {
                return 0;
            }
            // No drops the edits and closes.
            dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
            w->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK01"));
    frmBK01::open(batch, 4, 0);
    QVERIFY(!closed);
    QVERIFY(!w->isLoaded());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DDSTKNFIFO WHERE _DLanThanhLyID = ?"), {batch})
                 .toInt(),
             0);
    // The flag follows the stored rows at every closing attempt.
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK01 FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {batch})
                 .toInt(),
             0);
    QCOMPARE(dialogs.pending(), 0);
}

void ScheduleSaveTest::importKeys_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<bool>("materials");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("BK01 F6") << 1 << false << int(Qt::Key_F6) << QStringLiteral("frmImportExcelToToKhai");
    QTest::newRow("BK02 F6") << 2 << false << int(Qt::Key_F6) << QStringLiteral("frmImportExcelToToKhai");
    QTest::newRow("BK03 F6 declarations")
        << 3 << false << int(Qt::Key_F6) << QStringLiteral("frmImportExcelToToKhai");
    QTest::newRow("BK03 F7") << 3 << false << int(Qt::Key_F7) << QStringLiteral("frmImportExcelToBK03");
    QTest::newRow("BK04 F6 raw materials")
        << 4 << true << int(Qt::Key_F6) << QStringLiteral("frmImportExcelToNPL");
    QTest::newRow("BK04 F7") << 4 << false << int(Qt::Key_F7) << QStringLiteral("frmImportExcelToBK03");
}

void ScheduleSaveTest::importKeys()
{
    QFETCH(int, schedule);
    QFETCH(bool, materials);
    QFETCH(int, key);
    QFETCH(QString, window);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(1);
    const qint32 closed = box.batch(2, 401);
    const auto press = [&](qint32 batchKey, int state) {
        DataGrid *grid = nullptr;
        switch (schedule) {
        case 1:
            openController<frmBK01>(batchKey, 1, state);
            grid = Forms::instance<frmBK01>()->grdToKhaiList();
            break;
        case 2:
            openController<frmBK02>(batchKey, 1, state);
            grid = Forms::instance<frmBK02>()->grdToKhaiList();
            break;
        case 3:
            openController<frmBK03>(batchKey, 1, state);
            grid
                = materials ? Forms::instance<frmBK03>()->grdNPL() : Forms::instance<frmBK03>()->grdToKhaiN();
            break;
        default:
            openController<frmBK04>(batchKey, 1, state);
            grid
                = materials ? Forms::instance<frmBK04>()->grdNPL() : Forms::instance<frmBK04>()->grdToKhaiN();
        }
        QTest::keyClick(grid, Qt::Key(key));
    };
    dialogs.expectModal([](QWidget *) { return 0; }, window);
    press(batch, 0);
    QCOMPARE(dialogs.pending(), 0);
    Forms::reset();
    // A closed batch takes no import.
    dialogs.expectMessage(QStringLiteral("qua b\u00adíc nhËp b¶ng kª"), MsgResult::Ok);
    press(closed, 401);
    QCOMPARE(dialogs.pending(), 0);
}

// --- The two-list schedules ----------------------------------------------------------------

class TwoListScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void materialsTaking_data();
    void materialsTaking();
    void declarationsTaking_data() { TestDatabase::addKindRows(); }
    void declarationsTaking();
    void changingDeclarationSavesFirst_data() { TestDatabase::addKindRows(); }
    void changingDeclarationSavesFirst();
    void quantityFromTheDeclaration_data() { TestDatabase::addKindRows(); }
    void quantityFromTheDeclaration();
};

namespace {

struct TwoListSetup
{
    qint32 batch = 0;
    qint32 first = 0;
    qint32 second = 0;
};

/// A batch with two import declarations in BK01; BK03 holds V1 (5) and V2 of the first.
TwoListSetup twoListBatch(SettlementSandbox &box)
{
    TwoListSetup s;
    s.batch = box.batch(1);
    s.first = box.importDeclaration(11);
    s.second = box.importDeclaration(12);
    box.bk01(s.batch, s.first);
    box.bk01(s.batch, s.second);
    for (const auto &[code, quantity] : {std::pair{"V1", QVariant(5.0)}, std::pair{"V2", QVariant()}}) {
        box.exec(QStringLiteral(
                     "INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                     "MA_NPL, LUONG) VALUES (?, 1, '0100100100', 11, 'NSX01', 2024, 'C34C', ?, ?)"),
                 {s.batch, QString::fromLatin1(code), quantity});
    }
    box.material(QStringLiteral("V1"), QStringLiteral("V¶i"));
    box.material(QStringLiteral("V2"), QStringLiteral("ChØ"));
    return s;
}

} // namespace

void TwoListScheduleTest::materialsTaking_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");
    const struct
    {
        const char *name;
        const char *chosen;
        const char *after;
        bool changed;
    } cases[] = {
        {"unchanged", "V1 V2", "V1 V2", false},
        {"one more at the end", "v2 V3 V1", "V1 V2 V3", true},
        {"one moved out", "V2", "V2", true},
        {"all moved out", "", "", true},
    };
    const auto split = [](const char *codes) {
        return QString::fromLatin1(codes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << split(c.chosen) << split(c.after) << c.changed;
        }
    }
}

void TwoListScheduleTest::materialsTaking()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const TwoListSetup s = twoListBatch(box);
    RecordsetPtr given = chosenMaterials(box, chosen);
    FakePicker picker(ScheduleList::BK03Materials, &given);
    clsBk03Form &c = openController<frmBK03>(s.batch, 1, 0);
    QCOMPARE(c.DToKhaiID_Curr, s.first);
    c.NPLSelectedPro();
    QCOMPARE(codesOf(c.oRsNPLList()), after);
    QCOMPARE(c.isChanged(), changed);
    // A kept raw material keeps its quantity; a new one carries the batch and the declaration.
    QVERIFY(c.Save(true));
    QCOMPARE(
        box.rows(QStringLiteral("DNPLCHUATL"),
                 QStringLiteral("MA_NPL, LUONG, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ")),
        QStringList(after)
            .replaceInStrings(QStringLiteral("V1"), QStringLiteral("V1|5|1|0100100100|11|NSX01|2024|C34C"))
            .replaceInStrings(QRegularExpression(QStringLiteral("^V([23])$")),
                              QStringLiteral("V\\1|NULL|1|0100100100|11|NSX01|2024|C34C"))
            .join(QLatin1Char('\n')));
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK03 FROM DLANTHANHLY")).toInt(),
             after.isEmpty() ? 0 : 1);
}

void TwoListScheduleTest::declarationsTaking()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const TwoListSetup s = twoListBatch(box);
    RecordsetPtr given = chosenDeclarations(box, {s.first, s.second});
    FakePicker picker(ScheduleList::BK03Declarations, &given);
    clsBk03Form &c = openController<frmBK03>(s.batch, 1, 0);
    QCOMPARE(keysOf(c.oRsTKNList()), QList<qint32>{s.first});

    // Adding a declaration leaves the current one and its rows alone.
    c.TKNSelectedPro();
    QCOMPARE(keysOf(c.oRsTKNList()), (QList<qint32>{s.first, s.second}));
    QCOMPARE(c.DToKhaiID_Curr, s.first);
    QCOMPARE(codesOf(c.oRsNPLList()), (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
    QVERIFY(!c.isChanged());

    // Removing the current one saves its pending rows and moves to the first declaration left.
    c.oRsNPLList()->moveFirst();
    c.oRsNPLList()->setValue(QStringLiteral("LUONG"), 8.0);
    c.DataChange();
    given = chosenDeclarations(box, {s.second});
    c.TKNSelectedPro();
    QCOMPARE(keysOf(c.oRsTKNList()), QList<qint32>{s.second});
    QCOMPARE(c.DToKhaiID_Curr, s.second);
    QCOMPARE(c.currentSoTK(), 12);
    QCOMPARE(c.oRsNPLList()->recordCount(), 0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG FROM DNPLCHUATL WHERE MA_NPL = 'V1'")).toDouble(), 8.0);

    // Everything moved out: the list empties, the current declaration stays.
    given = chosenDeclarations(box, {});
    c.TKNSelectedPro();
    QCOMPARE(c.oRsTKNList()->recordCount(), 0);
    QCOMPARE(c.DToKhaiID_Curr, s.second);
}

void TwoListScheduleTest::changingDeclarationSavesFirst()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const TwoListSetup s = twoListBatch(box);
    box.exec(QStringLiteral(
                 "INSERT INTO DNPLCHUATL (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, "
                 "LUONG) VALUES (?, 1, '0100100100', 12, 'NSX01', 2024, 'C34C', 'V9', 1)"),
             {s.batch});
    frmBK03 *w = Forms::instance<frmBK03>();
    clsBk03Form &c = openController<frmBK03>(s.batch, 1, 0);
    QCOMPARE(c.oRsTKNList()->recordCount(), 2);
    w->grdNPL()->setFocus();
    c.oRsNPLList()->moveFirst();
    c.oRsNPLList()->setValue(QStringLiteral("LUONG"), 6.0);
    c.DataChange();

    // The batch's state changed: the move is refused and the declaration keeps its edits.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi"), MsgResult::Ok);
    QVERIFY(!c.leaveDeclaration());
    QCOMPARE(c.DToKhaiID_Curr, s.first);
    QCOMPARE(c.oRsNPLList()->value(QStringLiteral("LUONG")).toDouble(), 6.0);

    // Back to entering: the move saves, then shows the next declaration's rows.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0"));
    QVERIFY(c.leaveDeclaration());
    c.oRsTKNList()->moveLast();
    c.followDeclarationRow();
    QCOMPARE(c.DToKhaiID_Curr, s.second);
    QCOMPARE(codesOf(c.oRsNPLList()), QStringList{QStringLiteral("V9")});
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG FROM DNPLCHUATL WHERE MA_NPL = 'V1'")).toDouble(), 6.0);

    // A row typed into the new-row line belongs to the batch and the current declaration.
    c.oRsNPLList()->addNew({QStringLiteral("MA_NPL"), QStringLiteral("LUONG")}, {QStringLiteral("V7"), 2.0});
    c.completeTypedRow(c.oRsNPLList()->bookmark());
    QVERIFY(c.isChanged());
    QVERIFY(c.Save(true));
    QCOMPARE(box.rows(QStringLiteral("DNPLCHUATL"),
                      QStringLiteral("MA_NPL, _DLanThanhLyID, SOTK, MA_LH, NAMDK, MA_HQ"),
                      QStringLiteral("MA_NPL = 'V7'")),
             QStringLiteral("V7|%1|12|NSX01|2024|C34C").arg(s.batch));
    QCOMPARE(dialogs.pending(), 0);
}

void TwoListScheduleTest::quantityFromTheDeclaration()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const TwoListSetup s = twoListBatch(box);
    box.inspected(s.first, QStringLiteral("V1"), 40);
    box.inspected(s.first, QStringLiteral("V1"), 2.5);
    clsBk03Form &c = openController<frmBK03>(s.batch, 1, 0);
    c.oRsNPLList()->moveFirst();
    const int v1 = c.oRsNPLList()->bookmark();
    QCOMPARE(c.UbcFetchNPL(v1, 2).toString(), QStringLiteral("V¶i"));
    QCOMPARE(c.UbcFetchNPL(v1, 4).toDouble(), 42.5);
    c.oRsNPLList()->moveLast();
    dialogs.expectMessage(QStringLiteral("§· ®Æt xong"), MsgResult::Ok);
    c.DatLuongChuaTLBangTrenTK();
    QVERIFY(c.isChanged());
    QVERIFY(c.Save(true));
    // Every row, also those above the one the user stood on; no inspected line reads 0.
    QCOMPARE(box.rows(QStringLiteral("DNPLCHUATL"), QStringLiteral("MA_NPL, LUONG")),
             QStringLiteral("V1|42.5\nV2|0"));

    // BK04 names the raw material from any office of the enterprise.
    box.material(QStringLiteral("V5"), QStringLiteral("Cóc"), QStringLiteral("CAI"), QStringLiteral("C01E"));
    box.exec(QStringLiteral(
                 "INSERT INTO DNPLXHMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL) "
                 "VALUES (?, 1, '0100100100', 11, 'NSX01', 2024, 'C34C', 'V5')"),
             {s.batch});
    clsBK04Form &d = openController<frmBK04>(s.batch, 1, 0);
    d.oRsNPLList()->moveFirst();
    QCOMPARE(d.UbcFetchNPL(d.oRsNPLList()->bookmark(), 2).toString(), QStringLiteral("Cóc"));
    QVERIFY(!d.UbcFetchNPL(d.oRsNPLList()->bookmark(), 4).isValid());
}

PARV_TEST(OneListTakingTest)
PARV_TEST(ScheduleSaveTest)
PARV_TEST(TwoListScheduleTest)
#include "tst_schedules.moc"
