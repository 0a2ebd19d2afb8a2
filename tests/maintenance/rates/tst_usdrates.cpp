#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "maintenance/rates/frmUpdateTyGiaUSD.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "reports/decision929/Forms05.h"
#include "shell/MainMenu.h"

#include <QDate>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");
const QString kSaved = QStringLiteral("\u00a7\u00b7 ghi xong !");
const QString kQuestion = QStringLiteral("D\u00f7 li\u00d6u \u00ae\u00b7 thay \u00ae\u00e6i");
const QString kRefused = QStringLiteral("Ph\u00b6i nh\u00cbp ty gi\u00b8 USD l\u00b5 s\u00e8 > 0");
const QString kEntry = QStringLiteral("mnuCapNhatTyGiaUSDChoTKN");

/// The log-on state of one enterprise at one office, and declarations and BK01 rows on demand.
class RatesSandbox : public Sandbox
{
public:
    explicit RatesSandbox(TestDatabase &db)
        : Sandbox(db)
    {
        Global::state().Key_MADNCurr = kEnterprise;
        Global::state().MaHQ = kOffice;
    }

    struct Declaration
    {
        int number = 0;
        QDate registered = QDate(2024, 3, 1);
        QString currency = QStringLiteral("EUR");
        QVariant rate = 27000.0;   ///< TyGia_VND
        QVariant usd = QVariant(); ///< TyGia_USD, Null for none
        QString direction = QStringLiteral("N");
        QString enterprise = kEnterprise;
        QString office = kOffice;
    };

    qint32 declaration(const Declaration &d)
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, MA_HQ, MA_LH, _XorN, SOTK, NAMDK, NGAY_DK, MA_NT, "
                            "TyGia_VND, TyGia_USD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {d.enterprise, d.office,
              d.direction == QLatin1String("N") ? QStringLiteral("NSX01") : QStringLiteral("XSX01"),
              d.direction, d.number, d.registered.year(), d.registered, d.currency, number(d.rate),
              number(d.usd)});
        return scalar(QStringLiteral("SELECT MAX(_DToKhaiMDID) FROM DTOKHAIMD")).toInt();
    }

    /// The declaration in BK01 of batch `batch` of that enterprise and office.
    void bk01(qint32 batch, qint32 declaration, const QString &enterprise = kEnterprise)
    {
        exec(QStringLiteral("INSERT INTO DDSTKNFIFO (_DLanThanhLyID, LAN_TL, MA_DV, MA_HQ, _DToKhaiMDID) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {batch, batch, enterprise, kOffice, declaration});
    }

    QVariant usd(qint32 key)
    {
        return scalar(QStringLiteral("SELECT TyGia_USD FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
    }

private:
    static QVariant number(const QVariant &v)
    {
        return v.isNull() ? QVariant(QMetaType::fromType<double>()) : v;
    }
};

using D = RatesSandbox::Declaration;

/// Import declarations of the enterprise and office: i101 in euros and i102 in yen without a
/// rate, i103 in dollars without one (filled at the load), i104 with a rate; besides them an
/// export in dollars and dollar imports of another enterprise and another office.
struct Seeded
{
    qint32 i101 = 0, i102 = 0, i103 = 0, i104 = 0, x105 = 0, other = 0, elsewhere = 0;
};

Seeded seed(RatesSandbox &box)
{
    Seeded s;
    s.i102 = box.declaration(
        D{.number = 102, .registered = QDate(2024, 3, 5), .currency = QStringLiteral("JPY"), .rate = 180.0});
    s.i101 = box.declaration(D{.number = 101, .registered = QDate(2024, 3, 2)});
    s.i103 = box.declaration(D{
        .number = 103, .registered = QDate(2024, 3, 3), .currency = QStringLiteral("USD"), .rate = 23500.0});
    s.i104 = box.declaration(D{.number = 104, .registered = QDate(2024, 3, 1), .usd = 23000.0});
    s.x105 = box.declaration(D{
        .number = 105, .currency = QStringLiteral("USD"), .rate = 23600.0, .direction = QStringLiteral("X")});
    s.other = box.declaration(D{.number = 106,
                                .currency = QStringLiteral("USD"),
                                .rate = 23700.0,
                                .enterprise = QStringLiteral("0300300300")});
    s.elsewhere = box.declaration(D{
        .number = 107, .currency = QStringLiteral("USD"), .rate = 23800.0, .office = QStringLiteral("C01B")});
    return s;
}

QList<qint32> listed(frmUpdateTyGiaUSD *w)
{
    QList<qint32> keys;
    RecordsetPtr rows = w->objForm->list();
    if (!rows) {
        return keys;
    }
    RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        keys << walk->value(QStringLiteral("_DToKhaiMDID")).toInt();
    }
    return keys;
}

/// Types a rate into the USD cell of row `row` as the clerk would; false when the grid refused it.
bool typeRate(frmUpdateTyGiaUSD *w, int row, const QString &text)
{
    QAbstractItemModel *model = w->grdToKhaiList()->model();
    return model->setData(model->index(row, frmUpdateTyGiaUSD::TyGiaUSD), text, Qt::EditRole);
}

/// The stored USD rate of the declaration: Null, or the expected number.
void compareUsd(RatesSandbox &box, qint32 key, const QVariant &expected)
{
    const QVariant now = box.usd(key);
    QCOMPARE(now.isNull(), expected.isNull());
    if (!expected.isNull()) {
        QCOMPARE(now.toDouble(), expected.toDouble());
    }
}

/// Opens the window from the menu and hands it to `drive` while it is shown.
void fromMenu(ScriptedDialogs &dialogs, const std::function<void(frmUpdateTyGiaUSD *)> &drive)
{
    dialogs.expectModal(
        [&drive](QWidget *window) {
            drive(qobject_cast<frmUpdateTyGiaUSD *>(window));
            return 0;
        },
        QStringLiteral("frmUpdateTyGiaUSD"));
    QVERIFY(MenuCommands::has(kEntry));
    MenuCommands::get(kEntry)({kEntry, QString(), {}});
}

} // namespace

// The USD rates of declarations, filled for dollar declarations and typed for the others.
class UsdRatesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void menuListsImportsWithoutRate_data() { TestDatabase::addKindRows(); }
    void menuListsImportsWithoutRate();
    void batchFromReport_data() { TestDatabase::addKindRows(); }
    void batchFromReport();
    void validation_data();
    void validation();
    void refusedRateShowsItsRow_data() { TestDatabase::addKindRows(); }
    void refusedRateShowsItsRow();
    void saveWithoutEditsAndEmptyList_data() { TestDatabase::addKindRows(); }
    void saveWithoutEditsAndEmptyList();
    void unsavedRatesAsk_data();
    void unsavedRatesAsk();
    void failedFillStopsTheLoad_data() { TestDatabase::addKindRows(); }
    void failedFillStopsTheLoad();
    void failedSaveKeepsTheEdits_data() { TestDatabase::addKindRows(); }
    void failedSaveKeepsTheEdits();
};

// The menu lists the enterprise's import declarations without a USD rate, oldest first, after
// giving the dollar ones their own rate; nothing of other enterprises, offices or directions.
void UsdRatesTest::menuListsImportsWithoutRate()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const Seeded s = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        QCOMPARE(w->objForm->Key_XorN, QStringLiteral("N"));
        QCOMPARE(w->objForm->Key_LAN_TL, 0);
        QVERIFY(!WaitCursor::isWaiting());
        QVERIFY(w->OptChuaCo()->isChecked());
        QCOMPARE(listed(w), (QList<qint32>{s.i101, s.i102}));
        DataGrid *grid = w->grdToKhaiList();
        QCOMPARE(grid->columnCount(), 7);
        for (int c = 0; c < grid->columnCount(); ++c) {
            QCOMPARE(grid->column(c).readOnly, c != frmUpdateTyGiaUSD::TyGiaUSD);
        }
        QCOMPARE(grid->cellText(0, frmUpdateTyGiaUSD::Stt), QStringLiteral("1"));
        QCOMPARE(grid->cellText(1, frmUpdateTyGiaUSD::Stt), QStringLiteral("2"));
        QCOMPARE(grid->cellText(1, frmUpdateTyGiaUSD::SoTK), QStringLiteral("102"));
        // Even rows light grey.
        QCOMPARE(grid->model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xEE, 0xEE, 0xEE));
        QVERIFY(!grid->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>().isValid());
        // The list goes to a workbook as the grid shows it.
        w->cmdExportExcel2()->click();
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(ShownWorkbook::dump(dialogs.openedDocuments().constFirst()).contains(QLatin1String("102")));
        // No edits: the other option lists at once, the filled dollar declaration with them.
        w->OptDaCo()->click();
        QVERIFY(w->objForm->withRate());
        QCOMPARE(listed(w), (QList<qint32>{s.i104, s.i103}));
    });
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(dialogs.messages().isEmpty());
    QCOMPARE(box.usd(s.i103).toDouble(), 23500.0);
    for (const qint32 untouched : {s.x105, s.other, s.elsewhere, s.i101}) {
        QVERIFY(box.usd(untouched).isNull());
    }
}

// The dollar report opens the window by name with its batch: only that batch's BK01 imports of
// the enterprise are listed, while the fill reaches every dollar import; a batch number beyond
// 16 bits is kept whole.
void UsdRatesTest::batchFromReport()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const Seeded s = seed(box);
    const qint32 batch = 40000;
    const qint32 i108 = box.declaration(D{.number = 108, .registered = QDate(2024, 2, 1)});
    box.bk01(batch, s.i102);
    box.bk01(batch, s.i104);
    box.bk01(batch + 1, s.i101);
    // Another enterprise's schedule row naming this enterprise's declaration counts for nothing.
    box.bk01(batch, i108, QStringLiteral("0300300300"));
    ScriptedDialogs dialogs;
    dialogs.expectMessage(QStringLiteral("C\u00e3 1 t\u00ea khai"), MsgResult::Ok);
    const auto drive = [&](frmUpdateTyGiaUSD *w) {
        QCOMPARE(w->objForm->Key_XorN, QStringLiteral("N"));
        QCOMPARE(w->objForm->Key_LAN_TL, batch);
        QCOMPARE(listed(w), QList<qint32>{s.i102});
        w->OptDaCo()->click();
        QCOMPARE(listed(w), QList<qint32>{s.i104});
    };
    dialogs.expectModal(
        [&](QWidget *window) {
            drive(qobject_cast<frmUpdateTyGiaUSD *>(window));
            return 0;
        },
        QStringLiteral("frmUpdateTyGiaUSD"));
    QCOMPARE(ThanhLyBC929::InBC929_05A(batch), SettlementReport::Outcome::Empty);
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(box.usd(s.i103).toDouble(), 23500.0);
}

void UsdRatesTest::validation_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");     // the grid takes the text (else it says why)
    QTest::addColumn<QString>("onSave"); // what the save says
    QTest::addColumn<QVariant>("stored");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s rate", qPrintable(name))
            << kind << QStringLiteral("24150.5") << true << kSaved << QVariant(24150.5);
        QTest::addRow("%s zero is no rate", qPrintable(name))
            << kind << QStringLiteral("0") << true << kSaved << QVariant();
        QTest::addRow("%s emptied is no rate", qPrintable(name))
            << kind << QString() << true << kSaved << QVariant();
        QTest::addRow("%s negative", qPrintable(name))
            << kind << QStringLiteral("-5") << true << kRefused << QVariant(23000.0);
        QTest::addRow("%s not a number", qPrintable(name))
            << kind << QStringLiteral("abc") << false << kSaved << QVariant(23000.0);
    }
}

// A rate typed into a declaration that had one, then saved: zero and an emptied cell store no
// rate, a negative rate or a text is refused and nothing is written.
void UsdRatesTest::validation()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, onSave);
    QFETCH(QVariant, stored);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const Seeded s = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        w->OptDaCo()->click();
        QCOMPARE(listed(w), (QList<qint32>{s.i104, s.i103}));
        if (!taken) {
            dialogs.expectMessage(kRefused, MsgResult::Ok);
        }
        QCOMPARE(typeRate(w, 0, typed), taken);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(w->objForm->isChanged(), taken);
        dialogs.expectMessage(onSave, MsgResult::Ok);
        w->cmdGhi()->click();
        QCOMPARE(dialogs.pending(), 0);
        const bool saved = onSave == kSaved;
        QCOMPARE(w->objForm->isChanged(), !saved);
        // Saved, the list is not read again: the row stays in view.
        QCOMPARE(listed(w), (QList<qint32>{s.i104, s.i103}));
        if (!saved) {
            dialogs.expectMessage(kQuestion, MsgResult::No);
        }
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
    compareUsd(box, s.i104, stored);
    // With the option "has a rate" a rate taken away leaves the list at the next load.
    if (stored.isNull()) {
        fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
            w->OptDaCo()->click();
            QCOMPARE(listed(w), QList<qint32>{s.i103});
        });
        QCOMPARE(dialogs.pending(), 0);
    }
}

// A refused rate shows its row at the USD column; the rows before it keep the Null their zero
// became, unsaved, and the grid stays on the refused row.
void UsdRatesTest::refusedRateShowsItsRow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const Seeded s = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        QVERIFY(typeRate(w, 0, QStringLiteral("0")));
        QVERIFY(typeRate(w, 1, QStringLiteral("-1")));
        w->objForm->list()->moveFirst();
        dialogs.expectMessage(kRefused, MsgResult::Ok);
        QVERIFY(!w->objForm->Save());
        DataGrid *grid = w->grdToKhaiList();
        QCOMPARE(grid->currentColumn(), int(frmUpdateTyGiaUSD::TyGiaUSD));
        QCOMPARE(w->objForm->list()->value(QStringLiteral("_DToKhaiMDID")).toInt(), s.i102);
        QCOMPARE(grid->row(), 1);
        RecordsetPtr first = w->objForm->list()->clone();
        QVERIFY(first->isNull(QStringLiteral("TyGia_USD")));
        QVERIFY(w->objForm->list()->hasPendingChanges());
        QVERIFY(!WaitCursor::isWaiting());
        // Yes to the question over a refused rate keeps the list and its option.
        dialogs.expectMessage(kQuestion, MsgResult::Yes);
        dialogs.expectMessage(kRefused, MsgResult::Ok);
        w->OptDaCo()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(w->OptChuaCo()->isChecked());
        QCOMPARE(listed(w), (QList<qint32>{s.i101, s.i102}));
        QVERIFY(w->objForm->isChanged());
        // Corrected, the save goes through.
        QVERIFY(typeRate(w, 1, QStringLiteral("150")));
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        QVERIFY(w->objForm->Save());
    });
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(box.usd(s.i101).isNull());
    QCOMPARE(box.usd(s.i102).toDouble(), 150.0);
}

// Saving without an edit still validates and says it saved; an empty list saves nothing, silently.
void UsdRatesTest::saveWithoutEditsAndEmptyList()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        QVERIFY(listed(w).isEmpty());
        QVERIFY(!w->objForm->Save());
        QVERIFY(!WaitCursor::isWaiting());
    });
    QVERIFY(dialogs.messages().isEmpty());
    seed(box);
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        QVERIFY(w->objForm->Save());
    });
    QCOMPARE(dialogs.pending(), 0);
}

void UsdRatesTest::unsavedRatesAsk_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("action"); // "option", "button" or "frame"
    QTest::addColumn<int>("answer");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *action : {"option", "button", "frame"}) {
            for (const auto &[answer, word] :
                 {std::pair{int(MsgResult::Yes), "Yes"}, std::pair{int(MsgResult::No), "No"},
                  std::pair{int(MsgResult::Cancel), "Cancel"}}) {
                QTest::addRow("%s %s %s", qPrintable(name), action, word)
                    << kind << QString::fromLatin1(action) << answer;
            }
        }
    }
}

// Over unsaved rates a change of option and every way of closing ask first: Yes saves, No drops
// the rates, Cancel keeps the list, its rates and the option.
void UsdRatesTest::unsavedRatesAsk()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, action);
    QFETCH(int, answer);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const Seeded s = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        QVERIFY(typeRate(w, 0, QStringLiteral("26000")));
        dialogs.expectMessage(kQuestion, answer);
        if (answer == MsgResult::Yes) {
            dialogs.expectMessage(kSaved, MsgResult::Ok);
        }
        if (action == QLatin1String("option")) {
            w->OptDaCo()->click();
        } else if (action == QLatin1String("button")) {
            w->cmdDong()->click();
        } else {
            w->close();
        }
        QCOMPARE(dialogs.pending(), 0);
        const bool kept = answer == MsgResult::Cancel;
        QCOMPARE(w->isVisible(), kept || action == QLatin1String("option"));
        if (kept) {
            QVERIFY(w->objForm->isChanged());
            QVERIFY(w->OptChuaCo()->isChecked());
            QVERIFY(!w->objForm->withRate());
            QCOMPARE(listed(w), (QList<qint32>{s.i101, s.i102}));
            QVERIFY(w->objForm->list()->hasPendingChanges());
            dialogs.expectMessage(kQuestion, MsgResult::No);
            w->cmdDong()->click();
        } else if (action == QLatin1String("option")) {
            QVERIFY(w->OptDaCo()->isChecked());
            QCOMPARE(listed(w), answer == MsgResult::Yes ? (QList<qint32>{s.i104, s.i101, s.i103})
                                                         : (QList<qint32>{s.i104, s.i103}));
        }
    });
    QCOMPARE(dialogs.pending(), 0);
    compareUsd(box, s.i101, answer == MsgResult::Yes ? QVariant(26000.0) : QVariant());
}

// The fill that fails is reported and the list is not read: the first load shows nothing, a
// switch of option keeps the list in view with its option.
void UsdRatesTest::failedFillStopsTheLoad()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const Seeded s = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        QCOMPARE(listed(w), (QList<qint32>{s.i101, s.i102}));
        // The fill's source column is gone; the list would still read.
        QVERIFY(box.exec(QStringLiteral("ALTER TABLE DTOKHAIMD RENAME COLUMN TyGia_VND TO TyGiaGone")));
        expectErrorWindow(dialogs);
        w->OptDaCo()->click();
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(w->OptChuaCo()->isChecked());
        QVERIFY(!w->objForm->withRate());
        QCOMPARE(listed(w), (QList<qint32>{s.i101, s.i102}));
    });
    QCOMPARE(dialogs.pending(), 0);
    // Opened again, the window's first load reads nothing.
    QString shown;
    const auto drive = [&](frmUpdateTyGiaUSD *w) {
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!w->objForm->list());
        QCOMPARE(w->grdToKhaiList()->model()->rowCount(), 0);
        QVERIFY(w->objForm->lastSql().isEmpty());
    };
    dialogs.expectModal(
        [&](QWidget *window) {
            drive(qobject_cast<frmUpdateTyGiaUSD *>(window));
            return 0;
        },
        QStringLiteral("frmUpdateTyGiaUSD"));
    expectErrorWindow(dialogs, &shown);
    MenuCommands::get(kEntry)({kEntry, QString(), {}});
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!WaitCursor::isWaiting());
    // It was the fill that failed, not the list query.
    QVERIFY2(shown.contains(QLatin1String("Sub:ExecuteSQL")), qPrintable(shown));
}

// A write the database refuses is reported; the rates stay unsaved, so closing asks again.
void UsdRatesTest::failedSaveKeepsTheEdits()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateTyGiaUSD *w) {
        QVERIFY(typeRate(w, 0, QStringLiteral("26000")));
        QVERIFY(box.exec(QStringLiteral("ALTER TABLE DTOKHAIMD RENAME COLUMN TyGia_USD TO TyGiaGone")));
        expectErrorWindow(dialogs);
        w->cmdGhi()->click();
        QVERIFY(!dialogs.messages().contains(kSaved));
        QVERIFY(w->objForm->isChanged());
        QVERIFY(!WaitCursor::isWaiting());
        dialogs.expectMessage(kQuestion, MsgResult::No);
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
}

PARV_TEST(UsdRatesTest)
#include "tst_usdrates.moc"
