#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "cataloguelists/CatalogueListPrints.h"
#include "catalogues/NormPrint.h"
#include "catalogues/frmSPXuatKhauIN.h"
#include "common/TablePro.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDocument.h"
#include "platform/reports/ReportViewer.h"
#include "platform/reports/frmViewReport.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// An open list window as the prints see it: its kind, key, unsaved flag and item rows.
class FakeListView : public CatalogueListView
{
public:
    FakeListView(CatalogueList list, qint32 key)
        : m_kind(CatalogueListKind::of(list))
        , m_key(key)
    {}
    const CatalogueListKind &kind() const override { return m_kind; }
    qint32 listKey() const override { return m_key; }
    bool isDataChanged() const override { return changed; }
    int rememberedState() const override { return 0; }
    QString rememberedWaiting() const override { return {}; }
    void applyState(int, const QString &, bool) override {}
    void showReceipt(const QString &, const QDate &) override {}
    void reloadListRow() override {}
    RecordsetPtr itemsClone() override { return items ? items->clone() : nullptr; }
    QWidget *window() const override { return nullptr; }

    bool changed = false;
    RecordsetPtr items;

private:
    const CatalogueListKind &m_kind;
    qint32 m_key;
};

// The lists' world: enterprise "DN1" at office "HQ1" ("Chi cục Hải quan A"), two units, a fixed
// day for the norm workbook's date line.
class ListPrintFixture : public Sandbox
{
public:
    explicit ListPrintFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C«ng ty May");
        state.MaHQ = QStringLiteral("HQ1");
        state.TenHQ = QStringLiteral("Chi côc H¶i quan A");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'KG')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', ?), ('KG', ?)"),
             {QStringLiteral("C¸i"), QStringLiteral("Kil«gam")});
        NormPrint::setClock([] { return QDate(2024, 3, 5); });
    }
    ~ListPrintFixture() { NormPrint::setClock({}); }

    /// A list row of the kind with its key and receipt.
    bool list(CatalogueList list, qint32 key, int state, const QVariant &number = {},
              const QVariant &day = {})
    {
        const CatalogueListKind &k = CatalogueListKind::of(list);
        return exec(QStringLiteral("INSERT INTO %1 (%2, MA_DV, MA_HQ, TrangThai, SoTN, NgayTN) "
                                   "VALUES (?, 'DN1', 'HQ1', ?, ?, ?)")
                        .arg(k.table, k.keyColumn),
                    {key, state, number, day});
    }
    bool material(const QString &code, const QVariant &list, const QString &unit = QStringLiteral("KG"))
    {
        return exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, Ma_HS, MA_DVT, KBNPLID) "
                                   "VALUES ('DN1', 'HQ1', ?, ?, '5208', ?, ?)"),
                    {code, QString(QStringLiteral("V¶i ") + code), unit, list});
    }
    /// A product in a product list (products) or a norm list (norms).
    bool product(const QString &code, const QVariant &productList, const QVariant &normList,
                 const QString &unit = QStringLiteral("CAI"))
    {
        return exec(
            QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, Ma_HS, MA_DVT, KBSPID, KBDMID) "
                           "VALUES ('DN1', 'HQ1', ?, ?, '6205', ?, ?, ?)"),
            {code, QString(QStringLiteral("¸o ") + code), unit, productList, normList});
    }
    bool normLine(const QString &product, const QString &material, const QVariant &note = {},
                  const QString &unit = QStringLiteral("KG"))
    {
        return exec(
            QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_SP, MA_NPL, Ten_NPL, MA_DVT, DM_SD, "
                           "TL_HH, DM_CHUNG, GHI_CHU) VALUES ('DN1', 'HQ1', ?, ?, ?, ?, 1.5, 2, 1.53, ?)"),
            {product, material, QString(QStringLiteral("V¶i ") + material), unit, note});
    }
    bool normHeader(const QString &product)
    {
        return exec(QStringLiteral("INSERT INTO DDINHMUC_TT (MA_DV, MA_HQ, MA_SP, _SOLUONG) "
                                   "VALUES ('DN1', 'HQ1', ?, 1500)"),
                    {product});
    }
};

QString cell(const QString &path, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(1).Range(address).Text();
}

// The window's item rows: the stored items of the list as its window reads them.
RecordsetPtr storedItems(CatalogueList list, qint32 key)
{
    if (list == CatalogueList::RawMaterials) {
        return OpenRs(
            QStringLiteral("SELECT NPLID, MA_HQ, MA_DV, MA_NPL, Ten_NPL, Ma_HS, Ma_DVT, KBNPLID FROM SNPL "
                           "WHERE KBNPLID = ? ORDER BY NPLID"),
            {key});
    }
    if (list == CatalogueList::Products) {
        return OpenRs(
            QStringLiteral("SELECT SPID, MA_HQ, MA_DV, MA_SP, Ma_HS, Ten_SP, Ma_DVT, KBSPID FROM SSP "
                           "WHERE KBSPID = ? ORDER BY SPID"),
            {key});
    }
    return OpenRs(QStringLiteral("SELECT SPID, MA_HQ, MA_DV, MA_SP, Ten_SP, KBDMID FROM SSP WHERE KBDMID = ? "
                                 "ORDER BY SPID"),
                  {key});
}

} // namespace

/// The prints of an open list: the receipt, the item list through form 06 or 07, the norm-table
/// window, the list's workbook sheet and the norm list's table in "InDMDN", kept as golden
/// workbooks read from either database.
class CatalogueListPrintsTest : public QObject
{
    Q_OBJECT

private slots:
    void receiptOfDeclaredList_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<CatalogueList>("list");
        QTest::addColumn<QString>("title");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s raw materials", k.constData())
                << kind << CatalogueList::RawMaterials
                << QStringLiteral("Phi\u1ebfu ti\u1ebfp nh\u1eadn khai b\u00e1o NPL");
            QTest::addRow("%s products", k.constData())
                << kind << CatalogueList::Products
                << QStringLiteral("Phi\u1ebfu ti\u1ebfp nh\u1eadn khai b\u00e1o s\u1ea3n ph\u1ea9m");
            QTest::addRow("%s norms", k.constData())
                << kind << CatalogueList::Norms
                << QStringLiteral("Phi\u1ebfu ti\u1ebfp nh\u1eadn \u0111\u1ecbnh m\u1ee9c");
        }
    }
    void receiptOfDeclaredList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(CatalogueList, list);
        QFETCH(QString, title);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        QVERIFY(fx.list(list, 57, 1, 123, QDate(2024, 5, 3)));
        FakeListView view(list, 57);
        ScriptedDialogs dialogs;
        Forms::instance<frmViewReport>()->close();
        CatalogueListPrints::InPTN(view);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        frmViewReport *viewer = Forms::instance<frmViewReport>();
        QVERIFY(viewer->isVisible());
        ReportPtr report = viewer->crViewer->reportSource();
        QVERIFY(report);
        QVERIFY(report->parameterValue(QStringLiteral("SOHSTK")).toString().isEmpty());
        const QString page = report->render().pageText(0);
        for (const QString &shown :
             {title, QStringLiteral("S\u1ed1 ti\u1ebfp nh\u1eadn: 123"),
              QStringLiteral("Ng\u00e0y ti\u1ebfp nh\u1eadn: 03/05/2024"),
              QStringLiteral("S\u1ed1 th\u1ee9 t\u1ef1: 57"), QStringLiteral("C\u00f4ng ty May (DN1)"),
              QStringLiteral("Chi c\u1ee5c H\u1ea3i quan A")}) {
            QVERIFY2(page.contains(shown), qPrintable(page));
        }
        QVERIFY(!QApplication::overrideCursor());
        // Another enterprise chosen since: the same list's next receipt names it.
        Global::state().Key_MADNCurr = QStringLiteral("DN2");
        CatalogueListPrints::InPTN(view);
        report = viewer->crViewer->reportSource();
        QVERIFY(report->render().pageText(0).contains(QStringLiteral("C\u00f4ng ty May (DN2)")));
        viewer->close();
    }

    void receiptWithoutNumberIsReported()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        QVERIFY(fx.list(CatalogueList::Products, 8, 0));
        FakeListView view(CatalogueList::Products, 8);
        Forms::instance<frmViewReport>()->close();
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        CatalogueListPrints::InPTN(view);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("clsKBSP\\Sub:InPTN()\\")), qPrintable(shown));
        QVERIFY(!Forms::instance<frmViewReport>()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    void itemListWaitsForSaving()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        QVERIFY(fx.list(CatalogueList::RawMaterials, 5, 0));
        QVERIFY(fx.material(QStringLiteral("N1"), 5));
        FakeListView view(CatalogueList::RawMaterials, 5);
        view.changed = true;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("D÷ liÖu ®· thay ®æi, h·y ghi l¹i th«ng tin tr\u00adíc khi in"),
                              MsgResult::Ok);
        CatalogueListPrints::InBC(view);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void itemListOfOneList_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<CatalogueList>("list");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s raw materials", k.constData()) << kind << CatalogueList::RawMaterials;
            QTest::addRow("%s products", k.constData()) << kind << CatalogueList::Products;
        }
    }
    void itemListOfOneList()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(CatalogueList, list);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        const bool raw = list == CatalogueList::RawMaterials;
        QVERIFY(fx.list(list, 5, 1, 40, QDate(2024, 1, 2)));
        // Stored in key order C, A, B; B's unit is unknown; D belongs to another list.
        for (const auto &[code, listKey, unit] : {std::tuple{"C", 5, "KG"}, std::tuple{"A", 5, "CAI"},
                                                  std::tuple{"B", 5, "XYZ"}, std::tuple{"D", 6, "KG"}}) {
            QVERIFY(raw ? fx.material(QLatin1String(code), listKey, QLatin1String(unit))
                        : fx.product(QLatin1String(code), listKey, {}, QLatin1String(unit)));
        }
        FakeListView view(list, 5);
        ScriptedDialogs dialogs;
        CatalogueListPrints::InBC(view);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const int first = raw ? 10 : 9;
        QCOMPARE(cell(path, QStringLiteral("C%1").arg(first)), QStringLiteral("C"));
        QCOMPARE(cell(path, QStringLiteral("C%1").arg(first + 1)), QStringLiteral("A"));
        QCOMPARE(cell(path, QStringLiteral("E%1").arg(first + 1)), QStringLiteral("C\u00e1i"));
        QCOMPARE(cell(path, QStringLiteral("A%1").arg(first + 1)), QStringLiteral("2"));
        QVERIFY(cell(path, QStringLiteral("C%1").arg(first + 2)).isEmpty());
        // The Unicode names were made for the form.
        QCOMPARE(cell(path, QStringLiteral("B%1").arg(first)),
                 raw ? QStringLiteral("V\u1ea3i C") : QStringLiteral("\u00e1o C"));
    }

    void normListTable_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<int>("endRow");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s no product", k.constData()) << kind << QStringLiteral("none") << 10;
            QTest::addRow("%s one product of two lines", k.constData())
                << kind << QStringLiteral("two-lines") << 13;
            QTest::addRow("%s one product without lines", k.constData())
                << kind << QStringLiteral("one-bare") << 11;
            QTest::addRow("%s two products without lines", k.constData())
                << kind << QStringLiteral("two-bare") << 12;
        }
    }
    void normListTable()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, golden);
        QFETCH(int, endRow);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        QVERIFY(fx.list(CatalogueList::Norms, 7, 0));
        // Another list's product and a product whose unit is unknown are never written.
        QVERIFY(fx.product(QStringLiteral("SPX"), {}, 8));
        QVERIFY(fx.normLine(QStringLiteral("SPX"), QStringLiteral("NX")));
        if (golden == QLatin1String("two-lines")) {
            QVERIFY(fx.product(QStringLiteral("SP0"), {}, 7, QStringLiteral("XYZ")));
            QVERIFY(fx.product(QStringLiteral("SP1"), {}, 7));
            QVERIFY(fx.normHeader(QStringLiteral("SP1")));
            QVERIFY(fx.normLine(QStringLiteral("SP1"), QStringLiteral("N2"), QStringLiteral("Ghi chó")));
            QVERIFY(fx.normLine(QStringLiteral("SP1"), QStringLiteral("N9"), {}, QStringLiteral("XYZ")));
            QVERIFY(fx.normLine(QStringLiteral("SP1"), QStringLiteral("N1")));
        } else if (golden != QLatin1String("none")) {
            QVERIFY(fx.product(QStringLiteral("SP1"), {}, 7));
            if (golden == QLatin1String("two-bare")) {
                QVERIFY(fx.product(QStringLiteral("SP2"), {}, 7));
            }
        }
        FakeListView view(CatalogueList::Norms, 7);
        ScriptedDialogs dialogs;
        CatalogueListPrints::InExcelMauDN(view);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QVERIFY(QFile::exists(AppPaths::folder(AppPaths::Folder::Tempts) + QStringLiteral("/InDMDN.xlsx")));
        QCOMPARE(cell(path, QStringLiteral("C%1").arg(endRow + 1)),
                 QStringLiteral("Ng\u00e0y      th\u00e1ng      n\u0103m"));
        QCOMPARE(cell(path, QStringLiteral("I%1").arg(endRow + 1)),
                 QStringLiteral("Ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024"));
        QVERIFY(cell(path, QStringLiteral("A%1").arg(endRow)).isEmpty());
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("cataloguelists/listprints-dn-%1.txt").arg(golden),
                                            dump));
        QVERIFY(!QApplication::overrideCursor());
    }

    void listSheet_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<CatalogueList>("list");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s raw materials", k.constData())
                << kind << CatalogueList::RawMaterials << QStringLiteral("kb01");
            QTest::addRow("%s products", k.constData())
                << kind << CatalogueList::Products << QStringLiteral("kb02");
            QTest::addRow("%s norms", k.constData())
                << kind << CatalogueList::Norms << QStringLiteral("kb03");
            QTest::addRow("%s norm list not saved", k.constData())
                << kind << CatalogueList::Norms << QStringLiteral("kb03-empty");
        }
    }
    void listSheet()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(CatalogueList, list);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        QVERIFY(fx.list(list, 5, 0));
        const bool empty = golden.endsWith(QLatin1String("empty"));
        if (list == CatalogueList::RawMaterials) {
            QVERIFY(fx.material(QStringLiteral("N2"), 5));
            QVERIFY(fx.material(QStringLiteral("0071"), 5, QStringLiteral("XYZ")));
        } else {
            QVERIFY(fx.product(QStringLiteral("SP2"), 5, 5));
            QVERIFY(fx.product(QStringLiteral("SP1"), 5, 5, QStringLiteral("XYZ")));
            QVERIFY(fx.product(QStringLiteral("SP3"), 5, 5));
            QVERIFY(fx.product(QStringLiteral("SP4"), 6, 6));
            QVERIFY(fx.normLine(QStringLiteral("SP2"), QStringLiteral("N2"), QStringLiteral("Ghi chó")));
            QVERIFY(fx.normLine(QStringLiteral("SP2"), QStringLiteral("N1")));
            QVERIFY(fx.normLine(QStringLiteral("SP1"), QStringLiteral("N3")));
            QVERIFY(fx.normLine(QStringLiteral("SP4"), QStringLiteral("N4")));
        }
        FakeListView view(list, empty ? 0 : 5);
        view.items = storedItems(list, view.listKey());
        QVERIFY(view.items);
        if (list != CatalogueList::Norms) {
            // Chosen in the window, not saved yet: written as well.
            view.items->addNew(
                {view.kind().codeColumn,
                 list == CatalogueList::RawMaterials ? QStringLiteral("Ten_NPL") : QStringLiteral("Ten_SP"),
                 QStringLiteral("Ma_DVT")},
                {QStringLiteral("=N9"), QStringLiteral("M\u00edi"), QStringLiteral("CAI")});
        }
        ScriptedDialogs dialogs;
        CatalogueListPrints::KhaiBaoByExcel(view);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QCOMPARE(dump,
                 GoldenFile::expected(QStringLiteral("cataloguelists/listprints-%1.txt").arg(golden), dump));
        QVERIFY(!QApplication::overrideCursor());
    }

    void listSheetOfNoItemsDoesNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        FakeListView view(CatalogueList::Products, 0);
        view.items = storedItems(CatalogueList::Products, 0);
        ScriptedDialogs dialogs;
        CatalogueListPrints::KhaiBaoByExcel(view);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void normTablesWindowTakesTheListsProducts_data()
    {
        QTest::addColumn<bool>("withProducts");
        QTest::addColumn<int>("shown");
        QTest::newRow("list of two products") << true << 2;
        QTest::newRow("list without products") << false << 3;
    }
    void normTablesWindowTakesTheListsProducts()
    {
        QFETCH(bool, withProducts);
        QFETCH(int, shown);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListPrintFixture fx(db);
        QVERIFY(fx.product(QStringLiteral("SP1"), {}, withProducts ? QVariant(5) : QVariant()));
        QVERIFY(fx.product(QStringLiteral("SP2"), {}, {}));
        QVERIFY(fx.product(QStringLiteral("SP3"), {}, withProducts ? QVariant(5) : QVariant()));
        FakeListView view(CatalogueList::Norms, 5);
        view.items = storedItems(CatalogueList::Norms, 5);
        ScriptedDialogs dialogs;
        CatalogueListPrints::SPXuatKhauIN(view);
        auto *w = Forms::instance<frmSPXuatKhauIN>();
        QVERIFY(w->isVisible());
        const RecordsetPtr products = w->objForm->products();
        QVERIFY(products);
        QCOMPARE(products->recordCount(), shown);
        int ticked = 0;
        for (products->moveFirst(); !products->eof(); products->moveNext()) {
            ticked += products->value(QStringLiteral("IS_HIENTHI")).toInt() != 0 ? 1 : 0;
        }
        QCOMPARE(ticked, withProducts ? 2 : 0);
        w->close();
    }
};

PARV_TEST(CatalogueListPrintsTest)
#include "tst_listprints.moc"
