#include "GoldenFile.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "tst_deadlinefixture.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/widgets/VnText.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "tracking/deadlines/SmallTax.h"
#include "tracking/deadlines/TrackingFigures.h"
#include "tracking/deadlines/frmToKhaiTonNho.h"
#include "tracking/prints/TrackingPrints.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kDone = QStringLiteral("§· thùc hiÖn xong");

// The window as the dossier opens it for a batch, closed when the test leaves it.
struct SmallTaxWindow
{
    frmToKhaiTonNho *w = Forms::instance<frmToKhaiTonNho>();
    SmallTaxWindow(qint32 key, int number, int state, int version = 1)
    {
        w->setProperty("Key_LanThanhLyID", key);
        w->setProperty("Key_LAN_TL", number);
        w->setProperty("THANH_LY_VER", version);
        w->setProperty("Key_TrangThaiTL", state);
        w->showForm();
    }
    ~SmallTaxWindow() { w->close(); }
    clsToKhaiTonNhoForm &c() { return w->objForm(); }
};

} // namespace

/// A batch's declarations with small remaining tax: the list by threshold on either engine, the
/// controls by mark and batch state, taking the declarations out of tracking and back in one
/// transaction, the stored threshold and the report.
class SmallTaxTest : public QObject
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
    // Declarations 1 to 5 owe 0, 100 (the threshold), 100.5, 60 with an empty amount, and 40 + 50
    // over two raw materials.
    void list()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, secondEngine);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        QList<qint32> keys;
        for (int n = 1; n <= 5; ++n) {
            keys << fx.tracked({.number = n, .registeredDaysAgo = 100 - n, .letter = QStringLiteral("L")});
        }
        const QVariant empty(QMetaType::fromType<double>());
        if (secondEngine) {
            results.secondMaterialTax(3, keys[0], QStringLiteral("M1"), 0);
            results.secondMaterialTax(3, keys[1], QStringLiteral("M1"), 60, 40.0);
            results.secondMaterialTax(3, keys[2], QStringLiteral("M1"), 100.5);
            results.secondMaterialTax(3, keys[3], QStringLiteral("M1"), 60, empty);
            results.secondMaterialTax(3, keys[4], QStringLiteral("M1"), 40);
            results.secondMaterialTax(3, keys[4], QStringLiteral("M2"), 50);
            // Another batch's rows are not this one's.
            results.secondMaterialTax(2, keys[2], QStringLiteral("M1"), 1);
        } else {
            results.firstTax(3, keys[0], {0.0, 0.0, 0.0, 0.0});
            results.firstTax(3, keys[1], {60.0, 0.0, 40.0, 0.0});
            results.firstTax(3, keys[2], {100.5, 0.0, 0.0, 0.0});
            results.firstTax(3, keys[3], {60.0, empty, 0.0, 0.0});
            results.firstTax(3, keys[4], {40.0, 0.0, 50.0, 0.0});
            results.firstTax(2, keys[2], {1.0, 0.0, 0.0, 0.0});
        }
        const RecordsetPtr list = TrackingFigures::openSmallTaxList(3, 100, secondEngine);
        QVERIFY(list);
        // The second engine's empty amount is no tax; the first engine's row has no sum.
        const QList<int> expected = secondEngine ? QList<int>{2, 4, 5} : QList<int>{2, 5};
        QCOMPARE(TrackingSandbox::numbers(list), expected);
        list->moveFirst();
        QCOMPARE(list->value(QStringLiteral("Ton")).toDouble(), 100.0);
        QCOMPARE(list->value(QStringLiteral("TON_VAT")).toDouble(), 40.0);
        QCOMPARE(list->value(QStringLiteral("NAMDK")).toInt(), fx.today().addDays(-98).year());
    }

    void controls_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("controls"); // threshold, filter, remove, restore; "-" leaves them
        QTest::newRow("run, not removed") << 0 << 1 << QStringLiteral("1110");
        QTest::newRow("run, removed") << 1 << 1 << QStringLiteral("0001");
        QTest::newRow("closed, not removed") << 0 << 401 << QStringLiteral("0000");
        QTest::newRow("closed, removed") << 1 << 401 << QStringLiteral("0000");
        QTest::newRow("other mark") << 5 << 1 << QStringLiteral("-");
    }
    void controls()
    {
        QFETCH(int, mark);
        QFETCH(int, state);
        QFETCH(QString, controls);
        const auto c = SmallTax::controls(qint16(mark), qint16(state));
        QString shown = QStringLiteral("-");
        if (c) {
            shown = QString::number(int(c->thresholdEditable)) + QString::number(int(c->filter))
                    + QString::number(int(c->remove)) + QString::number(int(c->restore));
        }
        QCOMPARE(shown, controls);
    }

    // Three listed declarations leave tracking and come back, with the batch's mark, the label
    // and the controls; a declaration above the threshold is not touched.
    void removeAndRestore_data() { TestDatabase::addKindRows(); }
    void removeAndRestore()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        const qint32 batch = fx.batch(1, 1);
        for (int n = 1; n <= 3; ++n) {
            const qint32 key
                = fx.tracked({.number = n, .registeredDaysAgo = 100, .letter = QStringLiteral("L")});
            results.firstTax(1, key, {10.0 * n, 0.0, 0.0, 0.0});
        }
        // Above the threshold: not listed, not touched.
        results.firstTax(1,
                         fx.tracked({.number = 4, .registeredDaysAgo = 100, .letter = QStringLiteral("L")}),
                         {500.0, 0.0, 0.0, 0.0});
        ScriptedDialogs dialogs;
        SmallTaxWindow window(batch, 1, 1);
        QCOMPARE(window.w->txtNguongTien()->text(), QStringLiteral("100"));
        QCOMPARE(window.c().list()->recordCount(), 3);
        QVERIFY(window.w->cmdBoTK()->isEnabled());
        QVERIFY(!window.w->cmdKhoiPhuc()->isEnabled());

        dialogs.expectMessage(QStringLiteral("bá c¸c tê khai"), MsgResult::No);
        window.c().Remove();
        QCOMPARE(fx.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("MA_DV, SOTK, THANH_LY")),
                 QStringLiteral("0100100100|1|L\n0100100100|2|L\n0100100100|3|L\n0100100100|4|L"));

        dialogs.expectMessage(QStringLiteral("bá c¸c tê khai"), MsgResult::Yes);
        dialogs.expectMessage(kDone, MsgResult::Ok);
        window.c().Remove();
        QCOMPARE(fx.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("MA_DV, SOTK, THANH_LY")),
                 QStringLiteral("0100100100|1|H\n0100100100|2|H\n0100100100|3|H\n0100100100|4|L"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT _IsRemoveTKSDN FROM DLANTHANHLY")).toInt(), 1);
        QCOMPARE(VnText::text(window.w->labTrangThai()), QStringLiteral("§· bá khái danh s¸ch thanh lý"));
        QVERIFY(window.w->txtNguongTien()->isReadOnly());
        QVERIFY(!window.w->cmdLoc()->isEnabled());
        QVERIFY(!window.w->cmdBoTK()->isEnabled());
        QVERIFY(window.w->cmdKhoiPhuc()->isEnabled());
        QCOMPARE(window.c().list()->recordCount(), 3);

        dialogs.expectMessage(QStringLiteral("kh«i phôc"), MsgResult::Yes);
        dialogs.expectMessage(kDone, MsgResult::Ok);
        window.c().UnRemove();
        QCOMPARE(fx.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("MA_DV, SOTK, THANH_LY")),
                 QStringLiteral("0100100100|1|L\n0100100100|2|L\n0100100100|3|L\n0100100100|4|L"));
        QCOMPARE(fx.scalar(QStringLiteral("SELECT _IsRemoveTKSDN FROM DLANTHANHLY")).toInt(), 0);
        QVERIFY(window.w->cmdBoTK()->isEnabled());
        QCOMPARE(dialogs.pending(), 0);
    }

    // The batch's mark cannot be written: no letter changes and nothing says it was done.
    void failedRemoveWritesNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        const qint32 batch = fx.batch(1, 1);
        const qint32 key = fx.tracked({.number = 1, .registeredDaysAgo = 100, .letter = QStringLiteral("L")});
        results.firstTax(1, key, {10.0, 0.0, 0.0, 0.0});
        QVERIFY(fx.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF _IsRemoveTKSDN ON DLANTHANHLY "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        ScriptedDialogs dialogs;
        SmallTaxWindow window(batch, 1, 1);
        dialogs.expectMessage(QStringLiteral("bá c¸c tê khai"), MsgResult::Yes);
        expectErrorWindow(dialogs);
        window.c().Remove();
        QCOMPARE(fx.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("THANH_LY")), QStringLiteral("L"));
        QVERIFY(!dialogs.messages().contains(kDone));
        QVERIFY(window.w->cmdBoTK()->isEnabled());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    void thresholdIsStored_data() { TestDatabase::addKindRows(); }
    void thresholdIsStored()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        const qint32 batch = fx.batch(1, 1);
        const qint32 key = fx.tracked({.number = 1, .registeredDaysAgo = 100, .letter = QStringLiteral("L")});
        results.firstTax(1, key, {300.0, 0.0, 0.0, 0.0});
        ScriptedDialogs dialogs;
        {
            SmallTaxWindow window(batch, 1, 1);
            QCOMPARE(window.c().list()->recordCount(), 0);
            for (const QString &typed : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5")}) {
                window.w->txtNguongTien()->setText(typed);
                dialogs.expectMessage(QStringLiteral("Ph¶i nhËp ng\u00adìng tiÒn lµ sè >0"), MsgResult::Ok);
                window.c().Loc();
            }
            QVERIFY(fx.scalar(QStringLiteral("SELECT _SoDuNho FROM DLANTHANHLY")).isNull());
            window.w->txtNguongTien()->setText(QStringLiteral("500"));
            window.c().Loc();
            QCOMPARE(window.c().list()->recordCount(), 1);
        }
        SmallTaxWindow again(batch, 1, 1);
        QCOMPARE(again.w->txtNguongTien()->text(), QStringLiteral("500"));
        QCOMPARE(again.c().list()->recordCount(), 1);
        QCOMPARE(dialogs.pending(), 0);
    }

    // Each batch opens with its own threshold, list and mark; an empty list takes nothing out and
    // asks nothing. The close button unloads the window.
    void eachBatchItsOwn()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        const qint32 first = fx.batch(1, 1);
        const qint32 second = fx.batch(2, 1);
        fx.exec(QStringLiteral("UPDATE DLANTHANHLY SET _SoDuNho = 500, _IsRemoveTKSDN = 1 "
                               "WHERE _DLanThanhLyID = ?"),
                {first});
        const qint32 key = fx.tracked({.number = 1, .registeredDaysAgo = 100, .letter = QStringLiteral("H")});
        results.firstTax(1, key, {300.0, 0.0, 0.0, 0.0});
        ScriptedDialogs dialogs;
        {
            SmallTaxWindow window(first, 1, 1);
            QCOMPARE(window.w->txtNguongTien()->text(), QStringLiteral("500"));
            QCOMPARE(window.c().list()->recordCount(), 1);
            QCOMPARE(VnText::text(window.w->labTrangThai()), QStringLiteral("§· bá khái danh s¸ch thanh lý"));
            QVERIFY(window.w->cmdKhoiPhuc()->isEnabled());
            window.w->cmDDong()->click();
            QVERIFY(!window.w->isLoaded());
        }
        SmallTaxWindow window(second, 2, 1);
        QCOMPARE(window.w->txtNguongTien()->text(), QStringLiteral("100"));
        QCOMPARE(window.c().list()->recordCount(), 0);
        QCOMPARE(VnText::text(window.w->labTrangThai()),
                 QStringLiteral("Ch\u00ada bá khái danh s¸ch thanh lý"));
        window.c().Remove();
        QVERIFY(fx.scalar(QStringLiteral("SELECT _IsRemoveTKSDN FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"),
                          {second})
                    .isNull());
        QCOMPARE(fx.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("THANH_LY")), QStringLiteral("H"));
        QVERIFY(!window.c().isChanged());
        window.c().DataChange();
        QVERIFY(window.c().isChanged());
        QVERIFY(dialogs.messages().isEmpty());
    }

    void closedBatchLocksControls()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        const qint32 batch = fx.batch(1, 401);
        ScriptedDialogs dialogs;
        SmallTaxWindow window(batch, 1, 401);
        QVERIFY(window.w->txtNguongTien()->isReadOnly());
        QVERIFY(!window.w->cmdLoc()->isEnabled());
        QVERIFY(!window.w->cmdBoTK()->isEnabled());
        QVERIFY(!window.w->cmdKhoiPhuc()->isEnabled());
        QVERIFY(window.w->cmdIn()->isEnabled());
        QVERIFY(window.w->cmDDong()->isEnabled());
    }

    void report_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("lastRuled");
        QTest::newRow("three rows") << 3 << 50;
        QTest::newRow("45 rows") << 45 << 55;
    }
    void report()
    {
        QFETCH(int, count);
        QFETCH(int, lastRuled);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        TrackingResults results(fx);
        fx.batch(4, 1);
        for (int n = 1; n <= count; ++n) {
            const qint32 key
                = fx.tracked({.number = n, .registeredDaysAgo = 200 - n, .letter = QStringLiteral("L")});
            results.firstTax(4, key, {10.0 + n, 1.0, 2.5, 0.0});
        }
        const RecordsetPtr list = TrackingFigures::openSmallTaxList(4, 100, false);
        QCOMPARE(list->recordCount(), count);
        ScriptedDialogs dialogs;
        QVERIFY(TrackingPrints::smallTax({4, QStringLiteral("01/02/2026"), 100}, *list));
        const ShownPrint shown{dialogs.openedDocuments().constFirst()};
        if (count == 3) {
            const QString dump = ShownWorkbook::dump(shown.path);
            QCOMPARE(dump, GoldenFile::expected(QStringLiteral("tracking/bctkthuetonnho.txt"), dump));
        }
        QCOMPARE(shown.cell(QStringLiteral("A%1").arg(9 + count)), QString::number(count));
        QCOMPARE(shown.bottomLine(QStringLiteral("I%1").arg(lastRuled)), xl::Continuous);
        QCOMPARE(shown.bottomLine(QStringLiteral("I%1").arg(lastRuled + 1)), xl::LineStyleNone);
    }

    void emptyReportSaysSo()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TrackingSandbox fx(db);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh«ng cã sè liÖu"), MsgResult::Ok);
        QVERIFY(!TrackingPrints::smallTax({1, QString(), 100},
                                          *TrackingFigures::openSmallTaxList(1, 100, false)));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(SmallTaxTest)
#include "tst_smalltax.moc"
