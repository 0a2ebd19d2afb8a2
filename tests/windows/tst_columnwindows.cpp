#include "../settlement/tst_settlementfixture.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "common/DeclarationColumnWindow.h"
#include "common/core/GlobalState.h"
#include "maintenance/rates/frmUpdateTyGiaUSD.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "reports/decision929/Forms05.h"
#include "settlement/dossier/frmUpdateNgayThucXN.h"
#include "shell/MainMenu.h"

#include <QDate>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const QString kEnterprise = QStringLiteral("0100100100");
const QString kOffice = QStringLiteral("C34C");
const QString kSaved = QStringLiteral("\u00a7\u00b7 ghi xong !");
const QString kQuestion = QStringLiteral("D\u00f7 li\u00d6u \u00ae\u00b7 thay \u00ae\u00e6i");
const QString kRefused = QStringLiteral("Ph\u00b6i nh\u00cbp ty gi\u00b8 USD l\u00b5 s\u00e8 > 0");
const QString kRatesEntry = QStringLiteral("mnuCapNhatTyGiaUSDChoTKN");
const QString kDatesEntry = QStringLiteral("mnuCapNhatNgayThucXN");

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
struct SeededRates
{
    qint32 i101 = 0, i102 = 0, i103 = 0, i104 = 0, x105 = 0, other = 0, elsewhere = 0;
};

SeededRates seed(RatesSandbox &box)
{
    SeededRates s;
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

/// Export declarations of the enterprise and office (numbers 120 and 121 completed without an
/// actual date, 122 with one, 123 not completed), an import declaration, and export declarations
/// of another enterprise and another office. Keys by number.
struct DateDeclarations
{
    qint32 e120 = 0, e121 = 0, e122 = 0, e123 = 0, i130 = 0;
};

DateDeclarations seedDates(SettlementSandbox &box)
{
    DateDeclarations d;
    using D = SettlementSandbox::Declaration;
    d.e121 = box.declaration(D{.import = false, .number = 121, .registered = QDate(2024, 6, 1)});
    d.e120 = box.declaration(D{.import = false, .number = 120, .registered = QDate(2024, 6, 5)});
    d.e122 = box.declaration(D{.import = false,
                               .number = 122,
                               .registered = QDate(2024, 6, 3),
                               .settlementDate = QDate(2024, 6, 9)});
    d.e123 = box.declaration(
        D{.import = false, .number = 123, .registered = QDate(2024, 6, 2), .goods = QDate()});
    d.i130 = box.declaration(D{.import = true, .number = 130, .registered = QDate(2024, 6, 2)});
    box.declaration(D{.import = false, .number = 124, .enterprise = QStringLiteral("0300300300")});
    box.declaration(D{.import = false, .number = 125, .office = QStringLiteral("C01B")});
    return d;
}

/// The keys the list shows, in its order.
QList<qint32> listed(const DeclarationColumnController &controller)
{
    QList<qint32> keys;
    RecordsetPtr rows = controller.list();
    if (!rows) {
        return keys;
    }
    RecordsetPtr walk = rows->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        keys << walk->value(QStringLiteral("_DToKhaiMDID")).toInt();
    }
    return keys;
}

QList<qint32> listed(frmUpdateTyGiaUSD *w)
{
    return listed(*w->objForm);
}

QList<qint32> listed(frmUpdateNgayThucXN *w)
{
    return listed(*w->objForm);
}

/// Types a value into the cell of row `row` as the clerk would; false when the grid refused it.
bool typeInto(DeclarationColumnWindow *w, int row, int column, const QString &text)
{
    QAbstractItemModel *model = w->grdToKhaiList()->model();
    return model->setData(model->index(row, column), text, Qt::EditRole);
}

bool typeRate(frmUpdateTyGiaUSD *w, int row, const QString &text)
{
    return typeInto(w, row, frmUpdateTyGiaUSD::TyGiaUSD, text);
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

/// Opens the window from its menu entry and hands it to `drive` while it is shown.
template<class Window>
void fromMenu(ScriptedDialogs &dialogs, const QString &entry, const std::function<void(Window *)> &drive)
{
    dialogs.expectModal(
        [&drive](QWidget *window) {
            drive(qobject_cast<Window *>(window));
            return 0;
        },
        QString::fromLatin1(Window::staticMetaObject.className()));
    QVERIFY(MenuCommands::has(entry));
    MenuCommands::get(entry)({entry, QString(), {}});
}

void fromMenu(ScriptedDialogs &dialogs, const std::function<void(frmUpdateTyGiaUSD *)> &drive)
{
    fromMenu<frmUpdateTyGiaUSD>(dialogs, kRatesEntry, drive);
}

void fromMenu(ScriptedDialogs &dialogs, const std::function<void(frmUpdateNgayThucXN *)> &drive)
{
    fromMenu<frmUpdateNgayThucXN>(dialogs, kDatesEntry, drive);
}

frmUpdateNgayThucXN *openDatesDirect(const QString &kind, qint16 batch)
{
    frmUpdateNgayThucXN *w = Forms::instance<frmUpdateNgayThucXN>();
    w->objForm->Key_XorN = kind;
    w->objForm->Key_LAN_TL = batch;
    w->showForm();
    return w;
}

} // namespace

/// The two windows, and what tells them apart in the cases both share.
enum class ColumnWindow { UsdRates, ActualDates };
Q_DECLARE_METATYPE(ColumnWindow)

namespace {

struct ColumnWindowRow
{
    ColumnWindow window;
    const char *name;
    QString entry;
    const char *className;
    /// The column the clerk types into, and its column in DTOKHAIMD.
    int column;
    QString storedColumn;
    /// A value typed in, and what is stored for it.
    QString typed;
    QVariant stored;
};

const QList<ColumnWindowRow> &columnWindows()
{
    static const QList<ColumnWindowRow> rows{
        {ColumnWindow::UsdRates, "USD rates", kRatesEntry, "frmUpdateTyGiaUSD", frmUpdateTyGiaUSD::TyGiaUSD,
         QStringLiteral("TyGia_USD"), QStringLiteral("26000"), QVariant(26000.0)},
        {ColumnWindow::ActualDates, "actual dates", kDatesEntry, "frmUpdateNgayThucXN",
         frmUpdateNgayThucXN::NgayThucXN, QStringLiteral("NGAY_THUC_XN"), QStringLiteral("20/06/2024"),
         QVariant(QDate(2024, 6, 20))},
    };
    return rows;
}

const ColumnWindowRow &columnWindow(ColumnWindow window)
{
    return columnWindows().at(window == ColumnWindow::UsdRates ? 0 : 1);
}

/// One window's declarations in its own sandbox, and what its list shows of them.
struct Seeded
{
    std::unique_ptr<Sandbox> box;
    /// Listed at the opening, without the value.
    QList<qint32> without;
    /// Listed with the other option.
    QList<qint32> with;
    /// The same after the value typed into the first row was saved.
    QList<qint32> withFirstSaved;
};

Seeded seeded(ColumnWindow window, TestDatabase &db)
{
    Seeded s;
    if (window == ColumnWindow::UsdRates) {
        auto box = std::make_unique<RatesSandbox>(db);
        const SeededRates r = seed(*box);
        s.without = {r.i101, r.i102};
        s.with = {r.i104, r.i103};
        s.withFirstSaved = {r.i104, r.i101, r.i103};
        s.box = std::move(box);
    } else {
        auto box = std::make_unique<SettlementSandbox>(db);
        const DateDeclarations d = seedDates(*box);
        s.without = {d.e121, d.e120};
        s.with = {d.e122};
        s.withFirstSaved = {d.e121, d.e122};
        s.box = std::move(box);
    }
    return s;
}

/// The stored value of the declaration's column: Null, or the expected date or number.
void compareStored(Sandbox &box, const ColumnWindowRow &row, qint32 key, const QVariant &expected)
{
    const QVariant now = box.scalar(
        QStringLiteral("SELECT %1 FROM DTOKHAIMD WHERE _DToKhaiMDID = ?").arg(row.storedColumn), {key});
    QCOMPARE(now.isNull(), expected.isNull());
    if (expected.typeId() == QMetaType::QDate) {
        QCOMPARE(now.toDate(), expected.toDate());
    } else if (!expected.isNull()) {
        QCOMPARE(now.toDouble(), expected.toDouble());
    }
}

DeclarationColumnController &controllerOf(DeclarationColumnWindow *w)
{
    if (auto *rates = qobject_cast<frmUpdateTyGiaUSD *>(w)) {
        return *rates->objForm;
    }
    return *qobject_cast<frmUpdateNgayThucXN *>(w)->objForm;
}

/// Whether the list shows the declarations with the value.
bool withValue(DeclarationColumnWindow *w)
{
    if (auto *rates = qobject_cast<frmUpdateTyGiaUSD *>(w)) {
        return rates->objForm->withRate();
    }
    return qobject_cast<frmUpdateNgayThucXN *>(w)->objForm->withActualDate();
}

void fromMenu(ScriptedDialogs &dialogs, const ColumnWindowRow &row,
              const std::function<void(DeclarationColumnWindow *)> &drive)
{
    dialogs.expectModal(
        [&drive](QWidget *window) {
            drive(qobject_cast<DeclarationColumnWindow *>(window));
            return 0;
        },
        QString::fromLatin1(row.className));
    QVERIFY(MenuCommands::has(row.entry));
    MenuCommands::get(row.entry)({row.entry, QString(), {}});
}

/// A row for each window on each database.
void addWindowRows()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<ColumnWindow>("window");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const ColumnWindowRow &w : columnWindows()) {
            QTest::addRow("%s %s", qPrintable(name), w.name) << kind << w.window;
        }
    }
}

} // namespace

// The two windows that list declarations without or with one value (the USD rate, the actual
// import or export date) and let the clerk type it: what both do over a table of what tells
// them apart, then what each does alone.
class DeclarationColumnWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }

    // Both windows
    void saveWritesTheTypedValue_data() { addWindowRows(); }
    void saveWritesTheTypedValue();
    void unsavedValuesAsk_data();
    void unsavedValuesAsk();
    void failedSaveKeepsTheEdits_data() { addWindowRows(); }
    void failedSaveKeepsTheEdits();

    // The USD rates
    void menuListsImportsWithoutRate_data() { TestDatabase::addKindRows(); }
    void menuListsImportsWithoutRate();
    void batchFromReport_data() { TestDatabase::addKindRows(); }
    void batchFromReport();
    void rateValidation_data();
    void rateValidation();
    void refusedRateShowsItsRow_data() { TestDatabase::addKindRows(); }
    void refusedRateShowsItsRow();
    void saveWithoutEditsAndEmptyList_data() { TestDatabase::addKindRows(); }
    void saveWithoutEditsAndEmptyList();
    void failedFillStopsTheLoad_data() { TestDatabase::addKindRows(); }
    void failedFillStopsTheLoad();

    // The actual dates
    void menuListsExportsWithoutDate_data() { TestDatabase::addKindRows(); }
    void menuListsExportsWithoutDate();
    void dateFilters_data();
    void dateFilters();
    void dossierFilter_data();
    void dossierFilter();
};

// A value typed into the second row and saved: the row stays in the list until the next load,
// closing asks nothing, and only that declaration has the value.
void DeclarationColumnWindowsTest::saveWritesTheTypedValue()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(ColumnWindow, window);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    const ColumnWindowRow &row = columnWindow(window);
    const Seeded s = seeded(window, db);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, row, [&](DeclarationColumnWindow *w) {
        QVERIFY(typeInto(w, 1, row.column, row.typed));
        QVERIFY(controllerOf(w).isChanged());
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        w->cmdGhi()->click();
        QVERIFY(!controllerOf(w).isChanged());
        QCOMPARE(listed(controllerOf(w)), s.without);
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
    compareStored(*s.box, row, s.without.at(1), row.stored);
    compareStored(*s.box, row, s.without.at(0), QVariant());
}

void DeclarationColumnWindowsTest::unsavedValuesAsk_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<ColumnWindow>("window");
    QTest::addColumn<QString>("action"); // "option", "filter", "button" or "frame"
    QTest::addColumn<int>("answer");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const ColumnWindowRow &w : columnWindows()) {
            for (const char *action : {"option", "filter", "button", "frame"}) {
                // Only the dates are narrowed by a typed number.
                if (qstrcmp(action, "filter") == 0 && w.window != ColumnWindow::ActualDates) {
                    continue;
                }
                for (const auto &[answer, word] :
                     {std::pair{int(MsgResult::Yes), "Yes"}, std::pair{int(MsgResult::No), "No"},
                      std::pair{int(MsgResult::Cancel), "Cancel"}}) {
                    QTest::addRow("%s %s %s %s", qPrintable(name), w.name, action, word)
                        << kind << w.window << QString::fromLatin1(action) << answer;
                }
            }
        }
    }
}

// Over unsaved values a change of option, a filter typed and every way of closing ask first: Yes
// saves, No drops the values, Cancel keeps the list, its values, the option and what the
// filters showed.
void DeclarationColumnWindowsTest::unsavedValuesAsk()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(ColumnWindow, window);
    QFETCH(QString, action);
    QFETCH(int, answer);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    const ColumnWindowRow &row = columnWindow(window);
    const Seeded s = seeded(window, db);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, row, [&](DeclarationColumnWindow *w) {
        QVERIFY(typeInto(w, 0, row.column, row.typed));
        dialogs.expectMessage(kQuestion, answer);
        if (answer == MsgResult::Yes) {
            dialogs.expectMessage(kSaved, MsgResult::Ok);
        }
        if (action == QLatin1String("option")) {
            w->OptDaCo()->click();
        } else if (action == QLatin1String("filter")) {
            w->txtSoTK()->setText(QStringLiteral("120"));
        } else if (action == QLatin1String("button")) {
            w->cmdDong()->click();
        } else {
            w->close();
        }
        QCOMPARE(dialogs.pending(), 0);
        const bool kept = answer == MsgResult::Cancel;
        const bool staysOpen = action == QLatin1String("option") || action == QLatin1String("filter");
        QCOMPARE(w->isVisible(), kept || staysOpen);
        if (kept) {
            QVERIFY(controllerOf(w).isChanged());
            QVERIFY(w->OptChuaCo()->isChecked());
            QVERIFY(!withValue(w));
            if (w->txtSoTK()) {
                QVERIFY(w->txtSoTK()->text().isEmpty());
            }
            QCOMPARE(listed(controllerOf(w)), s.without);
            QVERIFY(controllerOf(w).list()->hasPendingChanges());
            // Closing with the list kept asks again; No drops it then.
            dialogs.expectMessage(kQuestion, MsgResult::No);
            w->cmdDong()->click();
        } else if (action == QLatin1String("option")) {
            QVERIFY(w->OptDaCo()->isChecked());
            QCOMPARE(listed(controllerOf(w)), answer == MsgResult::Yes ? s.withFirstSaved : s.with);
        } else if (action == QLatin1String("filter")) {
            QCOMPARE(listed(controllerOf(w)), QList<qint32>{s.without.at(1)});
        }
    });
    QCOMPARE(dialogs.pending(), 0);
    compareStored(*s.box, row, s.without.at(0), answer == MsgResult::Yes ? row.stored : QVariant());
}

// A write the database refuses is reported; the values stay unsaved, so closing asks again.
void DeclarationColumnWindowsTest::failedSaveKeepsTheEdits()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(ColumnWindow, window);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    const ColumnWindowRow &row = columnWindow(window);
    const Seeded s = seeded(window, db);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, row, [&](DeclarationColumnWindow *w) {
        QVERIFY(typeInto(w, 0, row.column, row.typed));
        QVERIFY(s.box->exec(
            QStringLiteral("ALTER TABLE DTOKHAIMD RENAME COLUMN %1 TO ValueGone").arg(row.storedColumn)));
        expectErrorWindow(dialogs);
        w->cmdGhi()->click();
        QVERIFY(!dialogs.messages().contains(kSaved));
        QVERIFY(controllerOf(w).isChanged());
        QVERIFY(!WaitCursor::isWaiting());
        dialogs.expectMessage(kQuestion, MsgResult::No);
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
}

// The menu lists the enterprise's import declarations without a USD rate, oldest first, after
// giving the dollar ones their own rate; nothing of other enterprises, offices or directions.
void DeclarationColumnWindowsTest::menuListsImportsWithoutRate()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const SeededRates s = seed(box);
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
void DeclarationColumnWindowsTest::batchFromReport()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const SeededRates s = seed(box);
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

void DeclarationColumnWindowsTest::rateValidation_data()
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
void DeclarationColumnWindowsTest::rateValidation()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(QString, onSave);
    QFETCH(QVariant, stored);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const SeededRates s = seed(box);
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
void DeclarationColumnWindowsTest::refusedRateShowsItsRow()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const SeededRates s = seed(box);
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
void DeclarationColumnWindowsTest::saveWithoutEditsAndEmptyList()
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

// The fill that fails is reported and the list is not read: the first load shows nothing, a
// switch of option keeps the list in view with its option.
void DeclarationColumnWindowsTest::failedFillStopsTheLoad()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    RatesSandbox box(db);
    const SeededRates s = seed(box);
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
    MenuCommands::get(kRatesEntry)({kRatesEntry, QString(), {}});
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(!WaitCursor::isWaiting());
    // It was the fill that failed, not the list query.
    QVERIFY2(shown.contains(QLatin1String("Sub:ExecuteSQL")), qPrintable(shown));
}

void DeclarationColumnWindowsTest::menuListsExportsWithoutDate()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const DateDeclarations d = seedDates(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateNgayThucXN *w) {
        QVERIFY(w->OptChuaCo()->isChecked());
        // Oldest registration first; never one without a completion date.
        QCOMPARE(listed(w), (QList<qint32>{d.e121, d.e120}));
        QCOMPARE(w->grdToKhaiList()->columnCount(), 7);
        QVERIFY(w->grdToKhaiList()->column(frmUpdateNgayThucXN::NgayDK).readOnly);
        QVERIFY(!w->grdToKhaiList()->column(frmUpdateNgayThucXN::NgayThucXN).readOnly);
        // No edits: the other option reloads at once.
        w->OptDaCo()->click();
        QCOMPARE(listed(w), QList<qint32>{d.e122});
        // An empty list saves nothing and says nothing.
        w->txtSoTK()->setText(QStringLiteral("9"));
        QVERIFY(listed(w).isEmpty());
        QVERIFY(!w->objForm->Save());
    });
    QCOMPARE(dialogs.pending(), 0);
    QVERIFY(dialogs.messages().isEmpty());
}

void DeclarationColumnWindowsTest::dateFilters_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("bySerial");
    QTest::addColumn<QStringList>("expected"); // declaration numbers
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s number prefix", qPrintable(name))
            << kind << QStringLiteral("12") << false
            << QStringList{QStringLiteral("121"), QStringLiteral("120")};
        QTest::addRow("%s exact number", qPrintable(name))
            << kind << QStringLiteral("120") << false << QStringList{QStringLiteral("120")};
        QTest::addRow("%s wildcard typed", qPrintable(name))
            << kind << QStringLiteral("_21") << false << QStringList{QStringLiteral("121")};
        QTest::addRow("%s serial prefix", qPrintable(name))
            << kind << QString() << true << QStringList{QStringLiteral("120")};
    }
}

void DeclarationColumnWindowsTest::dateFilters()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, number);
    QFETCH(bool, bySerial);
    QFETCH(QStringList, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const DateDeclarations d = seedDates(box);
    frmUpdateNgayThucXN *w = openDatesDirect(QStringLiteral("X"), 0);
    if (bySerial) {
        w->txtSoTKTuSinh()->setText(QString::number(d.e120));
    } else {
        w->txtSoTK()->setText(number);
    }
    QStringList numbers;
    RecordsetPtr walk = w->objForm->list()->clone();
    for (walk->moveFirst(); !walk->eof(); walk->moveNext()) {
        numbers << walk->value(QStringLiteral("SOTK")).toString();
    }
    QCOMPARE(numbers, expected);
    // Cleared, the box shows all again.
    (bySerial ? w->txtSoTKTuSinh() : w->txtSoTK())->clear();
    QCOMPARE(listed(w), (QList<qint32>{d.e121, d.e120}));
}

void DeclarationColumnWindowsTest::dossierFilter_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("direction");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s exports through BK02", qPrintable(name)) << kind << QStringLiteral("X");
        QTest::addRow("%s imports through BK01", qPrintable(name)) << kind << QStringLiteral("N");
    }
}

// A dossier number narrows the list to the declarations of that dossier's schedule.
void DeclarationColumnWindowsTest::dossierFilter()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, direction);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const DateDeclarations d = seedDates(box);
    const qint32 i131 = box.declaration({.import = true, .number = 131, .registered = QDate(2024, 6, 4)});
    const qint32 dossier = box.batch(2, 1);
    const qint32 other = box.batch(3, 0);
    box.bk01(dossier, d.i130);
    box.bk01(other, i131);
    box.bk02(dossier, d.e120);
    box.bk02(other, d.e121);
    frmUpdateNgayThucXN *w = openDatesDirect(direction, 2);
    QCOMPARE(listed(w), direction == QLatin1String("X") ? QList<qint32>{d.e120} : QList<qint32>{d.i130});
}

PARV_TEST(DeclarationColumnWindowsTest)
#include "tst_columnwindows.moc"
