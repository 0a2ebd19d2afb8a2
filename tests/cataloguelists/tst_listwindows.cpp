#include "tst_listwindowsfixture.h"

#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "cataloguelists/CatalogueListRules.h"
#include "cataloguelists/frmChangeStatusCT.h"
#include "cataloguelists/frmKBDM.h"
#include "cataloguelists/frmQuaTrinhKBDM.h"
#include "common/TablePro.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/DateInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kSaved = QStringLiteral("§· ghi xong");

QString commandText(const ListCommands &c)
{
    // save declare cancel result receipt choose remove print editable
    QString text;
    for (const bool on :
         {c.save, c.declare, c.cancel, c.result, c.receipt, c.choose, c.remove, c.print, c.editable}) {
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text + QLatin1Char(' ') + c.caption;
}

void addKindColumns()
{
    QTest::addColumn<DatabaseKind>("db");
    QTest::addColumn<CatalogueList>("kind");
}

/// Refuses every change of a catalogue table's link column, so the save's second step fails.
bool refuseLinks(Sandbox &s, DatabaseKind db, const QString &table, const QString &column)
{
    if (db == DatabaseKind::SQLite) {
        return s.exec(QStringLiteral("CREATE TRIGGER refuse_links BEFORE UPDATE OF %1 ON %2 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                          .arg(column, table));
    }
    return s.exec(QStringLiteral("CREATE FUNCTION refuse_links() RETURNS trigger AS $$ BEGIN "
                                 "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"))
           && s.exec(QStringLiteral("CREATE TRIGGER refuse_links BEFORE UPDATE OF %1 ON %2 FOR EACH ROW "
                                    "EXECUTE FUNCTION refuse_links()")
                         .arg(column.toLower(), table.toLower()));
}

} // namespace

/// The displays, the link rule and the take-over as tables, then the list windows over both
/// databases: loading, saving and deleting in one transaction, choosing, closing and the state
/// set by hand; the norm history window.
class ListWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void displays_data();
    void displays();
    void linkRule_data();
    void linkRule();
    void takeOver_data();
    void takeOver();

    void newList_data();
    void newList();
    void save_data();
    void save();
    void saveFailureWritesNothing_data() { TestDatabase::addKindRows(); }
    void saveFailureWritesNothing();
    void deleteList_data();
    void deleteList();
    void closing_data();
    void closing();
    void emptyDateKeepsTheWindow_data() { TestDatabase::addKindRows(); }
    void emptyDateKeepsTheWindow();
    void listWithoutStateIsReported_data() { TestDatabase::addKindRows(); }
    void listWithoutStateIsReported();
    void openingAnotherList_data() { TestDatabase::addKindRows(); }
    void openingAnotherList();
    void manualState_data();
    void manualState();
    void removeOne_data();
    void removeOne();
    void registrationCheck_data();
    void registrationCheck();
    void unitsReadOncePerLoad_data() { TestDatabase::addKindRows(); }
    void unitsReadOncePerLoad();
    void history_data() { TestDatabase::addKindRows(); }
    void history();
};

void ListWindowsTest::displays_data()
{
    QTest::addColumn<int>("shown"); // display applied before, -1: none
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QString>("expected");
    const int none = -1;
    const int entering = int(ListDisplay::EnteringNew);
    const int modifying = int(ListDisplay::Modifying);
    QTest::newRow("state 0") << none << 0 << QString() << false
                             << QStringLiteral("010001111 Ch\u00ada khai b¸o");
    QTest::newRow("state 1") << none << 1 << QStringLiteral("No") << false
                             << QStringLiteral("001110010 §· khai b¸o");
    QTest::newRow("state 2") << none << 2 << QString() << false << QStringLiteral("000110010 §· duyÖt");
    QTest::newRow("waiting in state 0")
        << none << 0 << QStringLiteral("Yes") << false << QStringLiteral("000100011 Ch\u00ada khai b¸o");
    QTest::newRow("waiting in state 1")
        << none << 1 << QStringLiteral("Yes") << false << QStringLiteral("000110010 §· khai b¸o");
    QTest::newRow("lower-case yes is not waiting")
        << none << 0 << QStringLiteral("yes") << false << QStringLiteral("010001111 Ch\u00ada khai b¸o");
    QTest::newRow("edit mode deletes in state 2")
        << none << 2 << QString() << true << QStringLiteral("000110110 §· duyÖt");
    QTest::newRow("edit mode deletes a waiting list")
        << none << 1 << QStringLiteral("Yes") << true << QStringLiteral("000110110 §· khai b¸o");
    QTest::newRow("state 7 keeps the editing display")
        << modifying << 7 << QString() << false << QStringLiteral("100001101 §ang söa ®æi");
    QTest::newRow("state 7 waiting") << entering << 7 << QStringLiteral("Yes") << false
                                     << QStringLiteral("100100001 §ang nhËp míi");
}

void ListWindowsTest::displays()
{
    QFETCH(int, shown);
    QFETCH(int, state);
    QFETCH(QString, waiting);
    QFETCH(bool, editMode);
    QFETCH(QString, expected);
    const ListCommands before
        = shown < 0 ? ListCommands{} : CatalogueListRules::commandsOf(ListDisplay(shown));
    QCOMPARE(commandText(CatalogueListRules::stateCommands(before, state, waiting, editMode)), expected);
    // The displays applied directly are never adjusted.
    QCOMPARE(commandText(CatalogueListRules::commandsOf(ListDisplay::EnteringNew)),
             QStringLiteral("100001001 §ang nhËp míi"));
}

void ListWindowsTest::linkRule_data()
{
    QTest::addColumn<QString>("rows"); // key:code:link, link "-" for none
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("unlink");
    const QString rows = QStringLiteral("1:A:-,2:B:5,3:C:5,4:D:7,5:E:0");
    QTest::newRow("items in no list, this one or another")
        << rows << QStringLiteral("A,B,D") << QStringLiteral("1,4") << QStringLiteral("3");
    QTest::newRow("no items unlinks only this list")
        << rows << QString() << QString() << QStringLiteral("2,3");
    QTest::newRow("nothing to change") << rows << QStringLiteral("B,C") << QString() << QString();
    QTest::newRow("no catalogue rows") << QString() << QStringLiteral("A") << QString() << QString();
    QTest::newRow("an apostrophe is a code like any")
        << QStringLiteral("1:O'K:-,2:OK:5") << QStringLiteral("O'K") << QStringLiteral("1")
        << QStringLiteral("2");
}

void ListWindowsTest::linkRule()
{
    QFETCH(QString, rows);
    QFETCH(QString, items);
    QFETCH(QString, link);
    QFETCH(QString, unlink);
    QList<CatalogueListRules::LinkRow> read;
    for (const QString &row : rows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(QLatin1Char(':'));
        read.append({parts[0].toInt(), parts[1],
                     parts[2] == QLatin1String("-") ? QVariant() : QVariant(parts[2].toInt())});
    }
    const QStringList codes = items.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const auto changes = CatalogueListRules::linkChanges(read, QSet<QString>(codes.begin(), codes.end()), 5);
    const auto text = [](const QList<qint32> &keys) {
        QStringList parts;
        for (const qint32 k : keys) {
            parts << QString::number(k);
        }
        return parts.join(QLatin1Char(','));
    };
    QCOMPARE(text(changes.link), link);
    QCOMPARE(text(changes.unlink), unlink);
}

void ListWindowsTest::takeOver_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("unchanged") << QStringLiteral("A,B") << QStringLiteral("B,A") << QStringLiteral("A,B")
                               << false;
    QTest::newRow("nothing chosen empties") << QStringLiteral("A,B") << QString() << QString() << true;
    QTest::newRow("empty list takes all in order")
        << QString() << QStringLiteral("C,A") << QStringLiteral("C,A") << true;
    QTest::newRow("removals then additions")
        << QStringLiteral("A,B,C") << QStringLiteral("D,B") << QStringLiteral("B,D") << true;
    QTest::newRow("all replaced") << QStringLiteral("A,B") << QStringLiteral("C,D") << QStringLiteral("C,D")
                                  << true;
    QTest::newRow("a code chosen twice is added once")
        << QStringLiteral("A") << QStringLiteral("A,E,E") << QStringLiteral("A,E") << true;
}

void ListWindowsTest::takeOver()
{
    QFETCH(QString, items);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
    ListWindowsFixture fixture(db);
    const QStringList columns{QStringLiteral("MA_NPL"), QStringLiteral("Ten_NPL"), QStringLiteral("Ma_DVT")};
    const auto rowsOf = [&](const QString &codes) {
        const RecordsetPtr rs = Recordset::open(
            gConn(), QStringLiteral("SELECT MA_NPL, Ten_NPL, Ma_DVT FROM SNPL WHERE 1 = 0"));
        rs->setWorkingList();
        for (const QString &code : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            rs->addNew(columns, {code, QString(QStringLiteral("NPL ") + code), QStringLiteral("KG")});
        }
        return rs;
    };
    const RecordsetPtr list = rowsOf(items);
    QCOMPARE(CatalogueListRules::takeOver(*list, *rowsOf(chosen), columns), changed);
    QCOMPARE(ListWindowsFixture::codes(list, QStringLiteral("MA_NPL")).join(QLatin1Char(',')), after);
    if (!after.isEmpty()) {
        list->moveLast();
        QCOMPARE(list->value(QStringLiteral("Ma_DVT")).toString(), QStringLiteral("KG"));
    }
}

void ListWindowsTest::newList_data()
{
    addKindColumns();
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("caption");
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" raw materials")))
            << db << CatalogueList::RawMaterials << QStringLiteral("A,E") << QStringLiteral("§ang nhËp míi");
        QTest::newRow(qPrintable(name + QStringLiteral(" products")))
            << db << CatalogueList::Products << QStringLiteral("A,E") << QStringLiteral("§ang nhËp míi");
        QTest::newRow(qPrintable(name + QStringLiteral(" norms")))
            << db << CatalogueList::Norms << QString() << QStringLiteral("Ch\u00ada khai b¸o");
    }
}

void ListWindowsTest::newList()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    QFETCH(QString, items);
    QFETCH(QString, caption);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 other = f.list(kind);
    f.item(kind, QStringLiteral("A"));
    f.item(kind, QStringLiteral("B"), other);
    f.item(kind, QStringLiteral("C"), {}, 1);
    f.item(kind, QStringLiteral("E"), 0, QVariant());
    f.item(kind, QStringLiteral("Z"), {}, 0, QStringLiteral("DN2"));
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(kind, 0);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(kind);
    QVERIFY(w->isVisible());
    QCOMPARE(
        ListWindowsFixture::codes(c.items(), CatalogueListKind::of(kind).codeColumn).join(QLatin1Char(',')),
        items);
    QCOMPARE(VnText::text(w->labTrangThai()), caption);
    QCOMPARE(w->txtNgayKhaiBao()->date(), QDate::currentDate());
    QVERIFY(!c.isDataChanged());
    if (kind != CatalogueList::Norms) {
        QCOMPARE(VnText::windowTitle(w), QString(CatalogueListKind::of(kind).word == QLatin1String("NPL")
                                                     ? QStringLiteral("Khai b¸o NPL:HQ1-Chi c\u00f4c 1")
                                                     : QStringLiteral("Khai b¸o SP:HQ1-Chi c\u00f4c 1")));
        QCOMPARE(c.UbcFetch(1, 0).toInt(), 1);
    }
    w->cmDDong()->click(); // unchanged: no question
    QVERIFY(!w->isLoaded());
    QCOMPARE(dialogs.shown().size(), 0);
}

void ListWindowsTest::save_data()
{
    addKindColumns();
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" raw materials")))
            << db << CatalogueList::RawMaterials;
        QTest::newRow(qPrintable(name + QStringLiteral(" products"))) << db << CatalogueList::Products;
        QTest::newRow(qPrintable(name + QStringLiteral(" norms"))) << db << CatalogueList::Norms;
    }
}

void ListWindowsTest::save()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const CatalogueListKind &k = CatalogueListKind::of(kind);
    const qint32 mine = f.list(kind);
    const qint32 other = f.list(kind);
    f.item(kind, QStringLiteral("A"), mine);
    f.item(kind, QStringLiteral("B"), mine);
    f.item(kind, QStringLiteral("C"), other);
    f.item(kind, QStringLiteral("D"), other);
    f.item(kind, QStringLiteral("O'K"));
    f.item(kind, QStringLiteral("C"), {}, 0, QStringLiteral("DN2"));
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(kind, mine);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(kind);
    QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("Ch\u00ada khai b¸o"));
    QCOMPARE(w->txtSoTN()->text(), QString());
    QCOMPARE(VnText::text(w->txtGhiChu()), QStringLiteral("note"));
    // The first item goes, another list's item and one in no list come.
    c.items()->moveFirst();
    c.items()->deleteCurrent();
    const RecordsetPtr added = c.itemsClone();
    added->addNew(k.copiedColumns.mid(0, 2), {QStringLiteral("C"), QStringLiteral("SP C")});
    added->addNew(k.copiedColumns.mid(0, 2), {QStringLiteral("O'K"), QStringLiteral("SP O'K")});
    w->txtGhiChu()->setText(QStringLiteral("changed"));
    QVERIFY(c.isDataChanged());
    QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("§ang söa ®æi"));
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    QVERIFY(c.SaveForm());
    QCOMPARE(f.linked(kind, mine), QStringLiteral("B,C,O'K"));
    QCOMPARE(f.linked(kind, other), QStringLiteral("D"));
    QCOMPARE(f.rows(k.itemTable, k.linkColumn, QStringLiteral("MA_DV = 'DN2'")), QStringLiteral("NULL"));
    QCOMPARE(f.rows(k.table, QStringLiteral("GhiChu"), k.keyColumn + QStringLiteral(" = ?"), {mine}),
             QStringLiteral("changed"));
    QVERIFY(!c.isDataChanged());
    QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("Ch\u00ada khai b¸o"));

    // A new list: one row, then updates of that row only.
    w->cmDDong()->click();
    CatalogueListController &fresh = ListWindowsFixture::open(kind, 0);
    const RecordsetPtr chosen = fresh.itemsClone();
    for (chosen->moveFirst(); !chosen->eof();) {
        chosen->deleteCurrent();
        chosen->moveNext();
    }
    chosen->addNew(k.copiedColumns.mid(0, 2), {QStringLiteral("A"), QStringLiteral("SP A")});
    w->txtGhiChu()->setText(QStringLiteral("new"));
    const int before = f.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + k.table).toInt();
    dialogs.expectMessage(kSaved, MsgResult::Ok).expectMessage(kSaved, MsgResult::Ok);
    QVERIFY(fresh.SaveForm());
    const qint32 key = fresh.listKey();
    QVERIFY(key > other);
    w->txtGhiChu()->setText(QStringLiteral("again"));
    QVERIFY(fresh.SaveForm());
    QCOMPARE(fresh.listKey(), key);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + k.table).toInt(), before + 1);
    QCOMPARE(f.rows(k.table, QStringLiteral("MA_DV, MA_HQ, GhiChu, TrangThai"),
                    k.keyColumn + QStringLiteral(" = ?"), {key}),
             QStringLiteral("DN1|HQ1|again|0"));
    QCOMPARE(f.linked(kind, key), QStringLiteral("A"));
    QCOMPARE(f.linked(kind, mine), QStringLiteral("B,C,O'K"));
}

void ListWindowsTest::saveFailureWritesNothing()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    f.item(CatalogueList::RawMaterials, QStringLiteral("A"));
    QVERIFY(refuseLinks(f, kind, QStringLiteral("SNPL"), QStringLiteral("KBNPLID")));
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(CatalogueList::RawMaterials, 0);
    ListWindowsFixture::windowOf(CatalogueList::RawMaterials)->txtGhiChu()->setText(QStringLiteral("x"));
    expectErrorWindow(dialogs);
    QVERIFY(!c.SaveForm());
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM KBNPL")).toInt(), 0);
    QCOMPARE(c.listKey(), 0);
    QVERIFY(c.isDataChanged());
    QVERIFY(!dialogs.messages().contains(kSaved));
    QCOMPARE(VnText::text(ListWindowsFixture::windowOf(CatalogueList::RawMaterials)->labTrangThai()),
             QStringLiteral("§ang nhËp míi"));
}

void ListWindowsTest::deleteList_data()
{
    addKindColumns();
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused"); // the unlinking fails
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" raw materials yes")))
            << db << CatalogueList::RawMaterials << int(MsgResult::Yes) << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" norms yes")))
            << db << CatalogueList::Norms << int(MsgResult::Yes) << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" products no")))
            << db << CatalogueList::Products << int(MsgResult::No) << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" products, unlinking refused")))
            << db << CatalogueList::Products << int(MsgResult::Yes) << true;
    }
}

void ListWindowsTest::deleteList()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    QFETCH(int, answer);
    QFETCH(bool, refused);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const CatalogueListKind &k = CatalogueListKind::of(kind);
    const qint32 key = f.list(kind);
    f.item(kind, QStringLiteral("A"), key);
    if (refused) {
        QVERIFY(refuseLinks(f, db, k.itemTable, k.linkColumn));
    }
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(kind, key);
    dialogs.expectMessage(QStringLiteral("Chän [No] nÕu kh«ng xo¸."), answer);
    if (refused) {
        expectErrorWindow(dialogs);
    }
    c.DeleteForm();
    const bool gone = answer == MsgResult::Yes && !refused;
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + k.table).toInt(), gone ? 0 : 1);
    QCOMPARE(f.linked(kind, key), gone ? QString() : QStringLiteral("A"));
    QCOMPARE(c.listKey(), gone ? 0 : key);
    if (gone && kind != CatalogueList::Norms) {
        // The window holds a new list of the items now in no list.
        QCOMPARE(ListWindowsFixture::codes(c.items(), k.codeColumn), QStringList{QStringLiteral("A")});
    }
}

void ListWindowsTest::closing_data()
{
    QTest::addColumn<DatabaseKind>("db");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    for (const auto &[name, db] : TestDatabase::kinds()) {
        for (const bool frame : {false, true}) {
            const QString how = name + (frame ? QStringLiteral(" frame ") : QStringLiteral(" button "));
            QTest::newRow(qPrintable(how + QStringLiteral("yes")))
                << db << frame << int(MsgResult::Yes) << true << QStringLiteral("edited");
            QTest::newRow(qPrintable(how + QStringLiteral("no")))
                << db << frame << int(MsgResult::No) << true << QStringLiteral("note");
            QTest::newRow(qPrintable(how + QStringLiteral("cancel")))
                << db << frame << int(MsgResult::Cancel) << false << QStringLiteral("note");
        }
    }
}

void ListWindowsTest::closing()
{
    QFETCH(DatabaseKind, db);
    QFETCH(bool, frame);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 key = f.list(CatalogueList::Norms);
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(CatalogueList::Norms, key);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(CatalogueList::Norms);
    w->txtGhiChu()->setText(QStringLiteral("edited"));
    dialogs.expectMessage(QStringLiteral("Chän [Cancel] nÕu muèn quay l¹i."), answer);
    if (answer == MsgResult::Yes) {
        dialogs.expectMessage(kSaved, MsgResult::Ok);
    }
    if (frame) {
        w->close();
    } else {
        w->cmDDong()->click();
    }
    QCOMPARE(!w->isLoaded(), closed);
    QCOMPARE(f.rows(QStringLiteral("KBDM"), QStringLiteral("GhiChu")), stored);
    if (!closed) {
        QVERIFY(c.isDataChanged());
        QCOMPARE(w->txtGhiChu()->text(), QStringLiteral("edited"));
    }
}

void ListWindowsTest::emptyDateKeepsTheWindow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    f.item(CatalogueList::Products, QStringLiteral("A"));
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(CatalogueList::Products, 0);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(CatalogueList::Products);
    w->txtNgayKhaiBao()->setValue(QVariant());
    QVERIFY(c.isDataChanged());
    dialogs.expectMessage(QStringLiteral("Chän [Yes] ®Ó ghi."), MsgResult::Yes)
        .expectMessage(QStringLiteral("B¹n ph¶i nhËp ®óng khu«n d¹ng ngµy th¸ng"), MsgResult::Ok);
    w->cmDDong()->click();
    QVERIFY(w->isLoaded());
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM KBSP")).toInt(), 0);
    QCOMPARE(f.linked(CatalogueList::Products, 0), QString());
    QCOMPARE(c.listKey(), 0);
}

void ListWindowsTest::listWithoutStateIsReported()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 key = f.list(CatalogueList::RawMaterials);
    f.exec(QStringLiteral("UPDATE KBNPL SET TrangThai = NULL"));
    ScriptedDialogs dialogs;
    QString shown;
    expectErrorWindow(dialogs, &shown);
    CatalogueListController &c = ListWindowsFixture::open(CatalogueList::RawMaterials, key);
    QVERIFY2(shown.contains(QStringLiteral("InitForm()")), qPrintable(shown));
    QVERIFY(!c.isDataChanged());
    // Nothing was written, and the window closes without a question.
    ListWindowsFixture::windowOf(CatalogueList::RawMaterials)->cmDDong()->click();
    QCOMPARE(f.rows(QStringLiteral("KBNPL"), QStringLiteral("TrangThai")), QStringLiteral("NULL"));
}

void ListWindowsTest::openingAnotherList()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 first = f.list(CatalogueList::RawMaterials);
    const qint32 second = f.list(CatalogueList::RawMaterials);
    f.item(CatalogueList::RawMaterials, QStringLiteral("A"), first);
    f.item(CatalogueList::RawMaterials, QStringLiteral("B"), second);
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(CatalogueList::RawMaterials, first);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(CatalogueList::RawMaterials);
    w->txtGhiChu()->setText(QStringLiteral("edited"));
    // Cancel keeps the list on screen and its key.
    dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::Cancel);
    ListWindowsFixture::open(CatalogueList::RawMaterials, second);
    QCOMPARE(c.listKey(), first);
    QCOMPARE(ListWindowsFixture::codes(c.items(), QStringLiteral("MA_NPL")),
             QStringList{QStringLiteral("A")});
    QVERIFY(c.isDataChanged());
    // No drops the edit and shows the other list.
    dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi"), MsgResult::No);
    ListWindowsFixture::open(CatalogueList::RawMaterials, second);
    QCOMPARE(c.listKey(), second);
    QCOMPARE(ListWindowsFixture::codes(c.items(), QStringLiteral("MA_NPL")),
             QStringList{QStringLiteral("B")});
    QVERIFY(!c.isDataChanged());
    QCOMPARE(f.rows(QStringLiteral("KBNPL"), QStringLiteral("GhiChu")), QStringLiteral("note\nnote"));
}

void ListWindowsTest::manualState_data()
{
    addKindColumns();
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" raw materials")))
            << db << CatalogueList::RawMaterials;
        QTest::newRow(qPrintable(name + QStringLiteral(" norms"))) << db << CatalogueList::Norms;
    }
}

void ListWindowsTest::manualState()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const CatalogueListKind &k = CatalogueListKind::of(kind);
    const qint32 key = f.list(kind, 1, QStringLiteral("Yes"));
    f.item(kind, QStringLiteral("A"), key, 1);
    ScriptedDialogs dialogs;
    // A new list and a changed list refuse.
    CatalogueListController &c = ListWindowsFixture::open(kind, 0);
    dialogs.expectMessage(QStringLiteral("Ch\u00ada ghi th«ng tin"), MsgResult::Ok);
    c.ChangeTrangThai();
    ListWindowsFixture::open(kind, key);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(kind);
    QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("§· khai b¸o"));
    // The same state writes nothing; another is written on the list and its rows, still waiting.
    for (const int chosen : {1, 2}) {
        dialogs.expectModal(
            [chosen](QWidget *window) {
                auto *d = qobject_cast<frmChangeStatusCT *>(window);
                if (!d || !d->optDaKB()->isChecked()) {
                    return 0;
                }
                (chosen == 1 ? d->optDaKB() : d->optDaDuyet())->setChecked(true);
                d->cmdOK()->click();
                return 1;
            },
            QStringLiteral("frmChangeStatusCT"));
        if (chosen == 1) {
            c.ChangeTrangThai();
            QCOMPARE(f.rows(k.table, QStringLiteral("TrangThai")), QStringLiteral("1"));
        }
    }
    c.ChangeTrangThai();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(f.rows(k.table, QStringLiteral("TrangThai, KDT_WAITING")), QStringLiteral("2|Yes"));
    QCOMPARE(f.rows(k.itemTable, k.itemStateColumn + QStringLiteral(", TrangThai")),
             kind == CatalogueList::Norms ? QStringLiteral("2|1") : QStringLiteral("2|2"));
    QCOMPARE(c.rememberedState(), 2);
    QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("§· duyÖt"));
    QVERIFY(w->cmdXNKB()->isEnabled());
    QVERIFY(!w->cmdHuyKB()->isEnabled());

    // A refused write changes no state and shows none.
    QVERIFY(refuseLinks(f, db, k.itemTable, k.itemStateColumn));
    expectErrorWindow(dialogs);
    QVERIFY(!c.UpdateTrangThai(0));
    QCOMPARE(f.rows(k.table, QStringLiteral("TrangThai")), QStringLiteral("2"));
    QCOMPARE(c.rememberedState(), 2);
    QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("§· duyÖt"));
}

void ListWindowsTest::removeOne_data()
{
    addKindColumns();
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("current");
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" last row goes")))
            << db << CatalogueList::RawMaterials << 0 << QStringLiteral("A") << QStringLiteral("A");
        QTest::newRow(qPrintable(name + QStringLiteral(" declared list keeps its rows")))
            << db << CatalogueList::Products << 1 << QStringLiteral("A,B") << QStringLiteral("B");
        QTest::newRow(qPrintable(name + QStringLiteral(" no F8 in a norm list")))
            << db << CatalogueList::Norms << 0 << QStringLiteral("A,B") << QStringLiteral("B");
    }
}

void ListWindowsTest::removeOne()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    QFETCH(int, state);
    QFETCH(QString, after);
    QFETCH(QString, current);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const CatalogueListKind &k = CatalogueListKind::of(kind);
    const qint32 key = f.list(kind, state);
    f.item(kind, QStringLiteral("A"), key, state);
    f.item(kind, QStringLiteral("B"), key, state);
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(kind, key);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(kind);
    c.items()->moveLast();
    w->grid()->setFocus();
    QTest::keyClick(w->grid(), Qt::Key_F8);
    QCOMPARE(ListWindowsFixture::codes(c.items(), k.codeColumn).join(QLatin1Char(',')), after);
    QCOMPARE(c.items()->value(k.codeColumn).toString(), current);
    const bool removed = after != QLatin1String("A,B");
    QCOMPARE(c.isDataChanged(), removed);
    if (removed) {
        QCOMPARE(VnText::text(w->labTrangThai()), QStringLiteral("§ang söa ®æi"));
        // An empty grid has nothing to remove.
        QTest::keyClick(w->grid(), Qt::Key_F8);
        QTest::keyClick(w->grid(), Qt::Key_F8);
        QCOMPARE(c.items()->recordCount(), 0);
    }
    QCOMPARE(f.linked(kind, key), QStringLiteral("A,B"));
}

void ListWindowsTest::registrationCheck_data()
{
    addKindColumns();
    QTest::addColumn<QString>("refusal");
    const QString products = QStringLiteral("B¹n ph¶i chän s¶n phÈm tr\u00adíc khi khai b¸o");
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" raw materials")))
            << db << CatalogueList::RawMaterials
            << QStringLiteral("B¹n ph¶i chän NPL tr\u00adíc khi khai b¸o");
        QTest::newRow(qPrintable(name + QStringLiteral(" products")))
            << db << CatalogueList::Products << products;
        QTest::newRow(qPrintable(name + QStringLiteral(" norms"))) << db << CatalogueList::Norms << products;
    }
}

void ListWindowsTest::registrationCheck()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    QFETCH(QString, refusal);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(kind, 0);
    dialogs.expectMessage(refusal, MsgResult::Ok);
    QVERIFY(!c.isValidKhaiBao());
    c.items()->addNew({CatalogueListKind::of(kind).codeColumn}, {QStringLiteral("A")});
    QVERIFY(c.isValidKhaiBao());
}

void ListWindowsTest::unitsReadOncePerLoad()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 key = f.list(CatalogueList::RawMaterials);
    f.item(CatalogueList::RawMaterials, QStringLiteral("A"), key, 0, QStringLiteral("DN1"),
           QStringLiteral("CAI"));
    f.item(CatalogueList::RawMaterials, QStringLiteral("B"), key, 0, QStringLiteral("DN1"),
           QStringLiteral("XX"));
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(CatalogueList::RawMaterials, key);
    const QString last = gConn().lastSql();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(c.UbcFetch(1, 3).toString(), QStringLiteral("C\u00b8i"));
        QVERIFY(c.UbcFetch(2, 3).isNull()); // no such unit: the row shows, its unit cell is empty
    }
    QCOMPARE(gConn().lastSql(), last);
}

void ListWindowsTest::history()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 a = f.list(CatalogueList::Norms, 0);
    const qint32 b = f.list(CatalogueList::Norms, 1);
    const qint32 c = f.list(CatalogueList::Norms, 0);
    f.list(CatalogueList::Norms, 0, {}, QStringLiteral("DN2"));
    ScriptedDialogs dialogs;
    frmQuaTrinhKBDM *w = Forms::instance<frmQuaTrinhKBDM>();
    w->showForm();
    w->objForm->InitForm();
    QCOMPARE(VnText::windowTitle(w), QStringLiteral("Qu¸ tr×nh khai b¸o ®Þnh møc (HQ1:Chi c\u00f4c 1)"));
    QVERIFY(w->Option1()->isChecked());
    const auto shown = [&] {
        QStringList keys;
        for (const QString &key : ListWindowsFixture::codes(w->objForm->lists(), QStringLiteral("KBDMID"))) {
            keys << key;
        }
        return keys.join(QLatin1Char(','));
    };
    QCOMPARE(shown(), QStringLiteral("%1,%2").arg(c).arg(a));
    QCOMPARE(w->objForm->UbcFetch(1, 0).toInt(), 1);
    w->Option4()->click();
    QCOMPARE(shown(), QStringLiteral("%1,%2,%3").arg(c).arg(b).arg(a));
    w->Option2()->click();
    QCOMPARE(shown(), QString::number(b));
    w->Option1()->click();

    // A norm list opened from it keeps it from opening another until closed; its save is seen.
    QVERIFY(w->cmdKhaiBaoMoi()->isEnabled());
    w->cmdKhaiBaoMoi()->click();
    frmKBDM *list = Forms::instance<frmKBDM>();
    QVERIFY(list->isLoaded());
    QVERIFY(!w->cmdKhaiBaoMoi()->isEnabled());
    QVERIFY(!w->cmdXemChiTiet()->isEnabled());
    dialogs.expectMessage(kSaved, MsgResult::Ok);
    QVERIFY(list->objForm->SaveForm());
    QCOMPARE(shown().section(QLatin1Char(','), 0, 0), QString::number(list->objForm->Key_KBDMID));
    list->close();
    QVERIFY(w->cmdKhaiBaoMoi()->isEnabled());
    QVERIFY(w->cmdXemChiTiet()->isEnabled());
    w->grdQTKBDM()->recordset()->moveLast();
    w->cmdXemChiTiet()->click();
    QCOMPARE(list->objForm->Key_KBDMID, a);
    QVERIFY(list->isLoaded());
}

PARV_TEST(ListWindowsTest)

#include "tst_listwindows.moc"
