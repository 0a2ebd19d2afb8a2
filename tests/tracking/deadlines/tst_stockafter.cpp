#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "tst_deadlinefixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "tracking/deadlines/TrackingFigures.h"
#include "tracking/deadlines/frmNPLTonTL.h"
#include "tracking/prints/TrackingPrints.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

/// The raw-material stock after the latest batch: which batch, what is listed on either engine,
/// the window and the report's ruled block.
class StockAfterTest : public QObject
{
    Q_OBJECT

private slots:
    void list_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("secondEngine");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s first engine", kindName.toLatin1().constData()) << kind << false;
            QTest::addRow("%s second engine", kindName.toLatin1().constData()) << kind << true;
        }
    }
    void list()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, secondEngine);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        const QString version = secondEngine ? QStringLiteral("V2") : QString();
        if (secondEngine) {
            fx.engineVersion(2);
        }
        fx.batch(1, 1, version);
        const qint32 two = fx.batch(2, 1, version);
        fx.batch(3, 0, version);
        results.material(QStringLiteral("M1"), QStringLiteral("V¶i"));
        results.material(QStringLiteral("M2"), QStringLiteral("ChØ"), 1);
        results.material(QStringLiteral("M3"), QStringLiteral("Cóc"), 0);
        results.material(QStringLiteral("M4"), QStringLiteral("Kho¸"), 2, QStringLiteral("XYZ"));
        const qint32 a = fx.tracked({.number = 1, .registeredDaysAgo = 100});
        const qint32 b = fx.tracked({.number = 2, .registeredDaysAgo = 90});
        const auto stock = [&](qint32 declaration, const char *material, double quantity) {
            if (secondEngine) {
                results.secondStock(two, declaration, QLatin1String(material), quantity);
            } else {
                results.firstStock(2, declaration, QLatin1String(material), quantity);
            }
        };
        stock(a, "M1", 3);
        stock(b, "M1", 4.5);
        stock(a, "M2", -2);
        stock(a, "M3", 9);
        stock(a, "M4", 9);
        QCOMPARE(TrackingFigures::latestBatch(QString()), 2);
        const RecordsetPtr list = TrackingFigures::openStockAfterList(2);
        QVERIFY(list);
        QStringList rows;
        for (list->moveFirst(); !list->eof(); list->moveNext()) {
            rows << list->value(QStringLiteral("Ma_NPL")).toString() + QLatin1Char(' ')
                        + QString::number(list->value(QStringLiteral("TON")).toDouble());
        }
        QCOMPARE(rows, (QStringList{QStringLiteral("M1 7.5"), QStringLiteral("M2 -2")}));
    }

    void windowWithoutBatchSaysSo()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        fx.batch(1, 0);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Ch\u00ada cã lÇn thanh lý nµo"), MsgResult::Ok);
        frmNPLTonTL *w = Forms::instance<frmNPLTonTL>();
        w->showForm();
        QVERIFY(!w->objForm().list());
        QVERIFY(w->txtLanTL()->text().isEmpty());
        w->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    void windowShowsTheBatch()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        fx.batch(2, 1);
        results.material(QStringLiteral("M1"), QStringLiteral("V¶i"));
        results.firstStock(2, fx.tracked({.number = 1, .registeredDaysAgo = 100}), QStringLiteral("M1"), 3);
        ScriptedDialogs dialogs;
        frmNPLTonTL *w = Forms::instance<frmNPLTonTL>();
        w->showForm();
        QCOMPARE(w->txtLanTL()->text(), QStringLiteral("2"));
        QCOMPARE(w->objForm().list()->recordCount(), 1);
        const RecordsetPtr first = w->objForm().list();
        w->objForm().InitForm();
        QCOMPARE(w->objForm().list(), first);
        // The filter bar narrows the list by the code's beginning.
        w->objForm().filterBar().setFilterText(1, QStringLiteral("X"));
        w->objForm().filterBar().OnOffLoc();
        QCOMPARE(w->objForm().list()->recordCount(), 0);
        w->objForm().filterBar().OnOffLoc();
        QCOMPARE(w->objForm().list()->recordCount(), 1);
        // Closed and opened again, it reads the latest batch afresh.
        w->cmdDong()->click();
        QVERIFY(!w->isLoaded());
        fx.batch(3, 1);
        w->showForm();
        QCOMPARE(w->txtLanTL()->text(), QStringLiteral("3"));
        QCOMPARE(w->objForm().list()->recordCount(), 0);
        w->close();
        QCOMPARE(dialogs.pending(), 0);
    }

    void report_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lastRuled");
        QTest::newRow("two rows") << 2 << 43;
        QTest::newRow("35 rows") << 35 << 43;
        QTest::newRow("40 rows") << 40 << 47;
    }
    void report()
    {
        QFETCH(int, count);
        QFETCH(int, lastRuled);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        fx.batch(2, 1);
        const qint32 key = fx.tracked({.number = 1, .registeredDaysAgo = 100});
        for (int n = 1; n <= count; ++n) {
            const QString code = QStringLiteral("0%1").arg(n, 2, 10, QLatin1Char('0'));
            results.material(code, QStringLiteral("V¶i ") + code);
            results.firstStock(2, key, code, n * 1.5);
        }
        const RecordsetPtr list = TrackingFigures::openStockAfterList(2);
        ScriptedDialogs dialogs;
        QVERIFY(TrackingPrints::stockAfter(2, *list));
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        if (count == 2) {
            const QString dump = ShownWorkbook::dump(shown.path);
            QCOMPARE(dump, GoldenFile::expected(QStringLiteral("tracking/bcnplton.txt"), dump));
            QCOMPARE(shown.cell(QStringLiteral("B7")), QStringLiteral("001"));
        }
        QCOMPARE(shown.cell(QStringLiteral("A%1").arg(6 + count)), QString::number(count));
        QCOMPARE(shown.bottomLine(QStringLiteral("E%1").arg(lastRuled)), xl::Continuous);
        QCOMPARE(shown.bottomLine(QStringLiteral("E%1").arg(lastRuled + 1)), xl::LineStyleNone);
    }

    void emptyReportSaysSo()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh«ng cã NPL ©n nµo"), MsgResult::Ok);
        QVERIFY(!TrackingPrints::stockAfter(2, *TrackingFigures::openStockAfterList(2)));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(StockAfterTest)
#include "tst_stockafter.moc"
