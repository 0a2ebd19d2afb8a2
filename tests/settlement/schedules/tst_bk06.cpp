#include "../tst_schedulehelpers.h"
#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "common/Global.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/schedules/OneListSchedule.h"
#include "settlement/schedules/ScheduleImportWindow.h"
#include "settlement/schedules/ScheduleImports.h"
#include "settlement/schedules/frmBK05.h"
#include "settlement/schedules/frmBK06.h"
#include "settlement/schedules/frmBK08.h"
#include "settlement/schedules/frmImportExcelToBK03.h"
#include "settlement/schedules/frmImportExcelToBK05.h"
#include "settlement/schedules/frmImportExcelToNPL.h"
#include "settlement/schedules/frmImportExcelToToKhai.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTest>

namespace {

QStringList valuesOf(const RecordsetPtr &rs, const QString &field)
{
    QStringList values;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        values << walk->value(field).toString();
    }
    return values;
}

/// Product rows of a list as "code|quantity", in the list's order.
QStringList productsOf(const RecordsetPtr &rs)
{
    QStringList rows;
    const RecordsetPtr walk = rs->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        const QVariant quantity = walk->value(QStringLiteral("LUONG_SD"));
        rows << walk->value(QStringLiteral("MA_SP")).toString() + QLatin1Char('|')
                    + (quantity.isNull() ? QStringLiteral("NULL") : QString::number(quantity.toDouble()));
    }
    rows.sort();
    return rows;
}

/// A chosen list of export declarations as the BK06 export picker hands it over.
RecordsetPtr chosenExports(SettlementSandbox &box, const QList<qint32> &keys)
{
    RecordsetPtr rs = Recordset::open(
        box.connection(), QStringLiteral("SELECT _DToKhaiMDID, SOTK AS SoTKX, MA_LH AS Ma_LHX, NAMDK AS "
                                         "NamDKX, MA_HQ AS Ma_HQX FROM DTOKHAIMD WHERE 1 = 0"));
    rs->setWorkingList();
    for (const qint32 key : keys) {
        const RecordsetPtr d = Recordset::open(
            box.connection(),
            QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
        rs->addNew({QStringLiteral("_DToKhaiMDID"), QStringLiteral("SoTKX"), QStringLiteral("Ma_LHX"),
                    QStringLiteral("NamDKX"), QStringLiteral("Ma_HQX")},
                   {key, d->value(0), d->value(1), d->value(2), d->value(3)});
    }
    return rs;
}

RecordsetPtr chosenProducts(SettlementSandbox &box, const QStringList &codes)
{
    RecordsetPtr rs
        = Recordset::open(box.connection(), QStringLiteral("SELECT Ma_SP, Ten_SP FROM SSP WHERE 1 = 0"));
    rs->setWorkingList();
    for (const QString &code : codes) {
        rs->addNew({QStringLiteral("Ma_SP")}, {code});
    }
    return rs;
}

struct Bk06Setup
{
    qint32 batch = 0;
    qint32 import11 = 0;
    qint32 import12 = 0;
    qint32 export21 = 0;
    qint32 export22 = 0;
    qint32 export23 = 0;
};

/// Batch 1 of BK06: V1 on import 11 into export 21 (P1 5, P2 2) and export 22 (P1 3), V1 on
/// import 12 into export 21 (P3 1), V2 on import 11 into export 21 (P1 4). P1 is in the
/// enterprise's product catalogue, P2 only in another enterprise's, P3 nowhere; export 23 has no
/// row yet.
Bk06Setup bk06Batch(SettlementSandbox &box)
{
    Bk06Setup s;
    s.batch = box.batch(1);
    s.import11 = box.declaration({.import = true, .number = 11, .type = QStringLiteral("NKD01")});
    s.import12 = box.declaration({.import = true, .number = 12, .type = QStringLiteral("NKD01")});
    s.export21 = box.exportDeclaration(21);
    s.export22 = box.exportDeclaration(22);
    s.export23 = box.exportDeclaration(23);
    if (box.scalar(QStringLiteral("SELECT COUNT(*) FROM SDVT WHERE MA_DVT = 'MET'")).toInt() == 0) {
        box.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'MÐt')"));
    }
    if (box.scalar(QStringLiteral("SELECT COUNT(*) FROM SHAIQUAN WHERE MA_HQ = 'C34C'")).toInt() == 0) {
        box.exec(QStringLiteral("INSERT INTO SHAIQUAN (MA_HQ, TEN_HQ) VALUES ('C34C', 'Chi côc KCN')"));
    }
    box.material(QStringLiteral("V1"), QStringLiteral("V¶i"));
    box.material(QStringLiteral("V2"), QStringLiteral("ChØ"));
    box.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP) VALUES (?, 'C34C', 'P1', '¸o')"),
             {QString::fromLatin1(SettlementSandbox::kEnterprise)});
    box.exec(QStringLiteral(
        "INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP) VALUES ('0999999999', 'C34C', 'P2', 'QuÇn')"));
    const struct
    {
        const char *material;
        int import;
        int exportNumber;
        const char *product;
        double quantity;
    } rows[] = {{"V1", 11, 21, "P1", 5},
                {"V1", 11, 21, "P2", 2},
                {"V1", 11, 22, "P1", 3},
                {"V1", 12, 21, "P3", 1},
                {"V2", 11, 21, "P1", 4}};
    for (const auto &r : rows) {
        box.exec(
            QStringLiteral("INSERT INTO DNPLSDMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, "
                           "MA_HQ, MA_NPL, SOTKX, MA_LHX, NAMDKX, MA_HQX, MA_SP, LUONG_SD) VALUES (?, 1, "
                           "'0100100100', ?, 'NKD01', 2024, 'C34C', ?, ?, 'XSX01', 2024, 'C34C', ?, ?)"),
            {s.batch, r.import, QString::fromLatin1(r.material), r.exportNumber,
             QString::fromLatin1(r.product), r.quantity});
    }
    // Another enterprise's row under the same batch key stays out of every list.
    box.exec(
        QStringLiteral("INSERT INTO DNPLSDMAN (_DLanThanhLyID, LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, "
                       "MA_NPL, SOTKX, MA_LHX, NAMDKX, MA_HQX, MA_SP) VALUES (?, 1, '0999999999', 11, "
                       "'NKD01', 2024, 'C34C', 'V1', 21, 'XSX01', 2024, 'C34C', 'P9')"),
        {s.batch});
    return s;
}

double storedQuantity(SettlementSandbox &box, int import, int exportNumber, const char *product)
{
    return box
        .scalar(
            QStringLiteral("SELECT LUONG_SD FROM DNPLSDMAN WHERE MA_NPL = 'V1' AND SOTK = ? AND SOTKX = ? "
                           "AND MA_SP = ? AND MA_DV = '0100100100'"),
            {import, exportNumber, QString::fromLatin1(product)})
        .toDouble();
}

int passFlag(SettlementSandbox &box)
{
    return box.scalar(QStringLiteral("SELECT COALESCE(_PassBK06, 0) FROM DLANTHANHLY")).toInt();
}

/// Records which import the grid keys ask for instead of showing it; the real windows come back
/// on leaving.
class ImportRecorder
{
public:
    ImportRecorder()
    {
        const auto record = [this](const ScheduleImportSpec &spec, const ImportKeys &keys) {
            opened << QStringLiteral("%1 %2 %3").arg(spec.code).arg(int(spec.route)).arg(int(spec.list));
            batchKeys << keys.batchKey;
        };
        ScheduleImports::setWindowOpener(ImportRoute::Declarations, record);
        ScheduleImports::setWindowOpener(ImportRoute::Materials, record);
        ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Materials, record);
        ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Exports, record);
    }
    ~ImportRecorder()
    {
        ScheduleImports::setWindowOpener(ImportRoute::Declarations,
                                         &openImportWindow<frmImportExcelToToKhai>);
        ScheduleImports::setWindowOpener(ImportRoute::Materials, &openImportWindow<frmImportExcelToNPL>);
        ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Materials,
                                         &openImportWindow<frmImportExcelToBK03>);
        ScheduleImports::setWindowOpener(ImportRoute::Second, ImportList::Exports,
                                         &openImportWindow<frmImportExcelToBK05>);
    }
    QStringList opened;
    QList<qint32> batchKeys;
};

} // namespace

class Bk06ScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        ScheduleLinks::clearOwners();
        ScheduleImportLinks::clearOwners();
    }
    void fourListsLoadAndLink_data() { TestDatabase::addKindRows(); }
    void fourListsLoadAndLink();
    void emptyBatch_data() { TestDatabase::addKindRows(); }
    void emptyBatch();
    void leavingSavesOrKeepsTheRow_data() { TestDatabase::addKindRows(); }
    void leavingSavesOrKeepsTheRow();
    void productsTaking_data();
    void productsTaking();
    void declarationsAndMaterialsTaking_data() { TestDatabase::addKindRows(); }
    void declarationsAndMaterialsTaking();
    void readOnlyBatch_data();
    void readOnlyBatch();
    void closingAsks_data() { TestDatabase::addKindRows(); }
    void closingAsks();
    void productImportTakesTheWindowsRows_data() { TestDatabase::addKindRows(); }
    void productImportTakesTheWindowsRows();
    void keysOpenTheirImports_data();
    void keysOpenTheirImports();
    void bk05RowImportThroughTheWindow_data() { TestDatabase::addKindRows(); }
    void bk05RowImportThroughTheWindow();
};

void Bk06ScheduleTest::fourListsLoadAndLink()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    frmBK06 *w = Forms::instance<frmBK06>();
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, 0);

    QCOMPARE(valuesOf(c.oRsNPLList(), QStringLiteral("Ma_NPL")),
             (QStringList{QStringLiteral("V1"), QStringLiteral("V2")}));
    QCOMPARE(valuesOf(c.oRsTKNList(), QStringLiteral("SOTK")),
             (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    QCOMPARE(c.DToKhaiID_Curr, s.import11);
    QCOMPARE(valuesOf(c.oRsTKXList(), QStringLiteral("SOTKX")),
             (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
    QCOMPARE(c.DToKhaiIDX_Curr, s.export21);
    QCOMPARE(productsOf(c.oRsSPList()), (QStringList{QStringLiteral("P1|5"), QStringLiteral("P2|2")}));
    QVERIFY(!c.isChanged());
    // Opening sets no pass flag.
    QCOMPARE(passFlag(box), 0);

    // Unbound columns: row number, office name, product name (the enterprise's own catalogue).
    const int exportRow = c.oRsTKXList()->bookmark();
    QCOMPARE(c.UbcFetchTKX(exportRow, 0).toInt(), exportRow);
    QCOMPARE(c.UbcFetchTKX(exportRow, 4).toString(), QStringLiteral("Chi côc KCN"));
    QMap<QString, QString> names;
    const RecordsetPtr walk = c.oRsSPList()->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        names.insert(walk->value(QStringLiteral("MA_SP")).toString(),
                     c.UbcFetchSP(walk->bookmark(), 2).toString());
        QCOMPARE(c.UbcFetchSP(walk->bookmark(), 0).toInt(), walk->bookmark());
    }
    QCOMPARE(names.value(QStringLiteral("P1")), QStringLiteral("¸o"));
    QCOMPARE(names.value(QStringLiteral("P2")), QString());

    // The label names the raw material and both declarations.
    const QString pair
        = QStringLiteral("NPL:V1\\V¶i --> TK nhËp:11\\NKD01\\2024 --> TK xuÊt:21\\XSX01\\2024");
    QCOMPARE(c.currentText(), pair);
    QCOMPARE(w->LabCurr()->text(), VnText::toScreen(pair));

    // Another export declaration: its products.
    c.oRsTKXList()->moveLast();
    c.followExportRow();
    QCOMPARE(c.DToKhaiIDX_Curr, s.export22);
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P1|3")});
    QVERIFY(c.currentText().endsWith(QStringLiteral("TK xuÊt:22\\XSX01\\2024")));

    // Another import declaration reloads the exports and the products below it.
    c.oRsTKNList()->moveLast();
    c.followImportRow();
    QCOMPARE(c.DToKhaiID_Curr, s.import12);
    QCOMPARE(valuesOf(c.oRsTKXList(), QStringLiteral("SOTKX")), QStringList{QStringLiteral("21")});
    QCOMPARE(c.DToKhaiIDX_Curr, s.export21);
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P3|1")});
    QCOMPARE(c.UbcFetchSP(c.oRsSPList()->bookmark(), 2).toString(), QString());

    // Another raw material: all three lists below follow.
    c.oRsNPLList()->moveLast();
    c.followMaterialRow();
    QCOMPARE(valuesOf(c.oRsTKNList(), QStringLiteral("SOTK")), QStringList{QStringLiteral("11")});
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P1|4")});

    // The window: four grids, the two print buttons.
    QCOMPARE(w->grdSPList()->objectName(), QStringLiteral("grdSPList"));
    QCOMPARE(VnText::text(w->cmdIn()), QStringLiteral("&In DM NPL"));
    QCOMPARE(VnText::text(w->cmdIN2()), QStringLiteral("&In NPL Sö dông"));
    QVERIFY(w->cmdGhi()->isEnabled());
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::emptyBatch()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(4);
    RecordsetPtr none = chosenProducts(box, {});
    FakePicker picker(ScheduleList::BK06Products, &none);
    clsBK06Form &c = openController<frmBK06>(batch, 4, 0);
    for (const RecordsetPtr &list : {c.oRsNPLList(), c.oRsTKNList(), c.oRsTKXList(), c.oRsSPList()}) {
        QVERIFY(list);
        QCOMPARE(list->recordCount(), 0);
    }
    QCOMPARE(c.DToKhaiIDX_Curr, 0);
    QVERIFY(!c.UbcFetchSP(1, 0).isValid());
    // F9 in the product grid with no export declaration passes key 0.
    QTest::keyClick(Forms::instance<frmBK06>()->grdSPList(), Qt::Key_F9);
    QCOMPARE(picker.opened.size(), 1);
    QCOMPARE(picker.opened.first().declarationKey, 0);
    // Nothing to take rows under: the callback adds nothing.
    none = chosenProducts(box, {QStringLiteral("P1")});
    c.SPSelectedPro();
    QCOMPARE(c.oRsSPList()->recordCount(), 0);
    QVERIFY(!c.isChanged());
    // The save button on an empty schedule: the flag follows the table.
    QVERIFY(c.Save(true));
    QCOMPARE(passFlag(box), 0);
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::leavingSavesOrKeepsTheRow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, 0);
    c.oRsSPList()->moveFirst();
    const QString product = c.oRsSPList()->value(QStringLiteral("MA_SP")).toString();
    c.oRsSPList()->setValue(QStringLiteral("LUONG_SD"), 9.0);
    c.DataChange();

    // The batch's state changed elsewhere: the move is refused, the export keeps its edit.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 1"));
    dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi"), MsgResult::Ok);
    QVERIFY(!c.leaveList());
    QCOMPARE(c.DToKhaiIDX_Curr, s.export21);
    QCOMPARE(c.oRsSPList()->value(QStringLiteral("LUONG_SD")).toDouble(), 9.0);
    QVERIFY(c.isChanged());
    QCOMPARE(passFlag(box), 0);
    // ReLoadList4 is refused in the same way and keeps the row.
    dialogs.expectMessage(QStringLiteral("®· bÞ thay ®æi"), MsgResult::Ok);
    c.ReLoadList4();
    QCOMPARE(c.oRsSPList()->value(QStringLiteral("LUONG_SD")).toDouble(), 9.0);

    // Back to entering: moving to export 22 saves the quantity first.
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = 0"));
    QVERIFY(c.leaveList());
    c.oRsTKXList()->moveLast();
    c.followExportRow();
    QCOMPARE(c.DToKhaiIDX_Curr, s.export22);
    QCOMPARE(storedQuantity(box, 11, 21, product == QStringLiteral("P1") ? "P1" : "P2"), 9.0);
    QCOMPARE(passFlag(box), 1);
    QVERIFY(!c.isChanged());

    // An edit under export 22, then another import declaration: saved on the way too.
    c.oRsSPList()->moveFirst();
    c.oRsSPList()->setValue(QStringLiteral("LUONG_SD"), 6.5);
    c.DataChange();
    QVERIFY(c.leaveList());
    c.oRsTKNList()->moveLast();
    c.followImportRow();
    QCOMPARE(storedQuantity(box, 11, 22, "P1"), 6.5);
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P3|1")});
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::productsTaking_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("changed");
    const struct
    {
        const char *name;
        const char *chosen;
        const char *stored;
        bool changed;
    } cases[] = {
        {"unchanged", "P1 P2", "P1|5\nP2|2", false},
        {"one more", "P1 P2 P4", "P1|5\nP2|2\nP4|NULL", true},
        {"replaced", "P2 P4", "P2|2\nP4|NULL", true},
        {"all moved out", "", "", true},
    };
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray(name.toLatin1() + '/' + c.name).constData())
                << kind << QString::fromLatin1(c.chosen).split(QLatin1Char(' '), Qt::SkipEmptyParts)
                << QString::fromLatin1(c.stored) << c.changed;
        }
    }
}

void Bk06ScheduleTest::productsTaking()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QStringList, chosen);
    QFETCH(QString, stored);
    QFETCH(bool, changed);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    RecordsetPtr given = chosenProducts(box, chosen);
    FakePicker picker(ScheduleList::BK06Products, &given);
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, 0);
    c.ChooseProducts();
    QCOMPARE(picker.opened.size(), 1);
    QCOMPARE(picker.opened.first().batchKey, s.batch);
    QCOMPARE(picker.opened.first().declarationKey, s.export21);
    ScheduleLinks::ownerTake(ScheduleList::BK06Products);
    QCOMPARE(c.isChanged(), changed);
    QVERIFY(c.Save(true));
    const QString where
        = QStringLiteral("MA_NPL = 'V1' AND SOTK = 11 AND SOTKX = 21 AND MA_DV = '0100100100'");
    QCOMPARE(box.rows(QStringLiteral("DNPLSDMAN"), QStringLiteral("MA_SP, LUONG_SD"), where)
                 .replace(QStringLiteral(".0"), QString()),
             stored);
    if (stored.contains(QStringLiteral("P4"))) {
        // A new row carries the batch, both declarations and the raw material.
        QCOMPARE(
            box.rows(QStringLiteral("DNPLSDMAN"),
                     QStringLiteral("_DLanThanhLyID, LAN_TL, MA_LH, NAMDK, MA_HQ, MA_LHX, NAMDKX, MA_HQX"),
                     where + QStringLiteral(" AND MA_SP = 'P4'")),
            QStringLiteral("%1|1|NKD01|2024|C34C|XSX01|2024|C34C").arg(s.batch));
    }
    // The other pairs' rows are untouched.
    QCOMPARE(
        box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLSDMAN WHERE NOT (") + where + QStringLiteral(")"))
            .toInt(),
        4);
    QCOMPARE(passFlag(box), 1);
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::declarationsAndMaterialsTaking()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    RecordsetPtr exports = chosenExports(box, {s.export22, s.export23});
    RecordsetPtr materials = chosenMaterials(box, {QStringLiteral("V2")});
    FakePicker exportPicker(ScheduleList::BK06Exports, &exports);
    FakePicker materialPicker(ScheduleList::BK06Materials, &materials);
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, 0);

    // Export 21 (current, with a pending edit) moved out: the edit is saved, 22 becomes current.
    c.oRsSPList()->moveFirst();
    c.oRsSPList()->setValue(QStringLiteral("LUONG_SD"), 8.0);
    c.DataChange();
    c.TKXSelectedPro();
    QCOMPARE(valuesOf(c.oRsTKXList(), QStringLiteral("SOTKX")),
             (QStringList{QStringLiteral("22"), QStringLiteral("23")}));
    QCOMPARE(c.DToKhaiIDX_Curr, s.export22);
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P1|3")});
    QVERIFY(!c.isChanged());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLSDMAN WHERE LUONG_SD = 8")).toInt(), 1);
    // The working list writes nothing: export 21's rows stay stored.
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLSDMAN WHERE SOTKX = 21 AND MA_DV = "
                                       "'0100100100'"))
                 .toInt(),
             4);

    // The new export 23 has no product yet.
    c.oRsTKXList()->moveLast();
    c.followExportRow();
    QCOMPARE(c.DToKhaiIDX_Curr, s.export23);
    QCOMPARE(c.oRsSPList()->recordCount(), 0);

    // Raw materials: V1 moved out for V2, which becomes current with its own lists.
    c.NPLSelectedPro();
    QCOMPARE(valuesOf(c.oRsNPLList(), QStringLiteral("Ma_NPL")), QStringList{QStringLiteral("V2")});
    QCOMPARE(c.currentMaterial(), QStringLiteral("V2"));
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P1|4")});

    // An emptied export choice empties the list and keeps the current export's products.
    exports = chosenExports(box, {});
    c.TKXSelectedPro();
    QCOMPARE(c.oRsTKXList()->recordCount(), 0);
    QCOMPARE(c.DToKhaiIDX_Curr, s.export21);
    QCOMPARE(productsOf(c.oRsSPList()), QStringList{QStringLiteral("P1|4")});
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::readOnlyBatch_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("state");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const int state : {1, 401}) {
            QTest::newRow(QStringLiteral("%1/state %2").arg(name).arg(state).toLatin1()) << kind << state;
        }
    }
}

void Bk06ScheduleTest::readOnlyBatch()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, state);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    box.exec(QStringLiteral("UPDATE DLANTHANHLY SET TRANG_THAI = ?"), {state});
    frmBK06 *w = Forms::instance<frmBK06>();
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, state);
    QVERIFY(!w->cmdGhi()->isEnabled());
    const QList<DataGrid *> grids{w->grdNPLList(), w->grdTKNList(), w->grdTKXList(), w->grdSPList()};
    for (DataGrid *grid : grids) {
        QVERIFY(!grid->allowUpdate());
    }
    // F9 on every grid is refused with the closed text; no picker opens.
    RecordsetPtr none;
    FakePicker p0(ScheduleList::BK06Materials, &none);
    FakePicker p1(ScheduleList::BK06Imports, &none);
    FakePicker p2(ScheduleList::BK06Exports, &none);
    FakePicker p3(ScheduleList::BK06Products, &none);
    for (DataGrid *grid : grids) {
        dialogs.expectMessage(schedulesClosedText(), MsgResult::Ok);
        QTest::keyClick(grid, Qt::Key_F9);
    }
    QVERIFY(p0.opened.isEmpty() && p1.opened.isEmpty() && p2.opened.isEmpty() && p3.opened.isEmpty());
    // F6 reaches the import, which refuses a closed batch before any window opens.
    dialogs.expectMessage(schedulesClosedText(), MsgResult::Ok);
    QTest::keyClick(w->grdSPList(), Qt::Key_F6);
    // An edit in memory is never stored.
    c.oRsSPList()->setValue(QStringLiteral("LUONG_SD"), 50.0);
    c.DataChange();
    QVERIFY(c.Save(true));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLSDMAN WHERE LUONG_SD = 50")).toInt(), 0);
    QCOMPARE(passFlag(box), 0);
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::closingAsks()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    frmBK06 *w = Forms::instance<frmBK06>();
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, 0);
    c.oRsSPList()->setValue(QStringLiteral("LUONG_SD"), 7.0);
    c.DataChange();
    // Cancel keeps the window and the edit; Yes saves it and lets the window close.
    dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
    QVERIFY(!c.IsPassDataChanged());
    QVERIFY(c.isChanged());
    dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Yes);
    QVERIFY(c.IsPassDataChanged());
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLSDMAN WHERE LUONG_SD = 7")).toInt(), 1);
    // Nothing pending: closing asks nothing and the flag follows the stored rows.
    w->close();
    QCOMPARE(passFlag(box), 1);
    QCOMPARE(dialogs.pending(), 0);
}

// F6 in the product grid: the rows go under the raw material and declarations current in the
// window, through the window's own save.
void Bk06ScheduleTest::productImportTakesTheWindowsRows()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const Bk06Setup s = bk06Batch(box);
    box.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, TEN_SP) VALUES (?, 'C34C', 'P5', 'Mò')"),
             {QString::fromLatin1(SettlementSandbox::kEnterprise)});
    box.goods(s.export22, QStringLiteral("P5"));
    box.goods(s.export22, QStringLiteral("P1"));
    clsBK06Form &c = openController<frmBK06>(s.batch, 1, 0);
    c.oRsTKXList()->moveLast();
    c.followExportRow();
    QCOMPARE(c.DToKhaiIDX_Curr, s.export22);

    const ScheduleImportSpec *spec
        = ScheduleImports::spec(QStringLiteral("BK06"), ImportList::Products, ImportRoute::Materials);
    QVERIFY(spec);
    const ImportLayout layout{
        .sheet = QStringLiteral("Data"),
        .firstRow = QStringLiteral("2"),
        .columns = {{ImportField::Code, QStringLiteral("A")}, {ImportField::Quantity, QStringLiteral("B")}}};
    // P1 is already stored under this export: skipped; P5 is taken.
    const QString path = writeBook(box.folder(), {{QStringLiteral("P5"), QStringLiteral("2.5")},
                                                  {QStringLiteral("P1"), QStringLiteral("1")}});
    dialogs.expectMessage(QStringLiteral("thµnh c«ng"), MsgResult::Ok);
    const ImportOutcome outcome = ScheduleImports::run(
        *spec, {QString::fromLatin1(SettlementSandbox::kEnterprise), s.batch, 1}, path, layout);
    QCOMPARE(int(outcome.end), int(ImportOutcome::End::Written));
    QCOMPARE(outcome.taken, 1);
    QCOMPARE(box.rows(QStringLiteral("DNPLSDMAN"),
                      QStringLiteral("MA_NPL, SOTK, MA_LH, MA_HQ, SOTKX, MA_LHX, NAMDKX, MA_HQX, LUONG_SD"),
                      QStringLiteral("MA_SP = 'P5'"))
                 .replace(QStringLiteral(".0|"), QStringLiteral("|")),
             QStringLiteral("V1|11|NKD01|C34C|22|XSX01|2024|C34C|2.5"));
    QVERIFY(!c.isChanged());
    QCOMPARE(passFlag(box), 1);

    // Unsaved edits in the window: the import refuses rather than store them along.
    c.oRsSPList()->moveFirst();
    c.oRsSPList()->setValue(QStringLiteral("LUONG_SD"), 99.0);
    c.DataChange();
    dialogs.expectMessage(ScheduleImports::pendingEditsText(), MsgResult::Ok);
    QCOMPARE(int(ScheduleImports::run(
                     *spec, {QString::fromLatin1(SettlementSandbox::kEnterprise), s.batch, 1}, path, layout)
                     .end),
             int(ImportOutcome::End::Refused));
    QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DNPLSDMAN WHERE LUONG_SD = 99")).toInt(), 0);
    QCOMPARE(dialogs.pending(), 0);
}

void Bk06ScheduleTest::keysOpenTheirImports_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("list");
    const int none = -1;
    const auto row = [](const char *name, int schedule, const char *grid, Qt::Key key, int route, int list) {
        QTest::newRow(name) << schedule << QString::fromLatin1(grid) << int(key) << route << list;
    };
    const int declarations = int(ImportRoute::Declarations);
    const int materials = int(ImportRoute::Materials);
    const int second = int(ImportRoute::Second);
    row("BK05 materials F6", 5, "grdNPLList", Qt::Key_F6, materials, int(ImportList::Materials));
    row("BK05 materials F7", 5, "grdNPLList", Qt::Key_F7, second, int(ImportList::Exports));
    row("BK05 imports F6", 5, "grdTKNList", Qt::Key_F6, declarations, int(ImportList::Imports));
    row("BK05 imports F7 does nothing", 5, "grdTKNList", Qt::Key_F7, none, none);
    row("BK05 exports F6", 5, "grdTKXList", Qt::Key_F6, declarations, int(ImportList::Exports));
    row("BK06 materials F6", 6, "grdNPLList", Qt::Key_F6, materials, int(ImportList::Materials));
    row("BK06 materials F7 does nothing", 6, "grdNPLList", Qt::Key_F7, none, none);
    row("BK06 imports F6", 6, "grdTKNList", Qt::Key_F6, declarations, int(ImportList::Imports));
    row("BK06 exports F6", 6, "grdTKXList", Qt::Key_F6, declarations, int(ImportList::Exports));
    row("BK06 products F6", 6, "grdSPList", Qt::Key_F6, materials, int(ImportList::Products));
    row("BK08 materials F6", 8, "grdNPLList", Qt::Key_F6, materials, int(ImportList::Materials));
    row("BK08 materials F7", 8, "grdNPLList", Qt::Key_F7, second, int(ImportList::Exports));
    row("BK08 imports F6", 8, "grdTKNList", Qt::Key_F6, declarations, int(ImportList::Imports));
    row("BK08 exports F6", 8, "grdTKXList", Qt::Key_F6, declarations, int(ImportList::Exports));
}

// F6 and F7 of the linked schedules' grids reach the import of their list.
void Bk06ScheduleTest::keysOpenTheirImports()
{
    QFETCH(int, schedule);
    QFETCH(QString, grid);
    QFETCH(int, key);
    QFETCH(int, route);
    QFETCH(int, list);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(3);
    ImportRecorder recorder;
    QWidget *window = nullptr;
    if (schedule == 5) {
        openController<frmBK05>(batch, 3, 0);
        window = Forms::instance<frmBK05>();
    } else if (schedule == 6) {
        openController<frmBK06>(batch, 3, 0);
        window = Forms::instance<frmBK06>();
    } else {
        openController<frmBK08>(batch, 3, 0);
        window = Forms::instance<frmBK08>();
    }
    auto *target = window->findChild<DataGrid *>(grid);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key));
    if (route < 0) {
        QVERIFY(recorder.opened.isEmpty());
    } else {
        QCOMPARE(recorder.opened,
                 QStringList{QStringLiteral("BK0%1 %2 %3").arg(schedule).arg(route).arg(list)});
        QCOMPARE(recorder.batchKeys, QList<qint32>{batch});
    }
    QCOMPARE(dialogs.pending(), 0);
}

// F7 in BK05's raw-material grid, through the real import window and owners: the rows are stored
// by the schedule's save and the window shows them.
void Bk06ScheduleTest::bk05RowImportThroughTheWindow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    ScriptedDialogs dialogs;
    const qint32 batch = box.batch(2);
    const qint32 import = box.importDeclaration(31);
    const qint32 reexport = box.exportDeclaration(41);
    box.bk01(batch, import);
    box.bk02(batch, reexport);
    box.material(QStringLiteral("V1"), QStringLiteral("V¶i"));
    if (box.scalar(QStringLiteral("SELECT COUNT(*) FROM SDVT WHERE MA_DVT = 'MET'")).toInt() == 0) {
        box.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('MET', 'MÐt')"));
    }
    Forms::instance<frmImportExcelToBK03>();
    frmBK05 *w = Forms::instance<frmBK05>();
    clsBk05Form &c = openController<frmBK05>(batch, 2, 0);
    QCOMPARE(c.oRsNPLList()->recordCount(), 0);

    const QString path
        = writeBook(box.folder(), {{QStringLiteral("V1"), QStringLiteral("NSX01"), QStringLiteral("2024"),
                                    QStringLiteral("31"), QStringLiteral("4"), QStringLiteral("41"),
                                    QStringLiteral("XSX01"), QStringLiteral("2024")}});
    QString windowName;
    dialogs.expectModal(
        [&](QWidget *window) {
            windowName = window->objectName();
            return fillAndRun(window, path,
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
    QTest::keyClick(w->grdNPLList(), Qt::Key_F7);
    QCOMPARE(windowName, QStringLiteral("frmImportExcelToBK05"));
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.rows(QStringLiteral("DNPLTXMAN"), QStringLiteral("MA_NPL, SOTK, SOTKTX, LUONG_TX, LAN_TL"),
                      QStringLiteral("_DLanThanhLyID = ?"), {batch})
                 .replace(QStringLiteral(".0|"), QStringLiteral("|")),
             QStringLiteral("V1|31|41|4|2"));
    // The window reloaded: the stored row under its raw material and import declaration.
    QCOMPARE(valuesOf(c.oRsNPLList(), QStringLiteral("Ma_NPL")), QStringList{QStringLiteral("V1")});
    QCOMPARE(c.DToKhaiID_Curr, import);
    QCOMPARE(c.oRsTKXList()->recordCount(), 1);
    QVERIFY(!c.isChanged());
    QCOMPARE(box.scalar(QStringLiteral("SELECT _PassBK05 FROM DLANTHANHLY")).toInt(), 1);
}

PARV_TEST(Bk06ScheduleTest)
#include "tst_bk06.moc"
