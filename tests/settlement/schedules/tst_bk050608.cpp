#include "../tst_schedulehelpers.h"
#include "../tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "settlement/pickers/DeclarationPickers.h"
#include "settlement/pickers/SchedulePickers.h"
#include "settlement/schedules/LinkedSchedulePrints.h"
#include "settlement/schedules/OneListSchedule.h"
#include "settlement/schedules/ScheduleImportWindow.h"
#include "settlement/schedules/ScheduleImports.h"
#include "settlement/schedules/SettlementState.h"
#include "settlement/schedules/frmBK05.h"
#include "settlement/schedules/frmBK08.h"
#include "shell/TwoListPickerWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

/// A chosen list of declarations as the pickers hand it over (exports with the X columns).
RecordsetPtr chosenDeclarations(SettlementSandbox &box, const QList<qint32> &keys, bool exports)
{
    const QString x = exports ? QStringLiteral("X") : QString();
    RecordsetPtr rs = Recordset::open(
        box.connection(), QStringLiteral("SELECT _DToKhaiMDID, SOTK AS SoTK%1, MA_LH AS Ma_LH%1, NAMDK AS "
                                         "NamDK%1, MA_HQ AS Ma_HQ%1 FROM DTOKHAIMD WHERE 1 = 0")
                              .arg(x));
    rs->setWorkingList();
    for (const qint32 key : keys) {
        const RecordsetPtr d = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        rs->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SoTK") + x, QStringLiteral("Ma_LH") + x,
                    QStringLiteral("NamDK") + x, QStringLiteral("Ma_HQ") + x},
                   {key, d->value(0), d->value(1), d->value(2), d->value(3)});
    }
    return rs;
}

RecordsetPtr chosenNamedMaterials(SettlementSandbox &box, const QStringList &codes)
{
    RecordsetPtr rs = Recordset::open(
        box.connection(),
        QStringLiteral("SELECT N.MA_NPL, N.Ten_NPL, U.Ten_DVT FROM SNPL N, SDVT U WHERE 1 = 0"));
    rs->setWorkingList();
    for (const QString &code : codes) {
        rs->addNew({QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ten_DVT")},
                   {code, code.toLower(), QStringLiteral("MÐt")});
    }
    return rs;
}

QStringList valuesOf(const RecordsetPtr &rs, const QString &field)
{
    QStringList values;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        values << walk->value(field).toString();
    }
    return values;
}

struct LinkedSetup
{
    qint32 batch = 0;
    qint32 import11 = 0;
    qint32 import12 = 0;
    qint32 export21 = 0;
    qint32 export22 = 0;
};

/// A batch whose schedule (table, export-column ending, quantity field) holds V1 on import 11
/// (export 21, 5), V1 on import 12 (export 22, 3) and V2 on import 11 (export 21, 1).
LinkedSetup linkedBatch(SettlementSandbox &box, const QString &table, const QString &x,
                        const QString &quantity)
{
    LinkedSetup s;
    s.batch = box.batch(1);
    s.import11 = box.importDeclaration(11);
    s.import12 = box.importDeclaration(12);
    s.export21 = box.exportDeclaration(21);
    s.export22 = box.exportDeclaration(22);
    if (box.scalar(QStringLiteral("SELECT COUNT(*) FROM SDVT WHERE MA_DVT = 'MET'")).toInt() == 0) {
        box.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'MÐt')"));
    }
    box.material(QStringLiteral("V1"), QStringLiteral("V¶i"));
    box.material(QStringLiteral("V2"), QStringLiteral("ChØ"));
    const struct
    {
        const char *code;
        int import;
        qint32 exportKey;
        int exportNumber;
        double quantity;
    } rows[] = {{"V1", 11, s.export21, 21, 5}, {"V1", 12, s.export22, 22, 3}, {"V2", 11, s.export21, 21, 1}};
    for (const auto &r : rows) {
        box.exec(
            QStringLiteral("INSERT INTO %1 (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                           "MA_NPL, _DToKhaiMDID, SOTK%2, MA_LH%2, NAMDK%2, MA_HQ%2, %3) "
                           "VALUES (?, 1, '0100100100', ?, 'NSX01', 2024, 'C34C', ?, ?, ?, 'XSX01', 2024, "
                           "'C34C', ?)")
                .arg(table, x, quantity),
            {s.batch, r.import, QString::fromLatin1(r.code), r.exportKey, r.exportNumber, r.quantity});
    }
    return s;
}

LinkedSetup bk05Batch(SettlementSandbox &box)
{
    return linkedBatch(box, QStringLiteral("DNPLTXMAN"), QStringLiteral("TX"), QStringLiteral("LUONG_TX"));
}

} // namespace

class LinkedListScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        ScheduleLinks::clearOwners();
    }
    void openingShowsTheFirstPair_data() { TestDatabase::addKindRows(); }
    void openingShowsTheFirstPair();
    void leavingSavesOrKeepsTheRow_data() { TestDatabase::addKindRows(); }
    void leavingSavesOrKeepsTheRow();
    void exportsTaking_data();
    void exportsTaking();
    void materialsAndImportsTaking_data() { TestDatabase::addKindRows(); }
    void materialsAndImportsTaking();
    void copyDeleteAndPrice_data() { TestDatabase::addKindRows(); }
    void copyDeleteAndPrice();
    void readOnlyBatch_data();
    void readOnlyBatch();
    void processingExports_data() { TestDatabase::addKindRows(); }
    void processingExports();
    void closingAsks_data() { TestDatabase::addKindRows(); }
    void closingAsks();
    void workbookLists_data();
    void workbookLists();
};

void LinkedListScheduleTest::openingShowsTheFirstPair()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s = bk05Batch(box);
    box.inspected(s.import11, QStringLiteral("V1"), 40);
    box.inspected(s.export21, QStringLiteral("V1"), 4);
    // Another enterprise's row of the same batch key stays out.
    box.exec(
        QStringLiteral("INSERT INTO DNPLTXMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                       "MA_NPL) VALUES (?, 1, '0999999999', 11, 'NSX01', 2024, 'C34C', 'V1')"),
        {s.batch});
    clsBk05Form &c = openController<frmBK05>(s.batch, 1, 0);
    QCOMPARE(valuesOf(c.oRsNPLList(), QStringLiteral("Ma_NPL")),
             (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
    QCOMPARE(c.currentMaterial(), QStringLiteral("V1"));
    QCOMPARE(valuesOf(c.oRsTKNList(), QStringLiteral("SOTK")),
             (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    QCOMPARE(c.DToKhaiID_Curr, s.import11);
    QCOMPARE(c.oRsTKXList()->recordCount(), 1);
    const int row = c.oRsTKXList()->bookmark();
    QCOMPARE(c.UbcFetchTKX(row, 0).toInt(), row);
    // Import and export quantities each read for their own declaration.
    QCOMPARE(c.UbcFetchTKX(row, 7).toDouble(), 40.0);
    QCOMPARE(c.UbcFetchTKX(row, 8).toDouble(), 4.0);
    QVERIFY(!c.isChanged());
    // Opening sets no pass flag.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COALESCE(_PassBK05, 0) FROM DLANTHANHLY")).toInt(), 0);
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::leavingSavesOrKeepsTheRow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s = bk05Batch(box);
    clsBk05Form &c = openController<frmBK05>(s.batch, 1, 0);
    c.oRsTKXList()->moveFirst();
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_TX"), 7.0);
    c.DataChange();

    // The batch's state changed elsewhere: the move is refused and the pair keeps its edit.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi"), MsgResult::Ok);
    QVERIFY(!c.leaveList());
    QCOMPARE(c.DToKhaiID_Curr, s.import11);
    QCOMPARE(c.oRsTKXList()->value(QStringLiteral("LUONG_TX")).toDouble(), 7.0);
    QVERIFY(c.isChanged());

    // A current row without quantity refuses the save and keeps the pair too.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0"));
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_TX"), QVariant(QMetaType::fromType<double>()));
    dialogs.expectMessage(QStringLiteral("B¹n ph¶i nhËp l\u00adîng t¸i xuÊt"), MsgResult::Ok);
    QVERIFY(!c.leaveList());
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_TX"), 7.0);

    // Back to entering: the move to import 12 saves first, then shows its rows.
    QVERIFY(c.leaveList());
    c.oRsTKNList()->moveLast();
    c.followImportRow();
    QCOMPARE(c.DToKhaiID_Curr, s.import12);
    QCOMPARE(valuesOf(c.oRsTKXList(), QStringLiteral("SOTKTX")), QStringList{QStringLiteral("22")});
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG_TX FROM DNPLTXMAN WHERE MA_NPL = 'V1' AND SOTK = 11 "
                                       "AND MA_DV = '0100100100'"))
                 .toDouble(),
             7.0);
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK05 FROM DLANTHANHLY")).toInt(), 1);
    QVERIFY(!c.isChanged());

    // The next raw material: its own declarations and rows.
    c.oRsNPLList()->moveLast();
    c.followMaterialRow();
    QCOMPARE(c.currentMaterial(), QStringLiteral("V2"));
    QCOMPARE(valuesOf(c.oRsTKNList(), QStringLiteral("SOTK")), QStringList{QStringLiteral("11")});
    QCOMPARE(c.oRsTKXList()->value(QStringLiteral("LUONG_TX")).toDouble(), 1.0);
    QVERIFY(c.currentText().startsWith(QStringLiteral("NPL:V2\\ChØ --> TK nhËp:11\\NSX01\\2024")));
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::exportsTaking_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");
    const struct
    {
        const char *name;
        QList<int> chosen;
        const char *after;
        bool changed;
    } cases[] = {
        {"unchanged", {21}, "21|5", false},
        {"one more at the end", {22, 21}, "21|5 22|1", true},
        {"replaced", {22}, "22|1", true},
        {"all moved out", {}, "", true},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << c.chosen
                << QString::fromLatin1(c.after).split(QLatin1Char(' '), Qt::SkipEmptyParts) << c.changed;
        }
    }
}

void LinkedListScheduleTest::exportsTaking()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s = bk05Batch(box);
    QList<qint32> keys;
    for (const int number : chosen) {
        keys << (number == 21 ? s.export21 : s.export22);
    }
    RecordsetPtr given = chosenDeclarations(box, keys, true);
    FakePicker picker(ScheduleList::BK05Exports, &given);
    clsBk05Form &c = openController<frmBK05>(s.batch, 1, 0);
    c.ChooseExports();
    QCOMPARE(picker.opened.size(), 1);
    QCOMPARE(picker.opened.first().batchKey, s.batch);
    ScheduleLinks::ownerTake(ScheduleList::BK05Exports);
    QCOMPARE(c.isChanged(), changed);
    // New rows carry the batch, the raw material and the import; the user types their quantity.
    const RecordsetPtr rows = c.oRsTKXList()->clone();
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (rows->value(QStringLiteral("LUONG_TX")).isNull()) {
            rows->setValue(QStringLiteral("LUONG_TX"), 1.0);
        }
    }
    QVERIFY(c.Save(true));
    QCOMPARE(box.rows(QStringLiteral("DNPLTXMAN"), QStringLiteral("SOTKTX, LUONG_TX"),
                      QStringLiteral("MA_NPL = 'V1' AND SOTK = 11 AND MA_DV = '0100100100'")),
             after.join(QLatin1Char('\n')));
    if (after.contains(QStringLiteral("22|1"))) {
        QCOMPARE(
            box.rows(QStringLiteral("DNPLTXMAN"),
                     QStringLiteral("_DLanThanhLyID, LAN_TL, MA_LH, NAMDK, MA_HQ, _DToKhaiMDID, MA_LHTX"),
                     QStringLiteral("MA_NPL = 'V1' AND SOTK = 11 AND SOTKTX = 22")),
            QStringLiteral("%1|1|NSX01|2024|C34C|%2|XSX01").arg(s.batch).arg(s.export22));
    }
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::materialsAndImportsTaking()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s = bk05Batch(box);
    RecordsetPtr materials = chosenNamedMaterials(box, {QStringLiteral("V2"), QStringLiteral("V3")});
    RecordsetPtr imports = chosenDeclarations(box, {s.import12}, false);
    FakePicker materialPicker(ScheduleList::BK05Materials, &materials);
    FakePicker importPicker(ScheduleList::BK05Imports, &imports);
    clsBk05Form &c = openController<frmBK05>(s.batch, 1, 0);

    // Pending rows of the current pair are saved before its raw material leaves the list.
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_TX"), 9.0);
    c.DataChange();
    c.NPLSelectedPro();
    QCOMPARE(valuesOf(c.oRsNPLList(), QStringLiteral("Ma_NPL")),
             (QStringList{QStringLiteral("V2"), QStringLiteral("V3")}));
    QCOMPARE(c.currentMaterial(), QStringLiteral("V2"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG_TX FROM DNPLTXMAN WHERE MA_NPL = 'V1' AND SOTK = 11 "
                                       "AND MA_DV = '0100100100'"))
                 .toDouble(),
             9.0);
    // The working lists write nothing: V1's other rows stay stored.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLTXMAN WHERE MA_NPL = 'V1'")).toInt(), 2);

    // Import declarations: 11 (current) moved out for 12, which becomes current with no rows.
    c.TKNSelectedPro();
    QCOMPARE(valuesOf(c.oRsTKNList(), QStringLiteral("SOTK")), QStringList{QStringLiteral("12")});
    QCOMPARE(c.DToKhaiID_Curr, s.import12);
    QCOMPARE(c.oRsTKXList()->recordCount(), 0);
    QVERIFY(!c.isChanged());

    // An empty choice empties the list but keeps the current declaration.
    imports = chosenDeclarations(box, {}, false);
    c.TKNSelectedPro();
    QCOMPARE(c.oRsTKNList()->recordCount(), 0);
    QCOMPARE(c.DToKhaiID_Curr, s.import12);
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::copyDeleteAndPrice()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s = bk05Batch(box);
    box.exec(
        QStringLiteral("INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, LUONG, "
                       "DGIA_KB) VALUES (?, 11, 'NSX01', 'C34C', 2024, 'V1', 10, 2.5)"),
        {s.import11});
    frmBK05 *w = Forms::instance<frmBK05>();
    clsBk05Form &c = openController<frmBK05>(s.batch, 1, 0);
    w->chkGettDG()->setChecked(true);
    QCOMPARE(c.GetDonGiaHang().toDouble(), 2.5);
    c.CopyTKX();
    QCOMPARE(c.oRsTKXList()->recordCount(), 2);
    QCOMPARE(c.oRsTKXList()->value(QStringLiteral("LUONG_TX")).toDouble(), 5.0);
    QVERIFY(c.isChanged());
    c.oRsTKXList()->moveLast();
    QCOMPARE(c.oRsTKXList()->value(QStringLiteral("DGIA_KB")).toDouble(), 2.5);
    QCOMPARE(c.oRsTKXList()->value(QStringLiteral("SOTKTX")).toInt(), 21);
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_TX"), 0.0);
    QVERIFY(c.Save(true));
    QCOMPARE(box.rows(QStringLiteral("DNPLTXMAN"), QStringLiteral("SOTKTX, LUONG_TX, DGIA_KB"),
                      QStringLiteral("MA_NPL = 'V1' AND SOTK = 11 AND MA_DV = '0100100100'")),
             QStringLiteral("21|0|2.5\n21|5|NULL"));

    // A second inspected line: the price is no longer one, so none is taken.
    box.exec(
        QStringLiteral("INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, LUONG, "
                       "DGIA_KB) VALUES (?, 11, 'NSX01', 'C34C', 2024, 'V1', 1, 3)"),
        {s.import11});
    QVERIFY(!c.GetDonGiaHang().isValid());

    // F8 on the last row moves to the one before it; the deletion is stored by the save.
    c.oRsTKXList()->moveLast();
    c.DeleteTKX();
    QCOMPARE(c.oRsTKXList()->recordCount(), 1);
    QVERIFY(!c.oRsTKXList()->eof());
    QVERIFY(c.Save(true));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLTXMAN WHERE MA_NPL = 'V1' AND SOTK = 11 AND "
                                       "MA_DV = '0100100100'"))
                 .toInt(),
             1);
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::readOnlyBatch_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("schedule");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const int state : {1, 401}) {
            for (const int schedule : {5, 8}) {
                QTest::newRow(
                    QStringLiteral("%1/state %2/BK0%3").arg(name).arg(state).arg(schedule).toLatin1())
                    << kind << state << schedule;
            }
        }
    }
}

void LinkedListScheduleTest::readOnlyBatch()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, state);
    QFETCH(int, schedule);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const bool bk05 = schedule == 5;
    const LinkedSetup s = bk05 ? bk05Batch(box)
                               : linkedBatch(box, QStringLiteral("DNPLXGC"), QStringLiteral("X"),
                                             QStringLiteral("LUONG_XGC"));
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ?"), {state});
    LinkedListScheduleController &c
        = bk05 ? static_cast<LinkedListScheduleController &>(openController<frmBK05>(s.batch, 1, state))
               : static_cast<LinkedListScheduleController &>(openController<frmBK08>(s.batch, 1, state));
    LinkedListScheduleWindow *w = bk05 ? static_cast<LinkedListScheduleWindow *>(Forms::instance<frmBK05>())
                                       : static_cast<LinkedListScheduleWindow *>(Forms::instance<frmBK08>());
    QVERIFY(!w->cmdGhi()->isEnabled());
    for (DataGrid *grid : {w->grdNPLList(), w->grdTKNList(), w->grdTKXList()}) {
        QVERIFY(!grid->allowUpdate());
    }
    // F9 on every grid is refused with the closed text; no picker opens.
    RecordsetPtr none;
    const ScheduleList lists[] = {c.kind().materials, c.kind().imports, c.kind().exports};
    FakePicker p0(lists[0], &none);
    FakePicker p1(lists[1], &none);
    FakePicker p2(lists[2], &none);
    for (int i = 0; i < 3; ++i) {
        dialogs.expectMessage(schedulesClosedText(), MsgResult::Ok);
    }
    c.ChooseMaterials();
    c.ChooseImports();
    c.ChooseExports();
    QVERIFY(p0.opened.isEmpty() && p1.opened.isEmpty() && p2.opened.isEmpty());
    // F5 and F8 change nothing; a save writes nothing.
    c.CopyTKX();
    c.DeleteTKX();
    QCOMPARE(c.oRsTKXList()->recordCount(), 1);
    QVERIFY(!c.isChanged());
    QVERIFY(c.Save(true));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.kind().table).toInt(), 3);
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::processingExports()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s
        = linkedBatch(box, QStringLiteral("DNPLXGC"), QStringLiteral("X"), QStringLiteral("LUONG_XGC"));
    RecordsetPtr given = chosenDeclarations(box, {s.export21, s.export22}, true);
    FakePicker picker(ScheduleList::BK08Exports, &given);
    clsBK08Form &c = openController<frmBK08>(s.batch, 1, 0);
    QVERIFY(!Forms::instance<frmBK08>()->chkGettDG());
    QCOMPARE(c.currentMaterial(), QStringLiteral("V1"));
    ScheduleLinks::ownerTake(ScheduleList::BK08Exports);
    QVERIFY(c.isChanged());
    // BK08 saves a row without quantity: only BK05 asks for one.
    QVERIFY(c.Save(true));
    QCOMPARE(box.rows(QStringLiteral("DNPLXGC"), QStringLiteral("SOTKX, MA_LHX, NAMDKX, MA_HQX, LUONG_XGC"),
                      QStringLiteral("MA_NPL = 'V1' AND SOTK = 11")),
             QStringLiteral("21|XSX01|2024|C34C|5\n22|XSX01|2024|C34C|NULL"));
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK08 FROM DLANTHANHLY")).toInt(), 1);
    // Edits of one row are written by its key.
    c.oRsTKXList()->moveLast();
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_XGC"), 2.0);
    c.DataChange();
    QVERIFY(c.Save(true));
    QCOMPARE(box.scalar(QStringLiteral("SELECT SUM(LUONG_XGC) FROM DNPLXGC")).toDouble(), 5.0 + 3 + 1 + 2);
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::closingAsks()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const LinkedSetup s = bk05Batch(box);
    frmBK05 *w = Forms::instance<frmBK05>();
    clsBk05Form &c = openController<frmBK05>(s.batch, 1, 0);
    c.oRsTKXList()->setValue(QStringLiteral("LUONG_TX"), 8.0);
    c.DataChange();
    // Cancel keeps the window and the edit; Yes saves it and lets the window close.
    dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
    QVERIFY(!c.IsPassDataChanged());
    QVERIFY(c.isChanged());
    dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Yes);
    QVERIFY(c.IsPassDataChanged());
    QCOMPARE(box.scalar(QStringLiteral("SELECT LUONG_TX FROM DNPLTXMAN WHERE MA_NPL = 'V1' AND SOTK = 11 AND "
                                       "MA_DV = '0100100100'"))
                 .toDouble(),
             8.0);
    // Nothing pending: closing asks nothing and the flag follows the stored rows.
    QVERIFY(c.IsPassDataChanged());
    w->close();
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK05 FROM DLANTHANHLY")).toInt(), 1);
    QCOMPARE(dialogs.pending(), 0);
}

void LinkedListScheduleTest::workbookLists_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("golden");
    QTest::newRow("BK05 empty") << 5 << 0 << QString();
    QTest::newRow("BK05 three rows") << 5 << 3 << QStringLiteral("bk05_list.txt");
    QTest::newRow("BK08 empty") << 8 << 0 << QString();
    QTest::newRow("BK08 three rows") << 8 << 3 << QStringLiteral("bk08_list.txt");
}

void LinkedListScheduleTest::workbookLists()
{
    QFETCH(int, schedule);
    QFETCH(int, rows);
    QFETCH(QString, golden);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const bool bk05 = schedule == 5;
    const QString table = bk05 ? QStringLiteral("DNPLTXMAN") : QStringLiteral("DNPLXGC");
    const LinkedSetup s
        = bk05 ? bk05Batch(box) : linkedBatch(box, table, QStringLiteral("X"), QStringLiteral("LUONG_XGC"));
    if (rows == 0) {
        box.exec(QStringLiteral("DELETE FROM ") + table);
    }
    // A code that looks like a formula stays text.
    box.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET MA_NPL = '=V2' WHERE MA_NPL = 'V2'"));
    if (bk05) {
        LinkedSchedulePrints::KhaiBaoBK05(scheduleDossier(s.batch));
    } else {
        LinkedSchedulePrints::KhaiBaoBK08(scheduleDossier(s.batch));
    }
    QVERIFY(dialogs.messages().isEmpty());
    if (golden.isEmpty()) {
        QVERIFY(dialogs.openedDocuments().isEmpty());
        return;
    }
    QCOMPARE(dialogs.openedDocuments().size(), 1);
    const QString actual = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
    QVERIFY(!actual.isEmpty());
    QCOMPARE(actual, GoldenFile::expected(QStringLiteral("settlement/schedules/") + golden, actual));
}

/// BK05 as a clerk fills it on a small synthetic year: a raw material, its import declaration and
/// a re-export through the three pickers, a quantity, saved, closed and opened again.
class SchedulesLinkedFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void bk05OnSyntheticYear_data() { TestDatabase::addKindRows(); }
    void bk05OnSyntheticYear();
};

void SchedulesLinkedFlowTest::bk05OnSyntheticYear()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, SmallYear::database(SmallYear::settings(7)));
    SettlementSandbox box(db);
    SmallYear::logOn();
    box.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL, TRANG_THAI) VALUES (?, ?, 1, 0)"),
             {SampleYear::enterpriseCode(), SampleYear::officeCode()});
    const qint32 batch = box.lastKey("DLANTHANHLY", "_DLanThanhLyID");
    // The year's first import in BK01; its first export re-exports raw materials, in BK02.
    const qint32 import
        = box.scalar(QStringLiteral("SELECT MIN(_DToKhaiMDID) FROM DTOKHAIMD WHERE _XorN = 'N' "
                                    "AND MA_DV = ? AND _DToKhaiMDID IN (SELECT _DToKhaiMDID "
                                    "FROM DHANGMDKH)"),
                     {SampleYear::enterpriseCode()})
              .toInt();
    const qint32 reexport = box.scalar(QStringLiteral("SELECT MIN(_DToKhaiMDID) FROM DTOKHAIMD WHERE _XorN = "
                                                      "'X' AND MA_DV = ?"),
                                       {SampleYear::enterpriseCode()})
                                .toInt();
    QVERIFY(import > 0 && reexport > 0);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET XUAT_NPL_SP = 'N' WHERE _DToKhaiMDID = ?"), {reexport});
    box.bk01(batch, import);
    box.bk02(batch, reexport);
    ScriptedDialogs dialogs;

    frmBK05 *bk05 = Forms::instance<frmBK05>();
    int lines = 0;
    dialogs.expectModal(
        [&](QWidget *) {
            const auto pick = [&](const QString &pickerName, DataGrid *grid) {
                dialogs.expectModal(
                    [](QWidget *w) {
                        auto *picker = static_cast<TwoListPickerWindow *>(w);
                        picker->addOneButton()->click();
                        picker->okButton()->click();
                        return 0;
                    },
                    pickerName);
                QTest::keyClick(grid, Qt::Key_F9);
            };
            pick(QStringLiteral("frmChonNPLChoBK05"), bk05->grdNPLList());
            pick(QStringLiteral("frmChonToKhaiNChoBK05"), bk05->grdTKNList());
            pick(QStringLiteral("frmChonToKhaiXChoBk05"), bk05->grdTKXList());
            const RecordsetPtr rows = bk05->objForm->oRsTKXList();
            lines = rows->recordCount();
            if (lines != 1) {
                bk05->objForm->clearChanged();
                bk05->cmdDong()->click();
                return 0;
            }
            rows->moveFirst();
            rows->setValue(QStringLiteral("LUONG_TX"), 12.5);
            bk05->objForm->DataChange();
            bk05->cmdGhi()->click();
            bk05->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK05"));
    frmBK05::open(batch, 1, 0);
    QCOMPARE(lines, 1);
    QCOMPARE(box.rows(QStringLiteral("DNPLTXMAN"), QStringLiteral("_DToKhaiMDID, LUONG_TX, LAN_TL"),
                      QStringLiteral("_DLanThanhLyID = ?"), {batch}),
             QStringLiteral("%1|12.5|1").arg(reexport));
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK05 FROM DLANTHANHLY")).toInt(), 1);

    // Opened again: the stored line under its raw material and import, nothing pending.
    int materials = 0;
    int imports = 0;
    int reopened = 0;
    bool pendingAtOpen = true;
    dialogs.expectModal(
        [&](QWidget *) {
            materials = bk05->objForm->oRsNPLList()->recordCount();
            imports = bk05->objForm->oRsTKNList()->recordCount();
            reopened = bk05->objForm->oRsTKXList()->recordCount();
            pendingAtOpen = bk05->objForm->isChanged();
            bk05->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK05"));
    frmBK05::open(batch, 1, 0);
    QCOMPARE(materials, 1);
    QCOMPARE(imports, 1);
    QCOMPARE(reopened, 1);
    QVERIFY(!pendingAtOpen);
    QCOMPARE(dialogs.pending(), 0);

    // A second re-export read from the clerk's workbook (F7), stored by the schedule's save; then
    // the print holds both lines.
    const qint32 second = box.scalar(QStringLiteral("SELECT MIN(_DToKhaiMDID) FROM DTOKHAIMD WHERE _XorN = "
                                                    "'X' AND MA_DV = ? AND _DToKhaiMDID > ?"),
                                     {SampleYear::enterpriseCode(), reexport})
                              .toInt();
    QVERIFY(second > 0);
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET XUAT_NPL_SP = 'N' WHERE _DToKhaiMDID = ?"), {second});
    box.bk02(batch, second);
    const auto header = [&](qint32 key) {
        const RecordsetPtr d = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT SOTK, MA_LH, NAMDK FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        return QStringList{d->value(0).toString(), d->value(1).toString(), d->value(2).toString()};
    };
    const QString material = box.scalar(QStringLiteral("SELECT MA_NPL FROM DNPLTXMAN")).toString();
    const QStringList in = header(import);
    const QStringList out = header(second);
    const QString book = writeBook(
        box.folder(), {{material, in[1], in[2], in[0], QStringLiteral("3.25"), out[0], out[1], out[2]}});
    box.copyTemplates();
    QString printed;
    dialogs.expectModal(
        [&](QWidget *) {
            dialogs.expectModal(
                [&](QWidget *window) {
                    return fillAndRun(window, book,
                                      {{ImportField::Code, QStringLiteral("A")},
                                       {ImportField::Type, QStringLiteral("B")},
                                       {ImportField::Year, QStringLiteral("C")},
                                       {ImportField::Number, QStringLiteral("D")},
                                       {ImportField::Quantity, QStringLiteral("E")},
                                       {ImportField::ExportNumber, QStringLiteral("F")},
                                       {ImportField::ExportType, QStringLiteral("G")},
                                       {ImportField::ExportYear, QStringLiteral("H")}});
                },
                QStringLiteral("frmImportExcelToBK05"));
            dialogs.expectMessage(QStringLiteral("thµnh c«ng"), MsgResult::Ok);
            QTest::keyClick(bk05->grdNPLList(), Qt::Key_F7);
            bk05->cmdIn()->click();
            if (!dialogs.openedDocuments().isEmpty()) {
                printed = ShownWorkbook::dump(dialogs.openedDocuments().constLast());
            }
            bk05->cmdDong()->click();
            return 0;
        },
        QStringLiteral("frmBK05"));
    frmBK05::open(batch, 1, 0);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DNPLTXMAN"), QStringLiteral("_DToKhaiMDID, LUONG_TX"),
                      QStringLiteral("_DLanThanhLyID = ?"), {batch}),
             QStringLiteral("%1|12.5\n%2|3.25").arg(reexport).arg(second));
    QVERIFY2(printed.contains(QStringLiteral("A10 number 1"))
                 && printed.contains(QStringLiteral("A11 number 2"))
                 && printed.contains(QStringLiteral("number 12.5"))
                 && printed.contains(QStringLiteral("number 3.25")),
             qPrintable(printed.left(3000)));
}

PARV_TEST(LinkedListScheduleTest)
PARV_TEST(SchedulesLinkedFlowTest)
#include "tst_bk050608.moc"
