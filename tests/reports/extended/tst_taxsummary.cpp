#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestRegistry.h"
#include "platform/data/Connection.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/extended/MrExtended.h"
#include "reports/extended/TaxSummary.h"
#include "reports/extended/clsThanhLyBCMoRongForm.h"
#include "tst_extendedfixture.h"
#include "tst_secondenginefixture.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <optional>

using SettlementReport::Outcome;

namespace {

const char *const kTaxes[] = {"XNK", "TTDB", "VAT", "CLGIA"};

// Batch 3 of DN1 at HQ1 (the office "Chi cục Hải quan Quản lý đầu tư", the department "Tỉnh
// Bắc Ninh"); gives its row key. HQ2 is another office of the exports.
qint32 batch(EBcFixture &fx)
{
    fx.exec(QStringLiteral("DELETE FROM SHAIQUAN WHERE Ma_HQ IN ('HQ1', 'HQ2')"));
    fx.exec(QStringLiteral("INSERT INTO SHAIQUAN (Ma_HQ, Ten_HQ) VALUES ('HQ1', ?), ('HQ2', ?)"),
            {QStringLiteral("Chi c\u00f4c H\u00b6i quan Qu\u00b6n l\u00fd \u00ae\u00c7u t\u00ad"),
             QStringLiteral("Chi c\u00f4c H\u00b6i quan C\u00b6ng")});
    fx.insert(QStringLiteral("DLANTHANHLY"), {{QStringLiteral("LAN_TL"), 3},
                                              {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                              {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")}});
    return fx
        .scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = 'DN1' AND LAN_TL = 3"))
        .toInt();
}

// A tax summary row of import declaration `sotk`/NT79/2010 of batch 3: before the batch the
// k-th tax `base` + k, refunded `refunded` * k and not collected `notCollected` * k; left the
// rest.
void summary(EBcFixture &fx, int sotk, double base, double refunded, double notCollected,
             const QString &enterprise = QStringLiteral("DN1"))
{
    QHash<QString, QVariant> row{{QStringLiteral("MA_DV"), enterprise},
                                 {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                 {QStringLiteral("LAN_TL"), 3},
                                 {QStringLiteral("SOTK"), sotk},
                                 {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                 {QStringLiteral("NAMDK"), 2010},
                                 {QStringLiteral("NGAY_DK"), QDate(2010, 1, 1).addDays(sotk % 300)}};
    double part = 0;
    for (const char *tax : kTaxes) {
        const QString t = QLatin1String(tax);
        ++part;
        const double before = base == 0 ? 0 : base + part;
        row.insert(QStringLiteral("THUE_%1_TON_DAU").arg(t), before);
        row.insert(QStringLiteral("THUE_%1_HOAN").arg(t), refunded * part);
        row.insert(QStringLiteral("THUE_%1_KHONGTHU").arg(t), notCollected * part);
        row.insert(QStringLiteral("TON_%1").arg(t), before - (refunded + notCollected) * part);
    }
    fx.insert(QStringLiteral("DTLNPLTH_TH"), row);
}

// The tax summary of `count` declarations 101...: the first paid through BK09, the second all
// zero, the third not collected, the others refunded.
void summaryLines(EBcFixture &fx, int count)
{
    const qint32 key = batch(fx);
    for (int i = 1; i <= count; ++i) {
        summary(fx, 100 + i, i == 2 ? 0 : 1000 * i, i == 2 || i == 3 ? 0 : 10 * i, i == 3 ? 3 : 0);
    }
    fx.insert(QStringLiteral("DCHITIETNT"), {{QStringLiteral("_DLanThanhLyID"), key},
                                             {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                             {QStringLiteral("LAN_TL"), 3},
                                             {QStringLiteral("SOTK"), 101},
                                             {QStringLiteral("MA_LH"), QStringLiteral("NT79")},
                                             {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                             {QStringLiteral("NAMDK"), 2010},
                                             {QStringLiteral("NOP_NK"), 7},
                                             {QStringLiteral("NOP_TTDB"), 6},
                                             {QStringLiteral("NOP_VAT"), 5},
                                             {QStringLiteral("NOP_CLGIA"), 4}});
    // Another enterprise's row of the same batch number stays out.
    summary(fx, 999, 5000, 50, 0, QStringLiteral("DN2"));
}

// Export declaration `sotkx`/XT79/2010 at `office` in BK02 of the batch, exported on 3 March;
// registered in DTOKHAIMD unless `registered` is false.
void exportLine(EBcFixture &fx, qint32 key, int sotkx, const QString &office, bool registered = true)
{
    fx.insert(QStringLiteral("DDSTKXFIFO"), {{QStringLiteral("_DLanThanhLyID"), key},
                                             {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
                                             {QStringLiteral("SOTKX"), sotkx},
                                             {QStringLiteral("MA_LHX"), QStringLiteral("XT79")},
                                             {QStringLiteral("NAMDKX"), 2010},
                                             {QStringLiteral("MA_HQX"), office},
                                             {QStringLiteral("NGAY_THX"), QDate(2010, 3, 3)}});
    if (registered) {
        fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("SOTK"), sotkx},
                                                {QStringLiteral("MA_LH"), QStringLiteral("XT79")},
                                                {QStringLiteral("NAMDK"), 2010},
                                                {QStringLiteral("MA_HQ"), office},
                                                {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                                {QStringLiteral("_XorN"), QStringLiteral("X")},
                                                {QStringLiteral("NGAY_DK"), QDate(2010, 3, 1)}});
    }
}

// Three declarations with tax not collected (the first 100, 20, 10 and 5 before the batch)
// and one without, which BC18 leaves out; `exports` export declarations listed.
void notCollectedLines(EBcFixture &fx, int lines, bool exports)
{
    const qint32 key = batch(fx);
    summary(fx, 201, 0, 0, 2);
    fx.exec(QStringLiteral("UPDATE DTLNPLTH_TH SET THUE_XNK_TON_DAU = 100, THUE_TTDB_TON_DAU = 20, "
                           "THUE_VAT_TON_DAU = 10, THUE_CLGIA_TON_DAU = 5, TON_XNK = 98, TON_TTDB = 16, "
                           "TON_VAT = 4, TON_CLGIA = -3 WHERE SOTK = 201"));
    for (int i = 2; i <= lines; ++i) {
        summary(fx, 200 + i, 100 * i, 0, i);
    }
    summary(fx, 290, 500, 5, 0);
    if (!exports) {
        return;
    }
    exportLine(fx, key, 301, QStringLiteral("HQ1"));
    exportLine(fx, key, 302, QStringLiteral("HQ2"));
    // Out of the list: a declaration never registered, one of an office the catalogue lacks,
    // and one of another batch.
    exportLine(fx, key, 303, QStringLiteral("HQ1"), false);
    exportLine(fx, key, 304, QStringLiteral("HQ9"));
    exportLine(fx, key + 1000, 305, QStringLiteral("HQ1"));
    // An earlier version of 302 kept beside the current one gives no second line.
    fx.insert(QStringLiteral("DTOKHAIMD"), {{QStringLiteral("SOTK"), 302},
                                            {QStringLiteral("MA_LH"), QStringLiteral("XT79")},
                                            {QStringLiteral("NAMDK"), 2010},
                                            {QStringLiteral("MA_HQ"), QStringLiteral("HQ2")},
                                            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
                                            {QStringLiteral("_XorN"), QStringLiteral("X")},
                                            {QStringLiteral("PhienBan_TK"), QStringLiteral("1")},
                                            {QStringLiteral("NGAY_DK"), QDate(2010, 2, 1)}});
}

QString shownDump(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().first());
}

ReportSheet::SourceRow taxRow(double each)
{
    ReportSheet::SourceRow row;
    for (const char *tax : kTaxes) {
        const QString t = QLatin1String(tax);
        row.set(QStringLiteral("TON_DAU_%1").arg(t), each);
        row.set(QStringLiteral("TON_%1").arg(t), each);
        row.set(QStringLiteral("THUE_%1_KHONGTHU").arg(t), each);
    }
    return row;
}

// The row of the total line a dump shows for `column` summed from `first`; 0 when none.
int totalRow(const QString &dump, const char *column, int first)
{
    const QRegularExpressionMatch m
        = QRegularExpression(
              QStringLiteral("\\n  %1(\\d+) =SUM\\(%1%2:").arg(QLatin1String(column)).arg(first))
              .match(dump);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

// The first engine's settlement tax summary and the detail of import tax not collected.
class ExtTaxTest : public QObject
{
    Q_OBJECT

private slots:
    void summaryWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: 33 lines, total on 42", qPrintable(name))
                << kind << 33 << QStringLiteral("reports/exttax-bc17-33.txt");
            QTest::addRow("%s: 34 lines, total below them", qPrintable(name))
                << kind << 34 << QStringLiteral("reports/exttax-bc17-34.txt");
        }
    }
    // The summary as the clerk gets it: the enterprise in capitals, the lines with BK09's
    // payments and an all-zero line, the sums over the template's frame, the footer below.
    void summaryWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, count);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        summaryLines(fx, count);
        ScriptedDialogs dialogs;
        clsThanhLyBCMoRongForm form(nullptr);
        form.Key_LAN_TL = 3;
        QCOMPARE(form.InBC17(), Outcome::Written);
        EXT_VERIFY_WRITTEN(dialogs, shownDump(dialogs), golden);
    }

    void summaryPlan_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("total");
        QTest::newRow("one line") << 1 << 42;
        QTest::newRow("33 lines") << 33 << 42;
        QTest::newRow("34 lines") << 34 << 43;
    }
    // Where the total and the footer go, the sums covering the unwritten rows, E left alone.
    void summaryPlan()
    {
        QFETCH(int, lines);
        QFETCH(int, total);
        ReportSheet::SourceRows rows;
        for (int i = 0; i < lines; ++i) {
            rows << ReportSheet::SourceRow{{QStringLiteral("TKN_LH"), QStringLiteral(" 1/NSXXK ")},
                                           {QStringLiteral("TON_DAU_XNK"), 0}};
        }
        const ReportSheet::Plan plan
            = ExtendedTax::planSummary(rows, QStringLiteral("C\u00abng ty"), QStringLiteral("DN1"));
        QCOMPARE(plan.row(), total);
        QCOMPARE(plan.at(total, "D")->value.toString(), QStringLiteral("=SUM(D9:D%1)").arg(total - 1));
        QCOMPARE(plan.at(total, "X")->value.toString(), QStringLiteral("=SUM(X9:X%1)").arg(total - 1));
        QVERIFY(plan.at(total, "D")->bold);
        QCOMPARE(plan.at(8 + lines, "A")->value.toInt(), lines);
        QCOMPARE(plan.at(8 + lines, "D")->value.toDouble(), 0.0);
        QVERIFY(!plan.at(total, "A") && !plan.at(total, "C"));
        QVERIFY(plan.at(total + 1, "B") && plan.at(total + 3, "C") && plan.at(total + 3, "S"));
        for (int row = 1; row <= total + 3; ++row) {
            QVERIFY2(!plan.at(row, "E"), qPrintable(QString::number(row)));
        }
        // "CÔNG TY", the capital O with circumflex too.
        QCOMPARE(plan.at(2, "B")->value.toString(),
                 QStringLiteral("C") + QChar(0x00d4) + QStringLiteral("NG TY"));
    }

    void placeLine_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("line");
        QTest::newRow("word and space removed, space kept")
            << QStringLiteral("T\u00d8nh B\u00bec Ninh") << QDate(2024, 3, 5)
            << QStringLiteral(" B\u00bec Ninh, ng\u00b5y 5 th\u00b8ng 3 n\u00a8m 2024");
        QTest::newRow("no word to remove")
            << QStringLiteral("H\u00b5 N\u00e9i") << QDate(2024, 11, 25)
            << QStringLiteral("H\u00b5 N\u00e9i, ng\u00b5y 25 th\u00b8ng 11 n\u00a8m 2024");
        QTest::newRow("other case kept")
            << QStringLiteral("t\u00d8nh L\u00b9ng S\u00acn") << QDate(2009, 1, 9)
            << QStringLiteral("t\u00d8nh L\u00b9ng S\u00acn, ng\u00b5y 9 th\u00b8ng 1 n\u00a8m 2009");
    }
    void placeLine()
    {
        QFETCH(QString, department);
        QFETCH(QDate, day);
        QFETCH(QString, line);
        QCOMPARE(ThanhLyE_BC_MR::dateLine({department.remove(QStringLiteral("T\u00d8nh")), day}), line);
    }

    void notCollectedWritten_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("exports");
        QTest::addColumn<QString>("golden");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::addRow("%s: one line, no export", qPrintable(name))
                << kind << 1 << false << QStringLiteral("reports/exttax-bc18-1.txt");
            QTest::addRow("%s: three lines, two exports", qPrintable(name))
                << kind << 3 << true << QStringLiteral("reports/exttax-bc18-3.txt");
        }
    }
    // Both sections as the clerk gets them: the office in capitals, the four taxes summed per
    // stage (100, 20, 10 and 5 give 135), the exports that meet their declaration, type and
    // office, numbered from 1, each ruled block on its own.
    void notCollectedWritten()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, lines);
        QFETCH(bool, exports);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        notCollectedLines(fx, lines, exports);
        ScriptedDialogs dialogs;
        clsThanhLyBCMoRongForm form(nullptr);
        form.Key_LAN_TL = 3;
        form.Key_LanThanhLyID = fx.scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY "
                                                         "WHERE MA_DV = 'DN1' AND LAN_TL = 3"))
                                    .toInt();
        QCOMPARE(form.InBC18(), Outcome::Written);
        EXT_VERIFY_WRITTEN(dialogs, shownDump(dialogs), golden);
    }

    void notCollectedPlan_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("exports");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("heading");
        QTest::addColumn<int>("note");
        QTest::newRow("one line, no export") << 1 << 0 << 11 << 14 << 15;
        QTest::newRow("three lines, two exports") << 3 << 2 << 13 << 16 << 19;
    }
    // Where the sections meet; a missing amount leaves its sum empty rather than short.
    void notCollectedPlan()
    {
        QFETCH(int, lines);
        QFETCH(int, exports);
        QFETCH(int, total);
        QFETCH(int, heading);
        QFETCH(int, note);
        ReportSheet::SourceRows rows(lines, taxRow(1.5));
        rows.first().set(QStringLiteral("TON_VAT"), QVariant());
        ReportSheet::SourceRows exported(
            exports, ReportSheet::SourceRow{{QStringLiteral("SOTKX"), 12},
                                            {QStringLiteral("Ten_VT"), QStringLiteral(" XSXXK ")},
                                            {QStringLiteral("NGAY_THX"), QDate(2010, 3, 5)}});
        const ExtendedTax::NotCollected out = ExtendedTax::planNotCollected(
            rows, exported, QStringLiteral("C\u00f4c"), QStringLiteral("Chi c\u00f4c"));
        const ReportSheet::Plan &plan = out.plan;
        QCOMPARE(out.totalRow, total);
        QCOMPARE(out.headingRow, heading);
        QCOMPARE(out.lastRow, heading + exports);
        QCOMPARE(plan.row(), total);
        QCOMPARE(plan.at(total, "F")->value.toString(), QStringLiteral("=SUM(F10:F%1)").arg(total - 1));
        QCOMPARE(plan.at(10, "D")->value.toDouble(), 6.0);
        QVERIFY(plan.at(10, "E")->value.isNull());
        QCOMPARE(plan.at(total + 2, "A")->value.toString(),
                 QStringLiteral("II. T\u00ea khai xu\u00cat kh\u00c8u"));
        QVERIFY(plan.at(note, "B")->italic);
        QVERIFY(plan.at(note + 1, "B")->bold && plan.at(note + 1, "E")->bold);
        QCOMPARE(plan.at(2, "A")->value.toString(), QStringLiteral("CHI C\u1ee4C"));
        if (exports > 0) {
            QCOMPARE(plan.at(heading + 1, "B")->value.toString(), QStringLiteral("12\\XSXXK"));
            QCOMPARE(plan.at(heading + exports, "A")->value.toInt(), exports);
            const ReportSheet::Cell *day = plan.at(heading + 1, "D");
            QCOMPARE(day->value, QVariant(QStringLiteral("05/03/2010")));
            QCOMPARE(day->horizontal, ReportSheet::Align::Centre);
        }
    }

    void smallYear_data() { TestDatabase::addKindRows(); }
    // On the small year's first-engine run both members write a line per declaration of the
    // batch's tax summary (BC18 those with tax not collected), or say there is none.
    void smallYear()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        const int batch = RunDossier::batch(box.connection());
        QVERIFY(batch > 0);
        const QVariantList key{Global::state().Key_MADNCurr, Global::state().MaHQ, batch};
        const int declarations = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLTH_TH WHERE MA_DV = ? "
                                                           "AND MA_HQ = ? AND LAN_TL = ?"),
                                            key)
                                     .toInt();
        const int notCollected
            = box.scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM DTLNPLTH_TH WHERE MA_DV = ? AND MA_HQ = ? AND "
                             "LAN_TL = ? AND COALESCE(THUE_XNK_KHONGTHU, 0) + COALESCE(THUE_TTDB_KHONGTHU, "
                             "0) + COALESCE(THUE_VAT_KHONGTHU, 0) + COALESCE(THUE_CLGIA_KHONGTHU, 0) > 0"),
                         key)
                  .toInt();
        QVERIFY(declarations > 0);
        if (notCollected == 0) {
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai kh\u00abng thu n\u00b5o"),
                                  MsgResult::Ok);
        }
        clsThanhLyBCMoRongForm form(nullptr);
        form.Key_LAN_TL = batch;
        form.Key_LanThanhLyID
            = box.scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY WHERE MA_DV = ? "
                                        "AND MA_HQ = ? AND LAN_TL = ?"),
                         key)
                  .toInt();
        QCOMPARE(form.InBC17(), Outcome::Written);
        QCOMPARE(form.InBC18(), notCollected > 0 ? Outcome::Written : Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.openedDocuments().size(), notCollected > 0 ? 2 : 1);
        const QString summaryDump = ShownWorkbook::dump(dialogs.openedDocuments().first());
        QCOMPARE(totalRow(summaryDump, "D", 9), ExtendedTax::summaryTotalRow(declarations));
        QVERIFY(summaryDump.contains(
            QStringLiteral("\n  A%1 number %2 ").arg(8 + declarations).arg(declarations)));
        if (notCollected > 0) {
            QCOMPARE(totalRow(ShownWorkbook::dump(dialogs.openedDocuments().at(1)), "D", 10),
                     10 + notCollected);
        }

        // Each declaration's line against the allocation, in BC17's order: the import duty
        // refunded and not collected is that of its allocation rows (the re-exports' copies among
        // them, counted once), and with nothing destroyed or paid for, refunded, not collected
        // and left make up what was due before the batch.
        const QString perDeclaration = QStringLiteral(
            "(SELECT SOTKN, MA_LHN, NAMDKN, SUM(%1) AS Q FROM %2 WHERE MA_DV = ? AND MA_HQ = ? AND "
            "LAN_TL = ?%3 GROUP BY SOTKN, MA_LHN, NAMDKN) %4 ON %4.SOTKN = T.SOTK AND %4.MA_LHN = T.MA_LH "
            "AND %4.NAMDKN = T.NAMDK");
        std::optional<QSqlQuery> ties = box.connection().select(
            QStringLiteral("SELECT T.SOTK, COALESCE(A.Q, 0), X.Q, D.Q, N.Q FROM DTLNPLTH_TH T LEFT JOIN ")
                + perDeclaration.arg(QStringLiteral("THUE_XNK"), QStringLiteral("DTLNPLSD"),
                                     QStringLiteral(" AND SOTKX IS NOT NULL"), QStringLiteral("A"))
                + QStringLiteral(" LEFT JOIN ")
                + perDeclaration.arg(QStringLiteral("LUONG_SD"), QStringLiteral("DTLNPLTX"), QString(),
                                     QStringLiteral("X"))
                + QStringLiteral(" LEFT JOIN ")
                + perDeclaration.arg(QStringLiteral("LUONG_SD"), QStringLiteral("DTLNPLXH"), QString(),
                                     QStringLiteral("D"))
                + QStringLiteral(" LEFT JOIN ")
                + perDeclaration.arg(QStringLiteral("LUONG_SD"), QStringLiteral("DTLNPLNT"), QString(),
                                     QStringLiteral("N"))
                + QStringLiteral(" WHERE T.MA_DV = ? AND T.MA_HQ = ? AND T.LAN_TL = ? "
                                 "ORDER BY T.NAMDK, T.SOTK, T.MA_LH, T.MA_HQ"),
            key + key + key + key + key);
        QVERIFY(ties);
        WorkbookApplication app;
        WorkbookSheet &sheet = app.Workbooks().Open(dialogs.openedDocuments().first(), 0, true).Worksheets(1);
        const auto near
            = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); };
        int row = 9;
        int reexported = 0;
        int balanced = 0;
        for (; ties->next(); ++row) {
            const auto cell = [&](int column) { return sheet.Cells(row, column).Value().toDouble(); };
            const double start = cell(4);
            const double refunded = cell(13);
            const double notCollected = cell(17);
            const double left = cell(21);
            const QString line = QStringLiteral("row %1, declaration %2: before %3, refunded %4, not "
                                                "collected %5, left %6")
                                     .arg(row)
                                     .arg(ties->value(0).toInt())
                                     .arg(start, 0, 'f', 2)
                                     .arg(refunded, 0, 'f', 2)
                                     .arg(notCollected, 0, 'f', 2)
                                     .arg(left, 0, 'f', 2);
            QVERIFY2(near(refunded + notCollected, ties->value(1).toDouble()),
                     qPrintable(
                         line + QStringLiteral(", allocated %1").arg(ties->value(1).toDouble(), 0, 'f', 2)));
            if (ties->isNull(3) && ties->isNull(4)) {
                QVERIFY2(near(refunded + notCollected + left, start), qPrintable(line));
                ++balanced;
                reexported += ties->isNull(2) ? 0 : 1;
            }
        }
        QCOMPARE(row, 9 + declarations);
        QVERIFY(balanced > 0);
        QVERIFY(reexported > 0);
    }

    void refused_data()
    {
        QTest::addColumn<bool>("summaryReport");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("outcome");
        QTest::newRow("summary: no declaration") << true << false << int(Outcome::Empty);
        QTest::newRow("detail: none not collected, exports listed") << false << false << int(Outcome::Empty);
        QTest::newRow("detail: the export list fails") << false << true << int(Outcome::Failed);
    }
    // Nothing to list: the notice and no workbook, whatever BK02 holds. The export list failing:
    // the error window and the half-written workbook closed, never shown.
    void refused()
    {
        QFETCH(bool, summaryReport);
        QFETCH(bool, broken);
        QFETCH(int, outcome);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        EBcFixture fx(db);
        const qint32 key = batch(fx);
        exportLine(fx, key, 301, QStringLiteral("HQ1"));
        // Refunded only: a summary line but nothing not collected.
        summary(fx, 101, 1000, 10, 0, summaryReport ? QStringLiteral("DN2") : QStringLiteral("DN1"));
        ScriptedDialogs dialogs;
        if (broken) {
            summary(fx, 102, 1000, 0, 10);
            QVERIFY(fx.exec(QStringLiteral("DROP TABLE DDSTKXFIFO")));
            expectErrorWindow(dialogs);
        } else {
            dialogs.expectMessage(
                summaryReport ? QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o")
                              : QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai kh\u00abng thu n\u00b5o"),
                MsgResult::Ok);
        }
        clsThanhLyBCMoRongForm form(nullptr);
        form.Key_LAN_TL = 3;
        form.Key_LanThanhLyID = key;
        QCOMPARE(int(summaryReport ? form.InBC17() : form.InBC18()), outcome);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(ExtTaxTest)
#include "tst_taxsummary.moc"
