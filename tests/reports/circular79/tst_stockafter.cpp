#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/NameLookups.h"
#include "common/core/GlobalState.h"
#include "platform/settings/AppPaths.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/circular79/StockAfterSettlement.h"
#include "reports/circular79/Tt79Lookups.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTest>

using namespace ReportSheet;
using namespace ThanhLyBCTT79;
using ReportRange::Choice;
using SettlementReport::Outcome;

namespace {

// A stock row of declaration `sotk` for raw material `code`, one unit left.
SourceRow stock(const QString &code, int sotk, double ton = 1, const QString &type = QStringLiteral("NT59"))
{
    return {{QStringLiteral("MA_NPL"), code},
            {QStringLiteral("SOTK"), sotk},
            {QStringLiteral("MA_LH"), type},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
            {QStringLiteral("NAMDK"), 2024},
            {QStringLiteral("MA_PHU"), QStringLiteral("P1")},
            {QStringLiteral("TON"), ton},
            {QStringLiteral("Ten_NPL"), QString(QStringLiteral("V\u00b6i ") + code)},
            {QStringLiteral("Ten_DVT"), QStringLiteral("Kil\u00abgam")}};
}

// Rows from specs "code:duty": the duty is the price for tax at a rate of 100 on one unit; "-"
// for no price line, "n" for a price line without a rate.
struct FakeStock
{
    SourceRows rows;
    QHash<int, std::optional<PriceLine>> prices; // by SOTK

    explicit FakeStock(const QStringList &specs)
    {
        for (const QString &spec : specs) {
            const int sotk = int(rows.size()) + 10;
            const QString code = spec.section(QLatin1Char(':'), 0, 0);
            const QString duty = spec.section(QLatin1Char(':'), 1);
            rows << stock(code, sotk);
            if (duty == QLatin1String("-")) {
                prices.insert(sotk, std::nullopt);
            } else if (duty == QLatin1String("n")) {
                prices.insert(sotk, PriceLine{8, 9, QVariant()});
            } else {
                prices.insert(sotk, PriceLine{7, duty.toDouble(), 100});
            }
        }
    }

    StockLookups lookups() const
    {
        StockLookups l;
        l.priceLine = [this](const SourceRow &row) {
            return prices.value(row.value(QStringLiteral("SOTK")).toInt());
        };
        l.typeName = [](const QVariant &type) {
            return type.toString() == QLatin1String("NT59") ? QStringLiteral("NSXXK") : QString();
        };
        l.registered = [](const SourceRow &) { return QVariant(QDate(2024, 1, 2)); };
        return l;
    }

    SettlementReport::Source source() const
    {
        SettlementReport::Source s;
        s.batch = 3;
        s.main = rows;
        return s;
    }
};

QString text(const Cell *cell)
{
    if (!cell || cell->value.isNull()) {
        return {};
    }
    if (cell->value.typeId() == QMetaType::QDate) {
        return cell->value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (cell->value.typeId() == QMetaType::QString) {
        return cell->value.toString();
    }
    return QString::number(cell->value.toDouble(), 'g', 15);
}

// The written rows as "row serial duty".
QStringList writtenLines(const Plan &plan)
{
    QStringList lines;
    for (int row = 7; plan.at(row, "A"); ++row) {
        lines << QStringLiteral("%1 %2 %3").arg(row).arg(text(plan.at(row, "A")), text(plan.at(row, "I")));
    }
    return lines;
}

// The clerk's answer in the range dialog, and the totals it was shown.
class RangeAnswer
{
public:
    explicit RangeAnswer(const Choice &choice)
    {
        ReportRange::setAsker([this, choice](int total) {
            shown << total;
            return choice;
        });
    }
    ~RangeAnswer() { ReportRange::setAsker({}); }
    RangeAnswer(const RangeAnswer &) = delete;
    RangeAnswer &operator=(const RangeAnswer &) = delete;

    QList<int> shown;
};

// Enterprise "DN1" at office "HQ1": raw materials A1, B1, C1, X and Y, Z9 no longer in use,
// price lines of adjustment sets 0 and 1. Batch 3: four stock rows of declarations 10, 11 and 12,
// one without a price line, 11 of a type without a short name and of another enterprise's
// declaration only; batch 5: X, Y, X; batch 8: 24 rows; batch 9: only Z9 and no stock. Another
// enterprise's stock of batch 3 stays out.
class StockFixture : public Sandbox
{
public:
    explicit StockFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('KG', 'CAI')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('KG', ?), ('CAI', ?)"),
             {QStringLiteral("Kil\u00abgam"), QStringLiteral("C\u00b8i")});
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT59', 'XT59')"));
        exec(QStringLiteral("INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT59', 'NSXXK')"));
        for (const char *code : {"A1", "B1", "C1", "X", "Y"}) {
            material("DN1", code, 1);
        }
        material("DN1", "Z9", 0);
        material("DN2", "A1", 1);
        declaration("DN1", 10, "NT59", QDate(2024, 1, 15));
        declaration("DN2", 11, "XT59", QDate(2023, 6, 1));
        declaration("DN1", 12, "NT59", QDate(2024, 2, 1));
        // A1 on 10: 0.5 for tax at 10 % on 50 left is 2.5, written 2; B1 on 10: 3.5, written 4.
        line(10, "NT59", "P1", "A1", 0, 1.25, 0.5, 10);
        line(10, "NT59", "P1", "A1", 1, 9, 9, 90);
        line(10, "NT59", "P2", "B1", 0, 2, 0.7, 50);
        line(12, "NT59", "P1", "A1", 0, 3, QVariant(), 10);
        stockLine("DN1", 3, 12, "NT59", "P1", "A1", 4);
        stockLine("DN1", 3, 10, "NT59", "P1", "A1", 50);
        stockLine("DN1", 3, 10, "NT59", "P2", "B1", 10);
        stockLine("DN1", 3, 11, "XT59", "P1", "C1", 7.5);
        stockLine("DN1", 3, 11, "XT59", "P2", "C1", 0);
        stockLine("DN1", 3, 11, "XT59", "P3", "Z9", 2);
        stockLine("DN2", 3, 12, "NT59", "P1", "A1", 1000);
        // X on 10, Y on 11, X on 12, each with a duty of its own.
        line(11, "XT59", "P5", "Y", 0, 1, 1, 100);
        line(12, "NT59", "P5", "X", 0, 1, 3, 100);
        line(10, "NT59", "P5", "X", 0, 1, 2, 100);
        stockLine("DN1", 5, 10, "NT59", "P5", "X", 1);
        stockLine("DN1", 5, 11, "XT59", "P5", "Y", 1);
        stockLine("DN1", 5, 12, "NT59", "P5", "X", 1);
        for (int i = 0; i < 24; ++i) {
            stockLine("DN1", 8, 100 + i, "NT59", "P1", i % 2 ? "A1" : "B1", i + 1);
        }
        stockLine("DN1", 9, 11, "XT59", "P3", "Z9", 2);
        stockLine("DN1", 9, 10, "NT59", "P1", "A1", 0);
    }
    ~StockFixture() { ReportRange::setAsker({}); }

    void material(const char *enterprise, const char *code, int state)
    {
        exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT, TrangThai) "
                            "VALUES (?, 'HQ1', ?, ?, 'KG', ?)"),
             {QLatin1String(enterprise), QLatin1String(code),
              QString(QStringLiteral("V\u00b6i ") + QLatin1String(code)), state});
    }
    void declaration(const char *enterprise, int sotk, const char *type, const QVariant &registered)
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, _XorN) "
                            "VALUES (?, ?, ?, 'HQ1', 2024, ?, 'N')"),
             {QLatin1String(enterprise), sotk, QLatin1String(type), registered});
    }
    void line(int sotk, const char *type, const char *subCode, const char *code, int set, const QVariant &kb,
              const QVariant &tt, const QVariant &rate)
    {
        exec(QStringLiteral("INSERT INTO DHANGMDDC (SOTK, MA_LH, MA_HQ, NAMDK, LAN_DC, MA_PHU, MA_NPL_SP, "
                            "DGIA_KB, DGIA_TT, TS_XNK) VALUES (?, ?, 'HQ1', 2024, ?, ?, ?, ?, ?, ?)"),
             {sotk, QLatin1String(type), set, QLatin1String(subCode), QLatin1String(code), kb, tt, rate});
    }
    void stockLine(const char *enterprise, int batch, int sotk, const char *type, const char *subCode,
                   const char *code, double ton)
    {
        exec(QStringLiteral("INSERT INTO DNPLNHAP_TL_CT (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, MA_PHU, "
                            "MA_NPL, TON) VALUES (?, ?, ?, ?, 'HQ1', 2024, ?, ?, ?)"),
             {QLatin1String(enterprise), batch, sotk, QLatin1String(type), QLatin1String(subCode),
              QLatin1String(code), ton});
    }
};

QString shownDump(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
}

} // namespace

/// The raw materials left in stock after a batch, whole and paged.
class StockAfterSettlementTest : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<int>("from"); // -1: the whole report
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("end");
        QTest::addColumn<double>("total");
        const auto many = [](int n) {
            QStringList specs;
            QStringList lines;
            for (int i = 0; i < n; ++i) {
                specs << QStringLiteral("A:1");
                lines << QStringLiteral("%1 %2 1").arg(7 + i).arg(i + 1);
            }
            return std::pair{specs, lines};
        };
        QTest::newRow("one row") << QStringList{QStringLiteral("A:10")} << -1 << -1
                                 << QStringList{QStringLiteral("7 1 10")} << 8 << 10.0;
        const auto [specs23, lines23] = many(23);
        QTest::newRow("23 rows end at row 29") << specs23 << -1 << -1 << lines23 << 30 << 23.0;
        const auto [specs24, lines24] = many(24);
        QTest::newRow("24 rows end at row 30") << specs24 << -1 << -1 << lines24 << 31 << 24.0;
        const QStringList xyx{QStringLiteral("X:1"), QStringLiteral("Y:2"), QStringLiteral("X:5")};
        QTest::newRow("X, Y, X: group 3")
            << xyx << 3 << 3 << QStringList{QStringLiteral("7 3 5")} << 8 << 5.0;
        QTest::newRow("X, Y, X: groups 1 to 2")
            << xyx << 1 << 2 << QStringList{QStringLiteral("7 1 1"), QStringLiteral("8 2 2")} << 9 << 3.0;
        QTest::newRow("range 0 to 0") << xyx << 0 << 0 << QStringList() << 7 << 0.0;
        QTest::newRow("no price line")
            << QStringList{QStringLiteral("A:-"), QStringLiteral("B:3")} << -1 << -1
            << QStringList{QStringLiteral("7 1 "), QStringLiteral("8 2 3")} << 9 << 3.0;
        QTest::newRow("a price line without a rate") << QStringList{QStringLiteral("A:n")} << -1 << -1
                                                     << QStringList{QStringLiteral("7 1 0")} << 8 << 0.0;
        QTest::newRow("halves go to the even neighbour")
            << QStringList{QStringLiteral("A:2.5"), QStringLiteral("B:3.5"), QStringLiteral("C:-0.5")} << -1
            << -1 << QStringList{QStringLiteral("7 1 2"), QStringLiteral("8 2 4"), QStringLiteral("9 3 0")}
            << 10 << 6.0;
    }
    // Serial numbers count every row of the list; the total adds the rounded duties written.
    void rows()
    {
        QFETCH(QStringList, specs);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, lines);
        QFETCH(int, end);
        QFETCH(double, total);
        const FakeStock fake(specs);
        const std::optional<Choice> choice
            = from < 0 ? std::nullopt : std::optional<Choice>(Choice{true, from, to});
        StockPlan planned = planStock(fake.source(), fake.lookups(), choice);
        QCOMPARE(writtenLines(planned.plan), lines);
        QCOMPARE(planned.plan.ends().size(), 1);
        QCOMPARE(planned.plan.ends().constFirst().end, end);
        QCOMPARE(planned.total, total);
        QCOMPARE(text(planned.plan.at(4, "D")), QStringLiteral("3"));
    }

    void aRowsCells()
    {
        FakeStock fake({QStringLiteral("A1:2.5"), QStringLiteral("B1:-")});
        fake.rows[1].set(QStringLiteral("MA_LH"), QStringLiteral("XT59"));
        const Plan plan = planStock(fake.source(), fake.lookups()).plan;
        QStringList first;
        QStringList second;
        for (const char *column : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) {
            first << text(plan.at(7, column));
            second << text(plan.at(8, column));
        }
        const QChar bar(u'|');
        QCOMPARE(first.join(bar), QStringLiteral("1|10/NSXXK|02/01/2024|A1|V\u00b6i A1|Kil\u00abgam|7|1|2"));
        // A type without a short name leaves the number and the stroke.
        QCOMPARE(second.join(bar), QStringLiteral("2|11/|02/01/2024|B1|V\u00b6i B1|Kil\u00abgam||1|"));
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("from"); // -1: the whole report
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("shownTotal");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s short", k.constData())
                << kind << 3 << -1 << -1 << 0 << QStringLiteral("stock-short");
            QTest::addRow("%s past row 30", k.constData())
                << kind << 8 << -1 << -1 << 0 << QStringLiteral("stock-long");
            QTest::addRow("%s paged X, Y, X: 3 to 3", k.constData())
                << kind << 5 << 3 << 3 << 3 << QStringLiteral("stock-paged");
            QTest::addRow("%s paged 0 to 0", k.constData())
                << kind << 5 << 0 << 0 << 3 << QStringLiteral("stock-paged-none");
        }
    }
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, batch);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, shownTotal);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        RangeAnswer answer(Choice{true, from, to});
        ScriptedDialogs dialogs;
        const bool paged = from >= 0;
        const QString hook
            = paged ? QStringLiteral("InBCNPLTON_TL2_PhanTrang") : QStringLiteral("InBCNPLTON_TL2");
        QVERIFY(DossierHooks::get(hook)(DossierCommands::currentDossier(batch), {}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(answer.shown, paged ? QList<int>{shownTotal} : QList<int>{});
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void noStockSaysSo_data()
    {
        QTest::addColumn<QString>("hook");
        QTest::newRow("whole") << QStringLiteral("InBCNPLTON_TL2");
        QTest::newRow("paged") << QStringLiteral("InBCNPLTON_TL2_PhanTrang");
    }
    // Stock only of a raw material out of use, or none at all.
    void noStockSaysSo()
    {
        QFETCH(QString, hook);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        RangeAnswer answer(Choice{true, 1, 1});
        for (const int batch : {9, 4}) {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o"), MsgResult::Ok);
            QVERIFY(!DossierHooks::get(hook)(DossierCommands::currentDossier(batch), {}));
            QCOMPARE(dialogs.pending(), 0);
            QVERIFY(dialogs.openedDocuments().isEmpty());
            QVERIFY(!QApplication::overrideCursor());
        }
        QVERIFY(answer.shown.isEmpty());
    }

    // The footer's sheet missing from the template: the half-written workbook is not shown.
    void aTemplateWithoutTheFooterSheet()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        const QString path
            = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QStringLiteral("BCNPLTON_TL.xlsx"));
        {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(path);
            while (book.Worksheets().Count() > 1) {
                book.Worksheets(2).Delete();
            }
            book.SaveAs(path);
        }
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(InBCNPLTON_TL2(DossierCommands::currentDossier(3)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shownText.contains(QStringLiteral("Module:ThanhLyBCTT79\\Sub:InBCNPLTON_TL2()\\")),
                 qPrintable(shownText));
    }

    void leftWithoutChoosing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        RangeAnswer answer(Choice{});
        ScriptedDialogs dialogs;
        QCOMPARE(InBCNPLTON_TL2_PhanTrang(DossierCommands::currentDossier(5)), Outcome::Empty);
        QCOMPARE(answer.shown, QList<int>{3});
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void theReportsLookupsAgreeWithTheLookups_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        TestDatabase::addKindRows();
    }
    // Read once for the whole batch, each row's figures are those the single look-ups give.
    void theReportsLookupsAgreeWithTheLookups()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        StockFixture fx(db);
        ScriptedDialogs dialogs;
        const SourceRows rows = stockRows(DossierCommands::currentDossier(3));
        QCOMPARE(rows.size(), 4);
        const StockLookups lookups = StockLookups::of(DossierCommands::currentDossier(3));
        int priced = 0;
        for (const SourceRow &row : rows) {
            const auto v = [&](const char *name) { return row.value(QLatin1String(name)); };
            const RecordsetPtr single
                = GetDG_THUE2(v("MA_NPL").toString(), v("SOTK").toInt(), v("MA_LH").toString(),
                              v("MA_HQ").toString(), v("NAMDK").toInt(), v("MA_PHU").toString());
            QVERIFY(single);
            const std::optional<PriceLine> price = lookups.priceLine(row);
            QCOMPARE(price.has_value(), !single->eof());
            if (price) {
                ++priced;
                QCOMPARE(price->DGIA_KB.toDouble(), single->value(QStringLiteral("DGIA_KB")).toDouble());
                QCOMPARE(price->DGIA_TT.toDouble(), single->value(QStringLiteral("DGIA_TT")).toDouble());
                QCOMPARE(price->TS_XNK.isNull(), single->value(QStringLiteral("TS_XNK")).isNull());
                QCOMPARE(price->TS_XNK.toDouble(), single->value(QStringLiteral("TS_XNK")).toDouble());
            }
            QCOMPARE(lookups.typeName(v("MA_LH")), GetTenVTLHByMa(v("MA_LH").toString()));
            const QVariant day = lookups.registered(row);
            QCOMPARE(day.isNull() ? QString() : day.toDate().toString(QStringLiteral("dd/MM/yyyy")),
                     GetNgayDangKyTK(v("SOTK").toInt(), v("MA_LH").toString(), v("NAMDK").toInt(),
                                     v("MA_HQ").toString()));
        }
        QCOMPARE(priced, 3);
        QVERIFY(dialogs.messages().isEmpty());
    }

    void hooksLeadToTheReports()
    {
        for (const char *name : {"InBCNPLTON_TL2", "InBCNPLTON_TL2_PhanTrang"}) {
            QVERIFY2(DossierHooks::has(QLatin1String(name)), name);
        }
    }

    void firstEngineBatch_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        TestDatabase::addKindRows();
    }
    // The rows are the batch's stock of raw materials in use; the paged report over every group
    // writes the same rows and total as the whole one.
    void firstEngineBatch()
    {
        QFETCH(DatabaseKind, kind);
        // The year as the first engine's run left it, run once for every test program that reads it.
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        const int batch = RunDossier::batch(box.connection());
        QVERIFY(batch > 0);
        const SourceRows rows = stockRows(DossierCommands::currentDossier(batch));
        QVERIFY(!rows.isEmpty());
        const QVariantList scope{Global::state().Key_MADNCurr, batch, Global::state().MaHQ};
        QCOMPARE(rows.size(),
                 box.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM DNPLNHAP_TL_CT C WHERE C.MA_DV = ? AND C.LAN_TL = ? "
                                "AND C.MA_HQ = ? AND C.TON > 0 AND EXISTS (SELECT 1 FROM SNPL N "
                                "WHERE N.MA_DV = C.MA_DV AND N.MA_HQ = C.MA_HQ "
                                "AND N.MA_NPL = C.MA_NPL AND N.TrangThai >= 1)"),
                            scope)
                     .toInt());
        const int groups = ReportRange::groupCount(rows);
        RangeAnswer answer(Choice{true, 1, groups});
        QVERIFY(
            DossierHooks::get(QStringLiteral("InBCNPLTON_TL2"))(DossierCommands::currentDossier(batch), {}));
        QVERIFY(DossierHooks::get(QStringLiteral("InBCNPLTON_TL2_PhanTrang"))(
            DossierCommands::currentDossier(batch), {}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        QCOMPARE(answer.shown, QList<int>{groups});
        double stockLeft = 0;
        for (const SourceRow &row : rows) {
            stockLeft += row.number(QStringLiteral("TON"));
        }
        QStringList sheets;
        for (const QString &path : dialogs.openedDocuments()) {
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(path, 0, true);
            WorkbookSheet &sheet = book.Worksheets(1);
            double duty = 0;
            double left = 0;
            int written = 0;
            for (int row = 7; !sheet.Range(QStringLiteral("A%1").arg(row)).Text().isEmpty(); ++row) {
                ++written;
                left += sheet.Range(QStringLiteral("H%1").arg(row)).Value().toDouble();
                duty += sheet.Range(QStringLiteral("I%1").arg(row)).Value().toDouble();
            }
            QCOMPARE(written, int(rows.size()));
            QCOMPARE(qRound64(left * 1000), qRound64(stockLeft * 1000));
            const int footer = std::max(7 + written, 30) + 1;
            QCOMPARE(sheet.Range(QStringLiteral("I%1").arg(footer)).Value().toDouble(), duty);
            sheets << book.Worksheets(2).Range(QStringLiteral("I22")).Text();
        }
        QCOMPARE(sheets.at(0), sheets.at(1));
    }
};

PARV_TEST(StockAfterSettlementTest)
#include "tst_stockafter.moc"
