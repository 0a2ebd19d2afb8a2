#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "tst_deadlinefixture.h"

#include "common/TablePro.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tracking/deadlines/TrackingFigures.h"
#include "tracking/deadlines/frmToKhaiPhaiNopThue.h"
#include "tracking/prints/TrackingPrints.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The one row of a list that holds one declaration.
RecordsetPtr onlyRow(const QString &where, TrackingSandbox &fx, qint32 key)
{
    Q_UNUSED(fx)
    RecordsetPtr rs = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE ") + where, {key});
    if (rs) {
        rs->moveFirst();
    }
    return rs;
}

} // namespace

/// The import declarations owing tax next month: the list's days-left bounds and marks, the tax
/// each owes (latest adjustment set, or the latest batch holding it, on the engine the enterprise
/// works with), and the report with its merges, SUM row and month.
class OwingTaxTest : public QObject
{
    Q_OBJECT

private slots:
    void list_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("registeredDaysAgo");
        QTest::addColumn<QVariant>("letter");
        QTest::addColumn<bool>("listed");
        struct Row
        {
            const char *name;
            int days;
            QVariant letter;
            bool listed;
        };
        const QList<Row> rows{
            {"30 days left", 244, QString(), true},
            {"31 days left", 243, QString(), false},
            {"1 day left", 273, QString(), true},
            {"deadline today", 274, QString(), false},
            {"past the deadline", 280, QString(), false},
            {"being settled", 250, QStringLiteral("L"), true},
            {"settled", 250, QStringLiteral("H"), false},
            {"null letter counts as not in settlement", 250, QVariant(QMetaType::fromType<QString>()), true},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const Row &r : rows) {
                QTest::addRow("%s %s", kindName.toLatin1().constData(), r.name)
                    << kind << r.days << r.letter << r.listed;
            }
        }
    }
    void list()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, registeredDaysAgo);
        QFETCH(QVariant, letter);
        QFETCH(bool, listed);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 5, .registeredDaysAgo = registeredDaysAgo, .letter = letter});
        const RecordsetPtr list = TrackingFigures::openOwingTaxList();
        QVERIFY(list);
        QCOMPARE(list->recordCount(), listed ? 1 : 0);
        if (listed) {
            list->moveFirst();
            QCOMPARE(list->value(QStringLiteral("SoNgay")).toInt(), 274 - registeredDaysAgo);
            QCOMPARE(list->value(QStringLiteral("Ngay_TH")).toDateTime().date(),
                     fx.today().addDays(275 - registeredDaysAgo));
            QCOMPARE(list->value(QStringLiteral("IsNhanHS")).toInt(), -1);
            // The mark is the list's: the declaration keeps its own.
            QVERIFY(fx.scalar(QStringLiteral("SELECT IsNhanHS FROM DTOKHAIMD")).isNull());
        }
    }

    // The window loads its list once per showing, every row marked and warning; an unmarked row
    // is normal and left out of the report, which finds the tax left on a declaration in
    // settlement. A double-click opens the current declaration, and without one reports and
    // opens nothing. Closed and opened again, it reads the list afresh.
    void window_data() { TestDatabase::addKindRows(); }
    void window()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        const qint32 later
            = fx.tracked({.number = 21, .registeredDaysAgo = 250, .letter = QStringLiteral("L")});
        fx.batch(1, 1);
        results.firstTax(1, later, {12.0, 0.0, 0.0, 0.0});
        fx.adjustedGoods(fx.tracked({.number = 22, .registeredDaysAgo = 260}), QStringLiteral("A1"),
                         QString(), 10, 100);
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });
        ScriptedDialogs dialogs;
        frmToKhaiPhaiNopThue *w = Forms::instance<frmToKhaiPhaiNopThue>();
        w->showForm();
        clsToKhaiPhaiNopThueForm &c = w->objForm();
        QCOMPARE(VnText::text(w->lbTongSo1()), QStringLiteral("Tæng sè:2 tê khai"));
        QCOMPARE(TrackingSandbox::numbers(c.list()), (QList<int>{22, 21}));
        RowStyle marked;
        c.RSF(2, marked);
        QCOMPARE(marked.foreground, QColor(Qt::red));
        c.list()->moveFirst();
        c.list()->setValue(QStringLiteral("IsNhanHS"), 0);
        RowStyle unmarked;
        c.RSF(1, unmarked);
        QCOMPARE(unmarked.foreground, QColor(Qt::black));
        QCOMPARE(c.UbcFetch(2, 0).toInt(), 2);
        const RecordsetPtr loaded = c.list();
        c.InitForm();
        QCOMPARE(c.list(), loaded);

        w->cmdINTKTT()->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        QCOMPARE(shown.cell(QStringLiteral("B9")), QStringLiteral("21"));
        QCOMPARE(shown.cell(QStringLiteral("J9")), QStringLiteral("12"));
        QVERIFY(shown.cell(QStringLiteral("A10")).isEmpty());

        w->grdToKhai()->setCurrentIndex(QModelIndex());
        expectErrorWindow(dialogs);
        c.TKDetail();
        QVERIFY(opened.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        w->grdToKhai()->setCurrentIndex(w->grdToKhai()->model()->index(1, 2));
        c.TKDetail();
        QCOMPARE(opened, QList<qint32>{later});

        w->cmdDong()->click();
        QVERIFY(!w->isLoaded());
        fx.exec(QStringLiteral("UPDATE DTOKHAIMD SET THANH_LY = 'H'"));
        w->showForm();
        QCOMPARE(VnText::text(w->lbTongSo1()), QStringLiteral("Tæng sè:0 tê khai"));
        w->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    void deadlineDate_data() { TestDatabase::addKindRows(); }
    void deadlineDate()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        QCOMPARE(fx.scalar(QStringLiteral("SELECT DATEADD('day', 275, ?)"), {QDate(2026, 1, 1)})
                     .toDateTime()
                     .date(),
                 QDate(2026, 10, 3));
    }

    void taxOwed_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("owes");
        QTest::addColumn<double>("tax");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QStringList>("lines");
        const QStringList set1{QStringLiteral("M1 20")};
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s latest adjustment set", k.constData())
                << kind << QStringLiteral("adjusted") << true << 310.0 << 0 << set1;
            QTest::addRow("%s null letter as not in settlement", k.constData())
                << kind << QStringLiteral("adjusted-null") << true << 310.0 << 0 << set1;
            QTest::addRow("%s lines without tax", k.constData())
                << kind << QStringLiteral("no-tax") << false << 0.0 << 0 << QStringList{};
            QTest::addRow("%s latest batch holding it", k.constData())
                << kind << QStringLiteral("batch2") << true << 15.0 << 2
                << QStringList{QStringLiteral("M1 3")};
            QTest::addRow("%s an earlier batch", k.constData())
                << kind << QStringLiteral("batch1") << true << 7.0 << 1 << QStringList{};
            QTest::addRow("%s no batch holds it", k.constData())
                << kind << QStringLiteral("none") << false << 0.0 << 0 << QStringList{};
            QTest::addRow("%s second engine", k.constData())
                << kind << QStringLiteral("engine2") << true << 30.0 << 2
                << QStringList{QStringLiteral("M1 4")};
            QTest::addRow("%s settled owes nothing here", k.constData())
                << kind << QStringLiteral("settled") << false << 0.0 << 0 << QStringList{};
        }
    }
    void taxOwed()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, scene);
        QFETCH(bool, owes);
        QFETCH(double, tax);
        QFETCH(int, batch);
        QFETCH(QStringList, lines);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        results.material(QStringLiteral("M1"), QStringLiteral("V¶i"));
        results.material(QStringLiteral("M2"), QStringLiteral("ChØ"));
        const bool inSettlement = scene.startsWith(QLatin1String("batch")) || scene == QLatin1String("none")
                                  || scene == QLatin1String("engine2");
        QVariant letter = inSettlement ? QVariant(QStringLiteral("L")) : QVariant(QString());
        if (scene == QLatin1String("adjusted-null")) {
            letter = QVariant(QMetaType::fromType<QString>());
        } else if (scene == QLatin1String("settled")) {
            letter = QStringLiteral("H");
        }
        const qint32 key = fx.tracked({.number = 8, .registeredDaysAgo = 250, .letter = letter});
        // Set 0: 10 x 100 (duty 100, VAT 55); set 1: 20 x 100 (200 and 110).
        fx.adjustedGoods(key, QStringLiteral("M1"), QString(), 10, scene == QLatin1String("no-tax") ? 0 : 100,
                         0);
        if (scene != QLatin1String("no-tax")) {
            fx.adjustmentSet(key, 1, fx.today());
            fx.adjustedGoods(key, QStringLiteral("M1"), QString(), 20, 100, 1);
        }
        fx.exec(QStringLiteral("UPDATE DHANGMDDC SET MA_DVT = 'MET'"));
        fx.batch(1, 1);
        const qint32 second = fx.batch(2, scene == QLatin1String("engine2") ? 1 : 1,
                                       scene == QLatin1String("engine2") ? QStringLiteral("V2") : QString());
        fx.batch(3, 0);
        if (scene == QLatin1String("batch2")) {
            results.firstTax(2, key, {10.0, 0.0, 5.0, 0.0});
            results.firstTax(1, key, {7.0, 0.0, 0.0, 0.0});
            results.firstStock(2, key, QStringLiteral("M1"), 3);
            results.firstStock(2, key, QStringLiteral("M2"), 0);
        } else if (scene == QLatin1String("batch1")) {
            results.firstTax(1, key, {7.0, 0.0, 0.0, 0.0});
        } else if (scene == QLatin1String("engine2")) {
            fx.engineVersion(2);
            results.secondTax(2, key, 20, 10);
            results.secondStock(second, key, QStringLiteral("M1"), 4);
            // The first engine's figures are not this enterprise's.
            results.firstTax(2, key, {99.0, 0.0, 0.0, 0.0});
        }
        const RecordsetPtr row = onlyRow(QStringLiteral("_DToKhaiMDID = ?"), fx, key);
        QVERIFY(row);
        const qint32 latest = TrackingFigures::latestBatch(QString());
        QCOMPARE(latest, 2);
        const TrackingFigures::Owed owed = TrackingFigures::taxOwed(*row, latest);
        QCOMPARE(owed.owes, owes);
        if (owes) {
            QCOMPARE(owed.tax, tax);
        }
        QCOMPARE(owed.batch, batch);
        QStringList shown;
        for (const TrackingFigures::OwedLine &l : owed.lines) {
            shown << l.code + QLatin1Char(' ') + QString::number(l.quantity.toDouble());
        }
        QCOMPARE(shown, lines);
    }

    // Three marked declarations: one with three goods lines (merged over them), one in
    // settlement, one owing nothing (left out, no number); an unmarked one is skipped.
    void report_data() { TestDatabase::addKindRows(); }
    void report()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        results.material(QStringLiteral("M1"), QStringLiteral("V¶i"));
        const qint32 a = fx.tracked({.number = 11, .registeredDaysAgo = 260});
        fx.adjustedGoods(a, QStringLiteral("A1"), QString(), 10, 100);
        fx.adjustedGoods(a, QStringLiteral("A2"), QString(), 5, 100);
        fx.adjustedGoods(a, QStringLiteral("=A3"), QString(), 1, 100);
        fx.exec(QStringLiteral("UPDATE DHANGMDDC SET TEN_HANG = ?, MA_DVT = 'MET'"),
                {QStringLiteral("Hµng")});
        const qint32 b = fx.tracked({.number = 12, .registeredDaysAgo = 255, .letter = QStringLiteral("L")});
        fx.batch(1, 1);
        results.firstTax(1, b, {40.0, 0.0, 2.0, 0.0});
        results.firstStock(1, b, QStringLiteral("M1"), 6);
        fx.tracked({.number = 13, .registeredDaysAgo = 250});
        const qint32 d = fx.tracked({.number = 14, .registeredDaysAgo = 245});
        fx.adjustedGoods(d, QStringLiteral("A1"), QString(), 10, 100);
        const RecordsetPtr list = TrackingFigures::openOwingTaxList();
        QCOMPARE(list->recordCount(), 4);
        list->moveLast();
        list->setValue(QStringLiteral("IsNhanHS"), 0);
        ScriptedDialogs dialogs;
        QVERIFY(TrackingPrints::owingTax(*list));
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        const QString dump = ShownWorkbook::dump(shown.path);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("tracking/bctkdenhannt.txt"), dump));
        QCOMPARE(shown.cell(QStringLiteral("G11")), QStringLiteral("=A3/H\u00e0ng"));
        QCOMPARE(shown.cell(QStringLiteral("A12")), QStringLiteral("2"));
        QVERIFY(shown.cell(QStringLiteral("A13")).isEmpty());
        QVERIFY(shown.cell(QStringLiteral("C6")).contains(QStringLiteral("4-2026")));
        QCOMPARE(shown.bottomLine(QStringLiteral("J25")), xl::Continuous);
        QVERIFY(!QApplication::overrideCursor());
    }

    // 20 declarations of one line each: the table runs from row 9 to 28, the total of J8 to J28
    // on row 29, the place and date on row 31 and the names on row 32.
    void longListPushesTheTotalDown()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        for (int n = 1; n <= 20; ++n) {
            fx.adjustedGoods(fx.tracked({.number = n, .registeredDaysAgo = 264 - n}), QStringLiteral("A1"),
                             QString(), n, 100);
        }
        fx.exec(QStringLiteral("UPDATE DHANGMDDC SET MA_DVT = 'MET'"));
        ScriptedDialogs dialogs;
        QVERIFY(TrackingPrints::owingTax(*TrackingFigures::openOwingTaxList()));
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        QCOMPARE(shown.cell(QStringLiteral("A28")), QStringLiteral("20"));
        QCOMPARE(shown.cell(QStringLiteral("A29")), QStringLiteral("T\u1ed5ng c\u1ed9ng:"));
        QVERIFY(shown.cell(QStringLiteral("G31")).startsWith(QStringLiteral(" Qu\u1ea3ng Nam")));
        QCOMPARE(shown.cell(QStringLiteral("B32")), QStringLiteral("C\u00d4NG TY MAY M\u1eaaU"));
        WorkbookApplication app;
        QCOMPARE(
            app.Workbooks().Open(shown.path, 0, true).Worksheets(1).Range(QStringLiteral("J29")).Formula(),
            QStringLiteral("=SUM(J8:J28)"));
    }

    void nothingListedOpensNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh«ng cã tê khai nµo"), MsgResult::Ok);
        QVERIFY(!TrackingPrints::owingTax(*TrackingFigures::openOwingTaxList()));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
    }

    void decemberTitlesJanuary()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.tracked({.number = 1, .registeredDaysAgo = 250});
        RuledList::setClock([] { return QDate(2026, 12, 10); });
        ScriptedDialogs dialogs;
        const RecordsetPtr list = TrackingFigures::openOwingTaxList();
        list->moveFirst();
        list->setValue(QStringLiteral("IsNhanHS"), 0);
        QVERIFY(TrackingPrints::owingTax(*list));
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        QVERIFY(shown.cell(QStringLiteral("C6")).contains(QStringLiteral("1-2027")));
        // No row marked: an empty table, the total of J8 to J25 on row 26.
        QCOMPARE(shown.cell(QStringLiteral("A26")), QStringLiteral("T\u1ed5ng c\u1ed9ng:"));
        QVERIFY(
            shown.cell(QStringLiteral("G28")).startsWith(QStringLiteral(" Qu\u1ea3ng Nam, ng\u00e0y 10")));
    }
};

PARV_TEST(OwingTaxTest)
#include "tst_owingtax.moc"
