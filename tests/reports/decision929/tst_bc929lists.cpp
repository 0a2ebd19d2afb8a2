#include "../settlement/tst_settlementfixture.h"
#include "GoldenFile.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestRegistry.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/decision929/ScheduleForms.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QTest>

using namespace ReportSheet;

namespace {

constexpr int kBatch = 7;

// A batch's schedules: imports 101 (its type without a short name), 102 and 103 registered in
// the order 103, 101, 102; an amended copy (version mark "SD") and another batch's declaration
// stay out. Exports 201 (no actual date of its own), 202 and 203.
class ListsBox : public SettlementSandbox
{
public:
    explicit ListsBox(TestDatabase &db)
        : SettlementSandbox(db)
    {
        copyTemplates();
        setSignatureClock([] { return QDate(2024, 3, 5); });
        Global::state().DiaChiDNGCCurr = QStringLiteral("Sè 1 Lª Lîi");
        displayedOffice(QString::fromLatin1(kOffice), QStringLiteral("Chi côc H¶i quan KCN"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('34', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT, Ten_LH) VALUES ('NZZ01', NULL, 'Kh\u00b8c')"));
    }
    ~ListsBox() { setSignatureClock({}); }

    qint32 schedules()
    {
        const qint32 key = batch(kBatch, 1);
        bk01(key, declaration({.import = true,
                               .number = 101,
                               .type = QStringLiteral("NZZ01"),
                               .registered = QDate(2024, 3, 5)}));
        bk01(key, declaration({.import = true, .number = 102, .registered = QDate(2024, 3, 9)}));
        bk01(key, declaration({.import = true, .number = 103, .registered = QDate(2024, 2, 1)}));
        const qint32 amended = declaration({.import = true, .number = 104});
        exec(QStringLiteral("UPDATE DTOKHAIMD SET PhienBan_TK = 'SD' WHERE _DToKhaiMDID = ?"), {amended});
        bk01(key, amended);
        bk01(batch(kBatch + 1, 1), declaration({.import = true, .number = 105}));
        const qint32 e201 = exportDeclaration(201, QDate(2024, 6, 9));
        exec(QStringLiteral("UPDATE DTOKHAIMD SET NGAY_THUC_XN = NULL WHERE _DToKhaiMDID = ?"), {e201});
        exec(QStringLiteral("UPDATE DTOKHAIMD SET SO_HDTM = 'HD-01', NGAY_HDTM = ?, TONGTGKB = 1234.565 "
                            "WHERE _DToKhaiMDID = ?"),
             {QDate(2024, 5, 20), e201});
        for (const qint32 d :
             {e201, exportDeclaration(202, QDate(2024, 6, 2)), exportDeclaration(203, QDate(2024, 6, 1))}) {
            bk02(key, d);
        }
        return key;
    }
};

SourceRows lines(int n)
{
    SourceRows rows;
    for (int i = 1; i <= n; ++i) {
        rows.append({{QStringLiteral("SOTK"), 100 + i},
                     {QStringLiteral("SOTKX"), 100 + i},
                     {QStringLiteral("Ten_VT"), QStringLiteral("NSX")},
                     {QStringLiteral("NGAY_DK"), QDate(2024, 1, 1).addDays(i)},
                     {QStringLiteral("Ngay_THX"), QDate(2024, 2, 1).addDays(i)},
                     {QStringLiteral("TongTGNT"), 10.005 * i}});
    }
    return rows;
}

QString dumpOf(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
}

} // namespace

/// Forms 01, 02 and 09 of decision 929: the batch's schedule lines and payment documents.
class Bc929ListsTest : public QObject
{
    Q_OBJECT

private slots:
    void listsEndAtTheirLeastRow_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("end");
        QTest::newRow("01, 3 declarations") << 1 << 3 << 13;
        QTest::newRow("01, 38 declarations") << 1 << 38 << 48;
        QTest::newRow("02, 3 declarations") << 2 << 3 << 12;
        QTest::newRow("09, 3 documents") << 9 << 3 << 27;
        QTest::newRow("09, 17 documents") << 9 << 17 << 27;
        QTest::newRow("09, 20 documents") << 9 << 20 << 30;
    }
    void listsEndAtTheirLeastRow()
    {
        QFETCH(int, form);
        QFETCH(int, rows);
        QFETCH(int, end);
        const Plan plan = form == 1   ? ThanhLyBC929::plan01(lines(rows))
                          : form == 2 ? ThanhLyBC929::plan02(lines(rows))
                                      : ThanhLyBC929::plan09(lines(rows));
        // The frame rules the block to the larger of the cursor and the least row (47 for 01, 02).
        QCOMPARE(std::max(plan.row(), form == 9 ? 27 : 47), form == 9 ? end : std::max(end, 47));
        QCOMPARE(plan.row(), end);
        const int first = form == 2 ? 9 : 10;
        QCOMPARE(plan.at(first + rows - 1, "A")->value.toInt(), rows);
        if (form == 9) {
            const Cell *total = plan.at(end, "H");
            QVERIFY(total && total->formula && total->bold);
            QCOMPARE(total->value.toString(), QStringLiteral("=SUM(H10:H%1)").arg(end - 1));
            // 10.005 rounds half away from zero.
            QCOMPARE(plan.at(10, "H")->value.toDouble(), 10.01);
        }
    }

    void typesWithoutShortNameAndMissingDates()
    {
        const SourceRows rows{{{QStringLiteral("SOTKX"), 5},
                               {QStringLiteral("NGAY_THX"), QDate(2024, 6, 9)},
                               {QStringLiteral("MA_HQX"), QStringLiteral(" C34C ")}}};
        const Plan plan = ThanhLyBC929::plan02(rows);
        QCOMPARE(plan.at(9, "B")->value.toString(), QStringLiteral("5/"));
        QCOMPARE(plan.at(9, "D")->value.toDate(), QDate(2024, 6, 9));
        QCOMPARE(plan.at(9, "E")->value.toString(), QStringLiteral("C34C"));
    }

    void formsOfABatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("form");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s form 01", k.constData()) << kind << 1;
            QTest::addRow("%s form 02", k.constData()) << kind << 2;
            QTest::addRow("%s form 09", k.constData()) << kind << 9;
        }
    }
    void formsOfABatch()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, form);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ListsBox box(db);
        box.schedules();
        ScriptedDialogs dialogs;
        const QString hook = QStringLiteral("InBC929_%1").arg(form, 2, 10, QLatin1Char('0'));
        QVERIFY(DossierHooks::get(hook)(DossierCommands::currentDossier(kBatch), {}));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = dumpOf(dialogs);
        QCOMPARE(dump, GoldenFile::expected(
                           QStringLiteral("reports/bc929-%1.txt").arg(form, 2, 10, QLatin1Char('0')), dump));
    }

    void emptyBatchesSayNothing_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("01") << 1;
        QTest::newRow("02") << 2;
        QTest::newRow("09") << 9;
    }
    void emptyBatchesSayNothing()
    {
        QFETCH(int, form);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ListsBox box(db);
        box.batch(kBatch, 1);
        ScriptedDialogs dialogs;
        const QString hook = QStringLiteral("InBC929_%1").arg(form, 2, 10, QLatin1Char('0'));
        QVERIFY(!DossierHooks::get(hook)(DossierCommands::currentDossier(kBatch), {}));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(Bc929ListsTest)
#include "tst_bc929lists.moc"
