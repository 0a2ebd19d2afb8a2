#include "tst_listwindowsfixture.h"

#include "ScriptedDialogs.h"
#include "TestRegistry.h"
#include "cataloguelists/frmKBDM.h"
#include "cataloguelists/frmKhaiBaoNPL.h"
#include "cataloguelists/frmQuaTrinhKBDM.h"
#include "catalogues/CatalogueListPicker.h"
#include "catalogues/GoodsHooks.h"
#include "catalogues/frmDinhMuc.h"
#include "catalogues/frmNPLNhapKhau.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/grid/DataGrid.h"

#include <QObject>
#include <QPushButton>
#include <QTest>

/// How the list windows are reached: from the catalogue windows (whose list buttons wait while a
/// list is open, unless the management window opened it), from the norms window and through the
/// pickers, whose confirmation the list takes over.
class ListOpenersTest : public QObject
{
    Q_OBJECT

private slots:
    void fromTheCatalogueWindow_data();
    void fromTheCatalogueWindow();
    void normListOpenedDirectly_data() { TestDatabase::addKindRows(); }
    void normListOpenedDirectly();
    void historyFromTheNormsWindow_data() { TestDatabase::addKindRows(); }
    void historyFromTheNormsWindow();
    void pickers_data();
    void pickers();
};

void ListOpenersTest::fromTheCatalogueWindow_data()
{
    QTest::addColumn<DatabaseKind>("db");
    QTest::addColumn<bool>("alone");
    for (const auto &[name, db] : TestDatabase::kinds()) {
        QTest::newRow(qPrintable(name + QStringLiteral(" from the catalogue"))) << db << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" from the management window"))) << db << true;
    }
}

void ListOpenersTest::fromTheCatalogueWindow()
{
    QFETCH(DatabaseKind, db);
    QFETCH(bool, alone);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 key = f.list(CatalogueList::RawMaterials);
    f.item(CatalogueList::RawMaterials, QStringLiteral("A"), key);
    ScriptedDialogs dialogs;
    frmNPLNhapKhau *catalogue = Forms::instance<frmNPLNhapKhau>();
    catalogue->showForm();
    QVERIFY(catalogue->newListButton()->isEnabled());
    QVERIFY(catalogue->listDetailButton()->isEnabled());
    if (alone) {
        CatalogueListWindows::open(CatalogueList::RawMaterials, key, true);
    } else {
        catalogue->newListButton()->click();
    }
    frmKhaiBaoNPL *list = Forms::instance<frmKhaiBaoNPL>();
    QVERIFY(list->isLoaded());
    QCOMPARE(list->objForm->Key_KBNPLID, alone ? key : 0);
    QCOMPARE(list->objForm->IsAlone, alone);
    QCOMPARE(catalogue->newListButton()->isEnabled(), alone);
    QCOMPARE(catalogue->listDetailButton()->isEnabled(), alone);
    // What the list writes shows in the catalogue window at once.
    const int lists = catalogue->declarationGrid()->recordset()->recordCount();
    if (alone) {
        // The catalogue shows its undeclared items: the declared one leaves the view.
        const RecordsetPtr items = catalogue->itemGrid()->recordset();
        items->moveFirst();
        QVERIFY(items->find(QStringLiteral("MA_NPL='A'")));
        QVERIFY(list->objForm->UpdateTrangThai(1));
        items->moveFirst();
        QVERIFY(!items->find(QStringLiteral("MA_NPL='A'")));
    } else {
        dialogs.expectMessage(QStringLiteral("§· ghi xong"), MsgResult::Ok);
        QVERIFY(list->objForm->SaveForm());
        QCOMPARE(catalogue->declarationGrid()->recordset()->recordCount(), lists + 1);
    }
    list->cmDDong()->click();
    QVERIFY(!list->isLoaded());
    QVERIFY(catalogue->newListButton()->isEnabled());
    QVERIFY(catalogue->listDetailButton()->isEnabled());
}

void ListOpenersTest::normListOpenedDirectly()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 key = f.list(CatalogueList::Norms);
    ScriptedDialogs dialogs;
    frmQuaTrinhKBDM *history = Forms::instance<frmQuaTrinhKBDM>();
    history->showForm();
    QVERIFY(bool(GoodsHooks::of(false).openNormList));
    GoodsHooks::of(false).openNormList(key);
    frmKBDM *list = Forms::instance<frmKBDM>();
    QVERIFY(list->isLoaded());
    QCOMPARE(list->objForm->Key_KBDMID, key);
    QVERIFY(!history->isVisible());
    QVERIFY(history->isLoaded());
    list->cmDDong()->click();
    QVERIFY(history->cmdKhaiBaoMoi()->isEnabled());
}

void ListOpenersTest::historyFromTheNormsWindow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(database, kind, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    ScriptedDialogs dialogs;
    frmDinhMuc *norms = Forms::instance<frmDinhMuc>();
    norms->showForm();
    QVERIFY(norms->cmdQtKhaiBao()->isEnabled());
    norms->cmdQtKhaiBao()->click();
    QVERIFY(Forms::instance<frmQuaTrinhKBDM>()->isLoaded());
}

void ListOpenersTest::pickers_data()
{
    QTest::addColumn<DatabaseKind>("db");
    QTest::addColumn<CatalogueList>("kind");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("moveOne");
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("changed");
    for (const auto &[name, db] : TestDatabase::kinds()) {
        const auto row = [&name](const char *what) {
            return (name + QLatin1Char(' ') + QLatin1String(what)).toLocal8Bit();
        };
        QTest::newRow(row("raw materials, OK unchanged still counts as a change"))
            << db << CatalogueList::RawMaterials << QStringLiteral("frmChonNPLKB") << true << false
            << QStringLiteral("A") << true;
        QTest::newRow(row("raw materials, one more chosen"))
            << db << CatalogueList::RawMaterials << QStringLiteral("frmChonNPLKB") << true << true
            << QStringLiteral("A,B") << true;
        QTest::newRow(row("raw materials, cancelled"))
            << db << CatalogueList::RawMaterials << QStringLiteral("frmChonNPLKB") << false << true
            << QStringLiteral("A") << false;
        QTest::newRow(row("products, OK unchanged"))
            << db << CatalogueList::Products << QStringLiteral("frmChonSPKB") << true << false
            << QStringLiteral("A") << false;
        QTest::newRow(row("products, one more chosen"))
            << db << CatalogueList::Products << QStringLiteral("frmChonSPKB") << true << true
            << QStringLiteral("A,B") << true;
        QTest::newRow(row("norms, OK unchanged")) << db << CatalogueList::Norms << QStringLiteral("frmChonSP")
                                                  << true << false << QStringLiteral("A") << false;
    }
}

void ListOpenersTest::pickers()
{
    QFETCH(DatabaseKind, db);
    QFETCH(CatalogueList, kind);
    QFETCH(QString, picker);
    QFETCH(bool, agree);
    QFETCH(bool, moveOne);
    QFETCH(QString, items);
    QFETCH(bool, changed);
    PARV_TEST_DATABASE(database, db, TestDatabase::Contents::Schema);
    ListWindowsFixture f(database);
    const qint32 key = f.list(kind);
    f.item(kind, QStringLiteral("A"), key);
    f.item(kind, QStringLiteral("B"), {}, 1);
    if (kind == CatalogueList::Norms) {
        f.exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, DM_SD) VALUES "
                              "('DN1', 'HQ1', 'A', 'X', 1), ('DN1', 'HQ1', 'B', 'X', 1)"));
    }
    ScriptedDialogs dialogs;
    CatalogueListController &c = ListWindowsFixture::open(kind, key);
    CatalogueListWindow *w = ListWindowsFixture::windowOf(kind);
    dialogs.expectModal(
        [&](QWidget *window) {
            auto *p = qobject_cast<CatalogueListPickerWindow *>(window);
            if (!p) {
                return 0;
            }
            if (moveOne) {
                p->addOneButton()->click();
            }
            if (agree && !moveOne) {
                // The window offers OK after a move only; its confirmation as such.
                p->listPicker()->SaveChon();
                p->close();
                return 1;
            }
            (agree ? p->okButton() : p->cancelButton())->click();
            return agree ? 1 : 0;
        },
        picker);
    w->chooseButton()->click();
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(
        ListWindowsFixture::codes(c.items(), CatalogueListKind::of(kind).codeColumn).join(QLatin1Char(',')),
        items);
    QCOMPARE(c.isDataChanged(), changed);
    QCOMPARE(w->cmdGhi()->isEnabled(), changed);
    // Nothing reaches the database before the save.
    QCOMPARE(f.linked(kind, key), QStringLiteral("A"));
}

PARV_TEST(ListOpenersTest)

#include "tst_listwindowsopeners.moc"
