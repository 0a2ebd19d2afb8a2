#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/forms/Forms.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/VnText.h"
#include "settlement/dossier/frmUpdateNgayThucXN.h"
#include "shell/MainMenu.h"

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const QString kSaved = QStringLiteral("§· ghi xong !");
const QString kQuestion = QStringLiteral("D÷ liÖu ®· thay ®æi");

/// Export declarations of the enterprise and office (numbers 120 and 121 completed without an
/// actual date, 122 with one, 123 not completed), an import declaration, and export declarations
/// of another enterprise and another office. Keys by number.
struct Declarations
{
    qint32 e120 = 0, e121 = 0, e122 = 0, e123 = 0, i130 = 0;
};

Declarations seed(SettlementSandbox &box)
{
    Declarations d;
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
QList<qint32> listed(frmUpdateNgayThucXN *w)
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

/// Types a date into the actual-date cell of the list's row `row`, as the clerk would.
void typeDate(frmUpdateNgayThucXN *w, int row, const QString &date)
{
    DataGrid *grid = w->grdToKhaiList();
    QVERIFY(grid->model()->setData(grid->model()->index(row, frmUpdateNgayThucXN::NgayThucXN), date,
                                   Qt::EditRole));
}

/// Opens the window as the menu does and hands it to `drive` while it is shown.
void fromMenu(ScriptedDialogs &dialogs, const std::function<void(frmUpdateNgayThucXN *)> &drive)
{
    dialogs.expectModal(
        [&drive](QWidget *window) {
            drive(qobject_cast<frmUpdateNgayThucXN *>(window));
            return 0;
        },
        QStringLiteral("frmUpdateNgayThucXN"));
    const QString entry = QStringLiteral("mnuCapNhatNgayThucXN");
    QVERIFY(MenuCommands::has(entry));
    MenuCommands::get(entry)({entry, QString(), {}});
}

frmUpdateNgayThucXN *openDirect(const QString &kind, qint16 batch)
{
    frmUpdateNgayThucXN *w = Forms::instance<frmUpdateNgayThucXN>();
    w->objForm->Key_XorN = kind;
    w->objForm->Key_LAN_TL = batch;
    w->showForm();
    return w;
}

QVariant actualDate(SettlementSandbox &box, qint32 key)
{
    return box.scalar(QStringLiteral("SELECT NGAY_THUC_XN FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
}

} // namespace

// The actual import and export dates of completed declarations, typed in a list.
class ActualDatesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Forms::reset(); }
    void menuListsExportsWithoutDate_data() { TestDatabase::addKindRows(); }
    void menuListsExportsWithoutDate();
    void filters_data();
    void filters();
    void dossierFilter_data();
    void dossierFilter();
    void saveWritesTheTypedDates_data() { TestDatabase::addKindRows(); }
    void saveWritesTheTypedDates();
    void unsavedDatesAsk_data();
    void unsavedDatesAsk();
    void failedSaveKeepsTheChanges_data() { TestDatabase::addKindRows(); }
    void failedSaveKeepsTheChanges();
};

void ActualDatesTest::menuListsExportsWithoutDate()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const Declarations d = seed(box);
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

void ActualDatesTest::filters_data()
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

void ActualDatesTest::filters()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, number);
    QFETCH(bool, bySerial);
    QFETCH(QStringList, expected);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const Declarations d = seed(box);
    frmUpdateNgayThucXN *w = openDirect(QStringLiteral("X"), 0);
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

void ActualDatesTest::dossierFilter_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("direction");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        QTest::addRow("%s exports through BK02", qPrintable(name)) << kind << QStringLiteral("X");
        QTest::addRow("%s imports through BK01", qPrintable(name)) << kind << QStringLiteral("N");
    }
}

// A dossier number narrows the list to the declarations of that dossier's schedule.
void ActualDatesTest::dossierFilter()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, direction);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const Declarations d = seed(box);
    const qint32 i131 = box.declaration({.import = true, .number = 131, .registered = QDate(2024, 6, 4)});
    const qint32 dossier = box.batch(2, 1);
    const qint32 other = box.batch(3, 0);
    box.bk01(dossier, d.i130);
    box.bk01(other, i131);
    box.bk02(dossier, d.e120);
    box.bk02(other, d.e121);
    frmUpdateNgayThucXN *w = openDirect(direction, 2);
    QCOMPARE(listed(w), direction == QLatin1String("X") ? QList<qint32>{d.e120} : QList<qint32>{d.i130});
}

void ActualDatesTest::saveWritesTheTypedDates()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const Declarations d = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateNgayThucXN *w) {
        typeDate(w, 1, QStringLiteral("15/06/2024"));
        QVERIFY(w->objForm->isChanged());
        dialogs.expectMessage(kSaved, MsgResult::Ok);
        w->cmdGhi()->click();
        QVERIFY(!w->objForm->isChanged());
        // Saved, the row stays in the list until the next reload.
        QCOMPARE(listed(w), (QList<qint32>{d.e121, d.e120}));
        // No question on closing now.
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(actualDate(box, d.e120).toDate(), QDate(2024, 6, 15));
    QVERIFY(actualDate(box, d.e121).isNull());
}

void ActualDatesTest::unsavedDatesAsk_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("action"); // "option", "filter" or "close"
    QTest::addColumn<int>("answer");
    for (const auto &[name, kind] : TestDatabase::kinds()) {
        for (const char *action : {"option", "filter", "close"}) {
            for (const auto &[answer, word] :
                 {std::pair{int(MsgResult::Yes), "Yes"}, std::pair{int(MsgResult::No), "No"},
                  std::pair{int(MsgResult::Cancel), "Cancel"}}) {
                QTest::addRow("%s %s %s", qPrintable(name), action, word)
                    << kind << QString::fromLatin1(action) << answer;
            }
        }
    }
}

// Over unsaved dates a change of option, a filter typed and the closing all ask first: Yes saves,
// No drops the dates, Cancel keeps the list, its dates and what the filters showed.
void ActualDatesTest::unsavedDatesAsk()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, action);
    QFETCH(int, answer);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    const Declarations d = seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateNgayThucXN *w) {
        typeDate(w, 0, QStringLiteral("20/06/2024"));
        dialogs.expectMessage(kQuestion, answer);
        if (answer == MsgResult::Yes) {
            dialogs.expectMessage(kSaved, MsgResult::Ok);
        }
        if (action == QLatin1String("option")) {
            w->OptDaCo()->click();
        } else if (action == QLatin1String("filter")) {
            w->txtSoTK()->setText(QStringLiteral("120"));
        } else {
            w->cmdDong()->click();
        }
        QCOMPARE(dialogs.pending(), 0);
        const bool kept = answer == MsgResult::Cancel;
        QCOMPARE(w->isVisible(), kept || action != QLatin1String("close"));
        if (kept) {
            QVERIFY(w->objForm->isChanged());
            QVERIFY(w->OptChuaCo()->isChecked());
            QVERIFY(w->txtSoTK()->text().isEmpty());
            QCOMPARE(listed(w), (QList<qint32>{d.e121, d.e120}));
            QCOMPARE(w->objForm->list()->hasPendingChanges(), true);
            // Closing with the list kept asks again; No drops it then.
            dialogs.expectMessage(kQuestion, MsgResult::No);
            w->cmdDong()->click();
        } else if (action == QLatin1String("option")) {
            QVERIFY(w->OptDaCo()->isChecked());
        } else if (action == QLatin1String("filter")) {
            QCOMPARE(listed(w), QList<qint32>{d.e120});
        }
    });
    QCOMPARE(dialogs.pending(), 0);
    QCOMPARE(actualDate(box, d.e121).toDate(), answer == MsgResult::Yes ? QDate(2024, 6, 20) : QDate());
}

// A write the database refuses is reported; the dates stay unsaved, so closing asks again.
void ActualDatesTest::failedSaveKeepsTheChanges()
{
    QFETCH(DatabaseKind, kind);
    PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
    SettlementSandbox box(db);
    seed(box);
    ScriptedDialogs dialogs;
    fromMenu(dialogs, [&](frmUpdateNgayThucXN *w) {
        typeDate(w, 0, QStringLiteral("20/06/2024"));
        QVERIFY(box.exec(QStringLiteral("ALTER TABLE DTOKHAIMD RENAME COLUMN NGAY_THUC_XN TO NgayThucGone")));
        expectErrorWindow(dialogs);
        w->cmdGhi()->click();
        QVERIFY(!dialogs.messages().contains(kSaved));
        QVERIFY(w->objForm->isChanged());
        dialogs.expectMessage(kQuestion, MsgResult::No);
        w->cmdDong()->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(dialogs.pending(), 0);
}

PARV_TEST(ActualDatesTest)
#include "tst_actualdates.moc"
