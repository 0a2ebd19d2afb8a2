#include "../tst_settlementfixture.h"
#include "TestRegistry.h"
#include "TestWiring.h"
#include "declarations/forms/DeclarationOpeners.h"
#include "platform/forms/Forms.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/grid/DataGrid.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "settlement/openingstock/clsNPLTonForm.h"
#include "settlement/openingstock/frmNPLTon.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kStageTables[]
    = {QStringLiteral("DHANGMDDC_CT"), QStringLiteral("DHANGMDDC"), QStringLiteral("DDIEUCHINH"),
       QStringLiteral("DHANGMDTH"), QStringLiteral("DHANGMDKH")};

/// An opening-stock declaration of the sandbox's enterprise and office (unless given), with one
/// declared line of each code; `stored` the tick another window left in IsNhanHS.
qint32 openingStock(SettlementSandbox &box, int number, const QDate &registered, const QStringList &codes,
                    int stored = 0, const QString &enterprise = {}, const QString &office = {},
                    const QString &mark = QStringLiteral("Import"))
{
    const qint32 key = box.declaration({.import = true,
                                        .number = number,
                                        .registered = registered,
                                        .office = office,
                                        .enterprise = enterprise});
    box.exec(QStringLiteral("UPDATE DTOKHAIMD SET SoHSTK = ?, IsNhanHS = ? WHERE _DToKhaiMDID = ?"),
             {mark, stored, key});
    for (const QString &code : codes) {
        box.goods(key, code);
    }
    return key;
}

/// One row in each stage table under the customs key.
void stageRows(SettlementSandbox &box, const QVariant &number, const QString &type, int year)
{
    const QVariantList key{number, type, QString::fromLatin1(SettlementSandbox::kOffice), year};
    for (const QString &table : kStageTables) {
        const bool line = table == QLatin1String("DHANGMDTH") || table == QLatin1String("DHANGMDKH");
        box.exec(QStringLiteral("INSERT INTO ") + table
                     + (line ? QStringLiteral(" (SOTK, MA_LH, MA_HQ, NAMDK) VALUES (?, ?, ?, ?)")
                             : QStringLiteral(" (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC) VALUES (?, ?, ?, ?, 0)")),
                 key);
    }
}

/// How many rows each stage table holds under the customs key, in the tables' order.
QString stageCounts(SettlementSandbox &box, int number, int year)
{
    QStringList counts;
    for (const QString &table : kStageTables) {
        counts << box.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table
                                 + QStringLiteral(" WHERE SOTK = ? AND NAMDK = ?"),
                             {number, year})
                      .toString();
    }
    return counts.join(QLatin1Char(','));
}

/// The keys the list shows, in its order, and their ticks.
QString listed(const frmNPLTon *w)
{
    const RecordsetPtr rows = w->objForm.isCreated() ? const_cast<frmNPLTon *>(w)->objForm->list() : nullptr;
    if (!rows) {
        return QStringLiteral("none");
    }
    QStringList shown;
    for (int position = 1; position <= rows->recordCount(); ++position) {
        const int bookmark = rows->bookmarkAt(position);
        shown << rows->valueAt(bookmark, rows->fieldIndex(QStringLiteral("_DToKhaiMDID"))).toString()
                     + (rows->valueAt(bookmark, rows->fieldIndex(QStringLiteral("IsNhanHS"))).toInt() == -1
                            ? QStringLiteral("x")
                            : QString());
    }
    return shown.join(QLatin1Char(','));
}

QString keys(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(QLatin1Char(','));
}

QString k(qint32 key, bool ticked = false)
{
    return QString::number(key) + (ticked ? QStringLiteral("x") : QString());
}

/// Ticks the rows of these keys in the list, as the grid's tick column does.
void tick(frmNPLTon *w, const QList<qint32> &which)
{
    const RecordsetPtr rows = w->objForm->list();
    for (int position = 1; position <= rows->recordCount(); ++position) {
        const int bookmark = rows->bookmarkAt(position);
        if (which.contains(
                rows->valueAt(bookmark, rows->fieldIndex(QStringLiteral("_DToKhaiMDID"))).toInt())) {
            rows->setValueAt(bookmark, rows->fieldIndex(QStringLiteral("IsNhanHS")), -1);
        }
    }
}

frmNPLTon *openWindow()
{
    frmNPLTon *w = Forms::instance<frmNPLTon>();
    w->showForm();
    return w;
}

const QString kQuestion = QStringLiteral("B¹n cã ch¾c ch¾n muèn xo¸ tê khai ®· ®\u00adîc chän kh«ng?");

} // namespace

/// The opening-stock window: the list of the office's and enterprise's opening-stock declarations,
/// its quick search and ticks, the detail, and the deletion of the ticked declarations.
class OpeningStockWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Forms::reset();
        installTestWiring();
    }

    // Only this enterprise's opening stock at this office, newest first, every tick cleared.
    void listsTheOpeningStockNewestFirst_data() { TestDatabase::addKindRows(); }
    void listsTheOpeningStockNewestFirst()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        ScriptedDialogs dialogs;
        const qint32 older = openingStock(box, 1, QDate(2023, 12, 1), {QStringLiteral("NPL1")});
        const qint32 newer = openingStock(box, 2, QDate(2024, 1, 5), {QStringLiteral("NPL2")}, -1);
        openingStock(box, 3, QDate(2024, 1, 6), {}, 0, QStringLiteral("0200200200"));
        openingStock(box, 4, QDate(2024, 1, 7), {}, 0, {}, QStringLiteral("C02C"));
        openingStock(box, 5, QDate(2024, 1, 8), {}, 0, {}, {}, QStringLiteral("HS01"));
        box.importDeclaration(6, QDate(2024, 1, 9));

        QVERIFY(WindowCatalog::contains(QStringLiteral("frmNPLTon")));
        frmNPLTon *w = openWindow();
        QCOMPARE(listed(w), keys({k(newer), k(older)}));
        QCOMPARE(w->grdData()->model()->rowCount(), 2);
        QCOMPARE(w->grdData()->cellText(0, 4), QStringLiteral("05/01/2024"));
        QCOMPARE(w->grdData()->cellText(0, 9), QStringLiteral("Đã đăng ký "));
        // Nothing of the list is written back: the stored tick stays as it was.
        QCOMPARE(box.scalar(QStringLiteral("SELECT IsNhanHS FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {newer})
                     .toInt(),
                 -1);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    // The box's code, trimmed, must be a whole code of a declared line; empty lists everything.
    void searchFindsWholeCodes_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // a: two NPL1 lines, b: NPL2, c: N'PL
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const auto row = [&name](const char *what) {
                return (name + QStringLiteral(": ") + QLatin1String(what)).toLatin1();
            };
            QTest::newRow(row("empty")) << kind << QString() << QStringLiteral("b,a,c");
            QTest::newRow(row("code in two lines, listed once"))
                << kind << QStringLiteral("NPL1") << QStringLiteral("a");
            QTest::newRow(row("blanks around")) << kind << QStringLiteral("  NPL2 ") << QStringLiteral("b");
            QTest::newRow(row("start of a code")) << kind << QStringLiteral("NPL") << QString();
            QTest::newRow(row("blanks only")) << kind << QStringLiteral("   ") << QString();
            QTest::newRow(row("a quote")) << kind << QStringLiteral("N'PL") << QStringLiteral("c");
        }
    }
    void searchFindsWholeCodes()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, text);
        QFETCH(QString, found);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        ScriptedDialogs dialogs;
        const qint32 a
            = openingStock(box, 1, QDate(2023, 12, 1), {QStringLiteral("NPL1"), QStringLiteral("NPL1")});
        const qint32 b = openingStock(box, 2, QDate(2024, 1, 5), {QStringLiteral("NPL2")});
        const qint32 c = openingStock(box, 3, QDate(2023, 1, 5), {QStringLiteral("N'PL")});
        frmNPLTon *w = openWindow();
        w->txtMA_NPL()->setText(QStringLiteral("x"));
        w->txtMA_NPL()->setText(text);
        QString expected = found;
        expected.replace(QLatin1Char('a'), k(a))
            .replace(QLatin1Char('b'), k(b))
            .replace(QLatin1Char('c'), k(c));
        QCOMPARE(listed(w), expected);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    // Ticks live in the list: tick-all ticks only the rows shown, and every load clears them,
    // the activation's reload keeping the search box's code.
    void ticksLastUntilTheNextLoad_data() { TestDatabase::addKindRows(); }
    void ticksLastUntilTheNextLoad()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        ScriptedDialogs dialogs;
        const qint32 a = openingStock(box, 1, QDate(2023, 12, 1), {QStringLiteral("NPL1")});
        const qint32 b = openingStock(box, 2, QDate(2024, 1, 5), {QStringLiteral("NPL2")});
        QList<qint32> opened;
        DeclarationOpeners::set(QChar(u'N'), [&opened](qint32 key) { opened << key; });

        frmNPLTon *w = openWindow();
        w->txtMA_NPL()->setText(QStringLiteral("NPL1"));
        w->chkAll()->click();
        QCOMPARE(listed(w), k(a, true));
        // Tick-all leaves no current row: the detail waits for a row to be chosen.
        w->cmdDetail()->click();
        QVERIFY(opened.isEmpty());
        w->objForm->InitForm();
        QCOMPARE(listed(w), k(a));
        w->txtMA_NPL()->clear();
        QCOMPARE(listed(w), keys({k(b), k(a)}));
        tick(w, {b});
        w->objForm->LoadData();
        QCOMPARE(listed(w), keys({k(b), k(a)}));

        w->grdData()->setCurrentIndex(w->grdData()->model()->index(1, 2));
        w->cmdDetail()->click();
        QCOMPARE(opened, QList<qint32>{a});
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE IsNhanHS <> 0")).toInt(), 0);
        QCOMPARE(dialogs.messages(), QStringList());
    }

    // Each ticked declaration goes with its lines at every stage, last row first; one on a
    // batch's BK01 is refused naming the batch, and keeps its row and tick.
    void deletesTheTickedDeclarations_data() { TestDatabase::addKindRows(); }
    void deletesTheTickedDeclarations()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        ScriptedDialogs dialogs;
        const QString type = QStringLiteral("NSX01");
        const qint32 first = openingStock(box, 11, QDate(2024, 1, 3), {QStringLiteral("NPL1")});
        const qint32 held = openingStock(box, 12, QDate(2024, 1, 2), {QStringLiteral("NPL1")});
        const qint32 last = openingStock(box, 13, QDate(2024, 1, 1), {QStringLiteral("NPL1")});
        const qint32 kept = openingStock(box, 14, QDate(2023, 12, 1), {QStringLiteral("NPL1")});
        for (int number : {11, 12, 13, 14}) {
            stageRows(box, number, type, 2024);
        }
        // Stage rows of an unnumbered declaration elsewhere, under number 0.
        stageRows(box, 0, type, 2024);
        const qint32 unnumbered = openingStock(box, 0, QDate(2024, 1, 4), {QStringLiteral("NPL2")});
        box.exec(QStringLiteral("UPDATE DTOKHAIMD SET SOTK = NULL WHERE _DToKhaiMDID = ?"), {unnumbered});
        box.bk01(box.batch(7), held);

        frmNPLTon *w = openWindow();
        QCOMPARE(listed(w), keys({k(unnumbered), k(first), k(held), k(last), k(kept)}));
        tick(w, {first, held, last, unnumbered});

        // No: nothing goes and the ticks stay.
        dialogs.expectMessage(kQuestion, MsgResult::No);
        w->cmdDelete()->click();
        QCOMPARE(listed(w),
                 keys({k(unnumbered, true), k(first, true), k(held, true), k(last, true), k(kept)}));
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD")).toInt(), 5);

        dialogs.expectMessage(kQuestion, MsgResult::Yes);
        dialogs.expectMessage(QStringLiteral("sè TT ") + QString::number(held)
                                  + QStringLiteral(" ®· ®\u00ada vµo b¶ng kª BK01 cña lÇn thanh lý 7 nªn"),
                              MsgResult::Ok);
        w->cmdDelete()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(listed(w), keys({k(held, true), k(kept)}));
        QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID")),
                 QStringList({QString::number(held), QString::number(kept)}).join(QLatin1Char('\n')));
        QCOMPARE(box.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK")).toInt(), 2);
        QCOMPARE(stageCounts(box, 11, 2024), QStringLiteral("0,0,0,0,0"));
        QCOMPARE(stageCounts(box, 13, 2024), QStringLiteral("0,0,0,0,0"));
        QCOMPARE(stageCounts(box, 12, 2024), QStringLiteral("1,1,1,1,1"));
        QCOMPARE(stageCounts(box, 14, 2024), QStringLiteral("1,1,1,1,1"));
        QCOMPARE(stageCounts(box, 0, 2024), QStringLiteral("1,1,1,1,1"));
        QCOMPARE(w->grdData()->model()->rowCount(), 2);
    }

    // A declaration whose deletion fails is undone whole and reported; the walk goes on.
    void aFailedDeletionKeepsItsRow_data() { TestDatabase::addKindRows(); }
    void aFailedDeletionKeepsItsRow()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        ScriptedDialogs dialogs;
        const qint32 first = openingStock(box, 21, QDate(2024, 1, 3), {QStringLiteral("NPL1")});
        const qint32 failing = openingStock(box, 22, QDate(2024, 1, 2), {QStringLiteral("NPL1")});
        const qint32 last = openingStock(box, 23, QDate(2024, 1, 1), {QStringLiteral("NPL1")});
        stageRows(box, 22, QStringLiteral("NSX01"), 2024);
        const QString key = QString::number(failing);
        if (kind == DatabaseKind::SQLite) {
            QVERIFY(box.exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON DTOKHAIMD WHEN "
                                            "OLD._DToKhaiMDID = ")
                             + key + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'blocked'); END")));
        } else {
            QVERIFY(box.exec(QStringLiteral("CREATE FUNCTION block_delete() RETURNS trigger AS $$ BEGIN IF "
                                            "OLD._DToKhaiMDID = ")
                             + key
                             + QStringLiteral(" THEN RAISE EXCEPTION 'blocked'; END IF; RETURN OLD; END $$ "
                                              "LANGUAGE plpgsql")));
            QVERIFY(
                box.exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON DTOKHAIMD FOR EACH ROW "
                                        "EXECUTE FUNCTION block_delete()")));
        }
        frmNPLTon *w = openWindow();
        w->chkAll()->click();
        dialogs.expectMessage(kQuestion, MsgResult::Yes);
        expectErrorWindow(dialogs);
        w->cmdDelete()->click();
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(listed(w), k(failing, true));
        QCOMPARE(box.rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("_DToKhaiMDID")), key);
        QCOMPARE(
            box.scalar(QStringLiteral("SELECT COUNT(*) FROM DHANGMDDK WHERE _DToKhaiMDID = ?"), {failing})
                .toInt(),
            1);
        QCOMPARE(stageCounts(box, 22, 2024), QStringLiteral("1,1,1,1,1"));
        Q_UNUSED(first);
        Q_UNUSED(last);
    }

    // The reference buttons open the templates of their layouts; without one nothing happens.
    void templatesOpenWhenPresent()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        SettlementSandbox box(db);
        ScriptedDialogs dialogs;
        frmNPLTon *w = openWindow();
        w->cmdExcel()->click();
        w->cmdExcel2()->click();
        QCOMPARE(dialogs.openedDocuments(), QStringList());
        QStringList templates;
        for (const char *name : {"Template_NPLTon.xls", "Template_NPLTon2.xls"}) {
            templates << Workbook::filePath(
                QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QString::fromLatin1(name)));
            QFile file(templates.constLast());
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        w->cmdExcel2()->click();
        w->cmdExcel()->click();
        QCOMPARE(dialogs.openedDocuments(), QStringList({templates.at(1), templates.at(0)}));
        QCOMPARE(dialogs.messages(), QStringList());
    }
};

PARV_TEST(OpeningStockWindowTest)

#include "tst_openingstockwindow.moc"
