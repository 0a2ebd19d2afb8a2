#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "catalogues/GoodsHooks.h"
#include "common/core/GlobalState.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/decision929/ThanhLyBC929.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

// The forms' world: enterprise "DN1" (its name with blanks around it) at office "HQ1" of the
// department "Tỉnh Bắc Ninh", two units, a fixed day for the footers.
class Bc929Fixture : public Sandbox
{
public:
    explicit Bc929Fixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("  C«ng ty May  ");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('CAI', 'KG')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('CAI', ?), ('KG', ?)"),
             {QStringLiteral("C¸i"), QStringLiteral("Kil«gam")});
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("TØnh B¾c Ninh")});
        ThanhLyBC929::setClock([] { return QDate(2024, 3, 5); });
    }
    ~Bc929Fixture() { ThanhLyBC929::setClock({}); }

    /// A catalogue row of raw materials (true) or products; the code also names it.
    bool item(bool raw, const QString &code, int state, const QVariant &unicodeName = {},
              const QString &unit = QStringLiteral("KG"), const QString &enterprise = QStringLiteral("DN1"))
    {
        const QString sql
            = raw ? QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, Ma_HS, "
                                   "MA_DVT, TrangThai) VALUES (?, 'HQ1', ?, ?, ?, '5208', ?, ?)")
                  : QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, TEN_SP1, Ma_HS, "
                                   "MA_DVT, TrangThai) VALUES (?, 'HQ1', ?, ?, ?, '6205', ?, ?)");
        return exec(sql,
                    {enterprise, code, QString(QStringLiteral("V¶i ") + code), unicodeName, unit, state});
    }
    /// `count` approved rows with codes M01, M02, ...
    bool items(bool raw, int count)
    {
        for (int k = 1; k <= count; ++k) {
            if (!item(raw, QStringLiteral("M%1").arg(k, 2, 10, QLatin1Char('0')), 2)) {
                return false;
            }
        }
        return true;
    }
};

QString cell(const QString &path, const QString &address)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(1).Range(address).Text();
}

} // namespace

/// Forms 06 and 07: the approved catalogue rows of the enterprise and office, from the first data
/// row down, the ruled block and the footer below it, and the Unicode names filled where missing.
class ThanhLyBC929Test : public QObject
{
    Q_OBJECT

private slots:
    void hooksLeadToTheForms()
    {
        QVERIFY(DossierHooks::has(QStringLiteral("InBC929_06")));
        QVERIFY(DossierHooks::has(QStringLiteral("InBC929_07")));
        QVERIFY(GoodsHooks::of(true).printApproved);
        QVERIFY(GoodsHooks::of(false).printApproved);
    }

    void approvedRows_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s form 06", k.constData()) << kind << true << QStringLiteral("bc929-06");
            QTest::addRow("%s form 07", k.constData()) << kind << false << QStringLiteral("bc929-07");
        }
    }
    void approvedRows()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Bc929Fixture fx(db);
        // Approved: one with its Unicode name kept, one whose code is all digits, one starting with
        // "=". Left out: declared only, another enterprise's, a unit the catalogue lacks.
        QVERIFY(fx.item(raw, QStringLiteral("A1"), 2, QStringLiteral("T\u00ean gi\u1eef nguy\u00ean")));
        QVERIFY(fx.item(raw, QStringLiteral("007"), 2));
        QVERIFY(fx.item(raw, QStringLiteral("=B2"), 2));
        QVERIFY(fx.item(raw, QStringLiteral("C3"), 1));
        QVERIFY(fx.item(raw, QStringLiteral("D4"), 2, {}, QStringLiteral("KG"), QStringLiteral("DN2")));
        QVERIFY(fx.item(raw, QStringLiteral("E5"), 2, {}, QStringLiteral("XYZ")));
        ScriptedDialogs dialogs;
        if (raw) {
            QVERIFY(DossierHooks::get(QStringLiteral("InBC929_06"))(DossierCommands::currentDossier(3), {}));
        } else {
            QVERIFY(DossierHooks::get(QStringLiteral("InBC929_07"))(DossierCommands::currentDossier(3), {}));
        }
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        const QString dump = ShownWorkbook::dump(path);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
        const int first = raw ? 10 : 9;
        QCOMPARE(cell(path, QStringLiteral("A%1").arg(first)), QStringLiteral("1"));
        QCOMPARE(cell(path, QStringLiteral("B%1").arg(first)),
                 QStringLiteral("T\u00ean gi\u1eef nguy\u00ean"));
        QCOMPARE(cell(path, QStringLiteral("C%1").arg(first + 1)), QStringLiteral("007"));
        QCOMPARE(cell(path, QStringLiteral("B%1").arg(first + 1)), QStringLiteral("V\u1ea3i 007"));
        QCOMPARE(cell(path, QStringLiteral("C%1").arg(first + 2)), QStringLiteral("=B2"));
        QVERIFY(cell(path, QStringLiteral("A%1").arg(first + 3)).isEmpty());
        QCOMPARE(cell(path, QStringLiteral("C44")),
                 QStringLiteral(" B\u1eafc Ninh, ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void blockGrowsPastItsLeastRow_data()
    {
        QTest::addColumn<bool>("raw");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("lastRuled");
        QTest::addColumn<QString>("beyond");
        QTest::addColumn<int>("footer");
        QTest::newRow("one raw material")
            << true << 1 << QStringLiteral("F42") << QStringLiteral("F43") << 44;
        QTest::newRow("33 raw materials")
            << true << 33 << QStringLiteral("F43") << QStringLiteral("F44") << 45;
        QTest::newRow("34 products") << false << 34 << QStringLiteral("E43") << QStringLiteral("E44") << 45;
    }
    void blockGrowsPastItsLeastRow()
    {
        QFETCH(bool, raw);
        QFETCH(int, count);
        QFETCH(QString, lastRuled);
        QFETCH(QString, beyond);
        QFETCH(int, footer);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Bc929Fixture fx(db);
        QVERIFY(fx.items(raw, count));
        ScriptedDialogs dialogs;
        const DossierKey current = DossierCommands::currentDossier(0);
        QVERIFY(raw ? ThanhLyBC929::InBC929_06(current) : ThanhLyBC929::InBC929_07(current));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        QCOMPARE(sheet.Range(QStringLiteral("A%1").arg((raw ? 9 : 8) + count)).Text(),
                 QString::number(count));
        QCOMPARE(sheet.Range(lastRuled).Borders(xl::EdgeBottom).LineStyle(), xl::Continuous);
        QCOMPARE(sheet.Range(beyond).Borders(xl::EdgeBottom).LineStyle(), xl::LineStyleNone);
        QVERIFY(sheet.Range(QStringLiteral("A%1").arg(footer - 1)).Text().isEmpty());
        QVERIFY(sheet.Range(QStringLiteral("A%1").arg(footer))
                    .Text()
                    .startsWith(QStringLiteral(" B\u1eafc Ninh")));
        QVERIFY(sheet.Range(QStringLiteral("C%1").arg(footer)).MergeCells());
        QCOMPARE(sheet.Range(QStringLiteral("C%1").arg(footer)).MergeArea().Address(false, false),
                 QStringLiteral("C%1:%2%3")
                     .arg(footer)
                     .arg(raw ? QLatin1Char('F') : QLatin1Char('E'))
                     .arg(footer));
        QCOMPARE(sheet.Range(QStringLiteral("C%1").arg(footer + 2)).Text(),
                 QStringLiteral("   (K\u00fd, \u0111\u00f3ng d\u1ea5u, ghi r\u00f5 h\u1ecd, t\u00ean)"));
    }

    void nothingApprovedSaysSo_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QString>("message");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s raw materials", k.constData())
                << kind << true << QStringLiteral("Kh«ng cã npl nµo");
            QTest::addRow("%s products", k.constData()) << kind << false << QStringLiteral("Kh«ng cã SP nµo");
        }
    }
    void nothingApprovedSaysSo()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, raw);
        QFETCH(QString, message);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Bc929Fixture fx(db);
        QVERIFY(fx.item(raw, QStringLiteral("A1"), 1));
        QVERIFY(fx.item(raw, QStringLiteral("B2"), 2, {}, QStringLiteral("KG"), QStringLiteral("DN2")));
        ScriptedDialogs dialogs;
        dialogs.expectMessage(message, MsgResult::Ok);
        if (raw) {
            GoodsHooks::of(true).printApproved();
        } else {
            GoodsHooks::of(false).printApproved();
        }
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // The names were still filled, for this enterprise only.
        const QString table = raw ? QStringLiteral("SNPL") : QStringLiteral("SSP");
        const QString name = raw ? QStringLiteral("TEN_NPL1") : QStringLiteral("TEN_SP1");
        QCOMPARE(fx.rows(table, QStringLiteral("MA_DV, ") + name),
                 QStringLiteral("DN1|V\u1ea3i A1\nDN2|NULL"));
    }

    void missingTemplateShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Bc929Fixture fx(db);
        QVERIFY(fx.items(false, 2));
        QVERIFY(
            QFile::remove(AppPaths::folder(AppPaths::Folder::Template) + QStringLiteral("/BCQD79_08.xlsx")));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QVERIFY(!DossierHooks::get(QStringLiteral("InBC929_07"))(DossierCommands::currentDossier(3), {}));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Module:ThanhLyBC929\\Sub:InBC929_07_SQL()\\")),
                 qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void writerTakesTheCallersQuery_data() { TestDatabase::addKindRows(); }
    void writerTakesTheCallersQuery()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Bc929Fixture fx(db);
        // Not approved rows are written when the caller's query takes them, in its order; an
        // empty Unicode name is made anew and a missing HS code leaves its cell empty.
        QVERIFY(fx.item(true, QStringLiteral("A1"), 0, QString()));
        QVERIFY(fx.item(true, QStringLiteral("B2"), 1));
        QVERIFY(fx.exec(QStringLiteral("UPDATE SNPL SET Ma_HS = NULL WHERE MA_NPL = 'B2'")));
        ScriptedDialogs dialogs;
        QVERIFY(ThanhLyBC929::InBC929_06_SQL(
            QStringLiteral("SELECT A.*, B.TEN_DVT FROM SNPL A INNER JOIN SDVT B ON A.MA_DVT = B.MA_DVT "
                           "WHERE A.MA_DV = ? AND A.TrangThai < ? ORDER BY A.NPLID DESC"),
            {QStringLiteral("DN1"), 2}));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        const QString path = dialogs.openedDocuments().constFirst();
        QCOMPARE(cell(path, QStringLiteral("C10")), QStringLiteral("B2"));
        QVERIFY(cell(path, QStringLiteral("D10")).isEmpty());
        QCOMPARE(cell(path, QStringLiteral("E10")), QStringLiteral("Kil\u00f4gam"));
        QCOMPARE(cell(path, QStringLiteral("B11")), QStringLiteral("V\u1ea3i A1"));
        QCOMPARE(cell(path, QStringLiteral("D11")), QStringLiteral("5208"));
    }
};

PARV_TEST(ThanhLyBC929Test)
#include "tst_thanhlybc929.moc"
