#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "WorkbookParts.h"
#include "common/WorkProgress.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/SignatureFooter.h"
#include "reports/frame/TaxLeft.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_fixturedossier.h"
#include "tst_printedpages.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <limits>

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

// Equal values, a real to its very bits (not a number is no value equal to itself, -0 equals 0).
bool sameBits(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double && !a.isNull() && !b.isNull()) {
        return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    }
    return a == b;
}

// "test_BatchRows" gives @LANTL rows numbered from 1 (none for batch 0), with the enterprise.
void registerRows()
{
    const auto in = [](const char *name, QMetaType type) {
        return CommandParameter{QString::fromLatin1(name), ParameterDirection::Input, type, QVariant()};
    };
    const QMetaType text = QMetaType::fromType<QString>();
    ProcedureRegistry::add({QStringLiteral("test_BatchRows"),
                            {in("@MADV", text), in("@MAHQ", text), in("@LANTL", QMetaType::fromType<int>())},
                            [](ProcedureCall &call) {
                                call.setResult(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 WHERE ? > 0 "
                                                              "UNION ALL SELECT n + 1 FROM r WHERE n < ?) "
                                                              "SELECT n AS N, ? AS MADV FROM r ORDER BY n"),
                                               {call.value(QStringLiteral("@LANTL")),
                                                call.value(QStringLiteral("@LANTL")),
                                                call.value(QStringLiteral("@MADV"))});
                            }});
}

SettlementReport::Form testForm(WhenEmpty whenEmpty = WhenEmpty::Message)
{
    SettlementReport::Form form;
    form.module = QStringLiteral("Test");
    form.operation = QStringLiteral("InTest");
    form.procedure = QStringLiteral("test_BatchRows");
    form.templateName = QStringLiteral("BCQD929_06.xls");
    form.header = {{QStringLiteral("B4"), {}, SettlementReport::HeaderValue::EnterpriseCode}};
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("F");
    form.rightFooter = QStringLiteral("E%1:F%1");
    form.whenEmpty = whenEmpty;
    return form;
}

// One line per main row: its number in A, "=1+1" as a text in B.
Plan numbered(const SettlementReport::Source &source)
{
    Plan plan(10);
    for (const SourceRow &row : source.main) {
        plan.put(plan.line(), "A", row.value(QStringLiteral("n")));
        plan.put(plan.row(), "B", QStringLiteral("=1+1"));
        plan.nextRow();
    }
    return plan;
}

// The tax-left procedure answering from fixed figures (declaration 4 has a Null), counting its
// calls; the built body comes back afterwards.
class TaxFigures
{
public:
    TaxFigures()
    {
        const QString name = QStringLiteral("BC929_05_THUETK");
        m_saved = *ProcedureRegistry::find(name);
        ProcedureRegistry::setBody(name, [this](ProcedureCall &call) {
            ++m_calls;
            call.setResult(
                QStringLiteral(
                    "SELECT t AS TONGTHUETON, d AS TON_XNK FROM (SELECT 1 AS k, 1 AS b, 0.75 AS t, "
                    "0.75 AS d UNION ALL SELECT 2, 1, 1, 1 UNION ALL SELECT 3, 1, -2.5, -2.5 "
                    "UNION ALL SELECT 4, 1, NULL, NULL UNION ALL SELECT 1, 2, 1500, 1200) f "
                    "WHERE k = CAST(? AS INTEGER) AND b = CAST(? AS INTEGER) AND ? = 'NSX01'"),
                {call.value(QStringLiteral("@SOTK")), call.value(QStringLiteral("@LANTL")),
                 call.value(QStringLiteral("@MALH"))});
        });
    }
    ~TaxFigures()
    {
        // A new body drops the procedure's whole form: both come back.
        ProcedureRegistry::setBody(m_saved.name, m_saved.body);
        if (m_saved.wholeBody) {
            ProcedureRegistry::setWholeBody(m_saved.name, m_saved.wholeKeys, m_saved.wholeBody);
        }
    }
    int calls() const { return m_calls; }

private:
    Procedure m_saved;
    int m_calls = 0;
};

class ReportFixture : public Sandbox
{
public:
    /// The fixture's dossier of that number, as the dossier window hands it.
    static DossierKey dossier(qint32 number = 0) { return fixtureDossier(number); }

    explicit ReportFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        registerRows();
        Global::state().Key_MADNCurr = QStringLiteral("DN1");
        Global::state().MaHQ = QStringLiteral("HQ1");
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~ReportFixture()
    {
        setSignatureClock({});
        setRowLimit(50000);
        setSheetRows(0);
    }
};

} // namespace

/// The row plans the settlement reports are made of, and the frame that writes them.
class SettlementReportTest : public QObject
{
    Q_OBJECT

private slots:
    void groupsMergeTheirMainColumns_data()
    {
        QTest::addColumn<int>("subRows");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("merges");
        QTest::newRow("no product") << 0 << 12 << 0;
        QTest::newRow("one product") << 1 << 12 << 0;
        QTest::newRow("five products") << 5 << 16 << 2;
    }
    void groupsMergeTheirMainColumns()
    {
        QFETCH(int, subRows);
        QFETCH(int, nextRow);
        QFETCH(int, merges);
        Plan plan(11);
        QList<int> subRowsSeen;
        group(
            plan, subRows, [&](int row) { plan.put(row, "A", 1); }, [&](int row, int) { subRowsSeen << row; },
            {1, 2});
        QCOMPARE(plan.row(), nextRow);
        QCOMPARE(plan.merges().size(), merges);
        QCOMPARE(subRowsSeen.size(), subRows);
        if (merges) {
            QCOMPARE(plan.merges().constFirst().firstRow, 11);
            QCOMPARE(plan.merges().constFirst().lastRow, 15);
        }
    }

    // A plan keeps its cells packed: each comes back as it was put, its value of the same type
    // (an int is no double, a typed Null no empty value), its marks and alignment with it, the
    // mark set on the cell put() returned kept, and a text put many times the same text, whether
    // the value was copied in or handed over.
    void cellsComeBackAsPut_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("nothing") << QVariant();
        QTest::newRow("int") << QVariant(-7);
        QTest::newRow("unsigned") << QVariant(7u);
        QTest::newRow("long long") << QVariant(qint64(1) << 40);
        QTest::newRow("double") << QVariant(-0.1);
        QTest::newRow("whole double") << QVariant(3.0);
        QTest::newRow("bool") << QVariant(true);
        QTest::newRow("text") << QVariant(QStringLiteral("T\u00e6ng"));
        QTest::newRow("empty text") << QVariant(QString(QLatin1String("")));
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("day") << QVariant(QDate(2024, 2, 29));
        QTest::newRow("no day") << QVariant(QDate());
        QTest::newRow("moment") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        QTest::newRow("typed null number") << QVariant(QMetaType::fromType<double>());
        QTest::newRow("typed null text") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("bytes") << QVariant(QByteArray("ab"));
        QTest::newRow("int edge") << QVariant(std::numeric_limits<int>::min());
        QTest::newRow("unsigned edge") << QVariant(std::numeric_limits<uint>::max());
        QTest::newRow("negative long long") << QVariant(-(qint64(1) << 40) - 1);
        QTest::newRow("unsigned long long") << QVariant(std::numeric_limits<qulonglong>::max());
        QTest::newRow("false") << QVariant(false);
        QTest::newRow("negative zero") << QVariant(-0.0);
        QTest::newRow("infinity") << QVariant(std::numeric_limits<double>::infinity());
        QTest::newRow("minus infinity") << QVariant(-std::numeric_limits<double>::infinity());
        QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN());
        QTest::newRow("trailing blanks") << QVariant(QStringLiteral("  ab  "));
        QTest::newRow("blanks") << QVariant(QStringLiteral("   "));
        QTest::newRow("unicode text") << QVariant(QStringLiteral("\u1ea0 b"));
        QTest::newRow("long text") << QVariant(QString(100000, QLatin1Char('x')) + QStringLiteral("\u00ff"));
        QTest::newRow("first day") << QVariant(QDate(1, 1, 1));
        QTest::newRow("typed null day") << QVariant(QMetaType::fromType<QDate>());
        QTest::newRow("typed null moment") << QVariant(QMetaType::fromType<QDateTime>());
        QTest::newRow("typed null int") << QVariant(QMetaType::fromType<int>());
        QTest::newRow("typed null bytes") << QVariant(QMetaType::fromType<QByteArray>());
    }
    void cellsComeBackAsPut()
    {
        QFETCH(QVariant, value);
        Plan plan(10);
        // Past the cells kept open, so most come back packed.
        for (int r = 0; r < 40; ++r) {
            static const char *const letters[] = {"A", "B", "C", "D", "E"};
            QVariant handed = value;
            Cell &c = r % 2 == 0 ? plan.put(10 + r, r % 5 + 1, value)
                                 : plan.put(10 + r, letters[r % 5], std::move(handed));
            c.bold = r % 2 == 0;
            c.formula = r % 3 == 0 && value.typeId() == QMetaType::QString;
            c.unicode = r % 4 == 0;
            c.untrimmed = r % 5 == 0;
            c.italic = r % 6 == 0;
            c.middle = r % 7 == 0;
            c.horizontal = Align(r % 4);
        }
        QCOMPARE(plan.cells().size(), 40);
        int r = 0;
        for (const Cell &c : plan.cells()) {
            QCOMPARE(c.row, 10 + r);
            QCOMPARE(c.column, r % 5 + 1);
            QCOMPARE(c.sheet, 0);
            QCOMPARE(c.value.typeId(), value.typeId());
            QCOMPARE(c.value.isNull(), value.isNull());
            QVERIFY2(sameBits(c.value, value), qPrintable(c.value.toString()));
            QCOMPARE(bool(c.bold), r % 2 == 0);
            QCOMPARE(bool(c.formula), r % 3 == 0 && value.typeId() == QMetaType::QString);
            QCOMPARE(bool(c.unicode), r % 4 == 0);
            QCOMPARE(bool(c.untrimmed), r % 5 == 0);
            QCOMPARE(bool(c.italic), r % 6 == 0);
            QCOMPARE(bool(c.middle), r % 7 == 0);
            QCOMPARE(int(c.horizontal), r % 4);
            ++r;
        }
        QVERIFY(sameBits(plan.at(49, "E")->value, value));
        QVERIFY(!plan.at(49, "D"));
        QList<Cell> released;
        plan.releaseCells([&released](const Cell &c) { released << c; });
        QCOMPARE(released.size(), 40);
        QVERIFY(sameBits(released.constLast().value, value));
        QVERIFY(plan.cells().isEmpty());
    }

    // Rows read forward come as a recordset gives them, packed or not: each value of the same
    // type, a whole number read before its column turned real a real too, Nulls kept, a row
    // changed afterwards changed alone.
    void rowsReadForwardAsARecordsetHasThem_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            QTest::newRow(name.toLatin1().constData()) << kind;
        }
    }
    void rowsReadForwardAsARecordsetHasThem()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        const QString sql = QStringLiteral(
            "SELECT N, Q, T, D FROM (SELECT 1 AS K, 2 AS N, 3 AS Q, 'a' AS T, ? AS D UNION ALL "
            "SELECT 2, 4, 5.5, NULL, NULL UNION ALL SELECT 3, NULL, 7, 'a', ?) R ORDER BY K");
        const QVariantList params{QDate(2024, 3, 1), QDate(2024, 3, 2)};
        const RecordsetPtr recordset = Recordset::open(gConn(), sql, params);
        QVERIFY(recordset);
        const SourceRows expected = readAll(*recordset);
        SourceRows forward = readRows(gConn(), sql, params);
        QCOMPARE(forward.size(), 3);
        // Q turned real on the second row: the first row's 3 is a real as well.
        QCOMPARE(forward.at(0).value(QStringLiteral("q")).typeId(), QMetaType::Double);
        for (qsizetype r = 0; r < forward.size(); ++r) {
            for (const char *field : {"N", "Q", "T", "D"}) {
                const QVariant a = expected.at(r).value(QLatin1String(field));
                const QVariant b = forward.at(r).value(QLatin1String(field));
                QCOMPARE(b.typeId(), a.typeId());
                QCOMPARE(b.isNull(), a.isNull());
                QCOMPARE(b, a);
            }
        }
        SourceRow changed = forward.at(2);
        changed.set(QStringLiteral("T"), QStringLiteral("b"));
        changed.set(QStringLiteral("E"), 1);
        QCOMPARE(changed.value(QStringLiteral("T")).toString(), QStringLiteral("b"));
        QCOMPARE(changed.value(QStringLiteral("E")), QVariant(1));
        QCOMPARE(changed.value(QStringLiteral("Q")), forward.at(2).value(QStringLiteral("Q")));
        QCOMPARE(forward.at(0).value(QStringLiteral("T")).toString(), QStringLiteral("a"));
        QVERIFY(forward.at(2).isNull(QStringLiteral("E")));
    }

    // However many cells a plan holds, the last ones still open or not, each is found, continued
    // and handed over in the order put, its value its own, also in a copy of the plan put on
    // after the copy was made.
    void manyCellsKeepTheirOrder_data()
    {
        QTest::addColumn<int>("count");
        for (const int count : {1, 15, 16, 17, 32, 33, 1000}) {
            QTest::newRow(qPrintable(QString::number(count))) << count;
        }
    }
    void manyCellsKeepTheirOrder()
    {
        QFETCH(int, count);
        const auto valueOf = [](int i) {
            return i % 3 == 0   ? QVariant(i)
                   : i % 3 == 1 ? QVariant(i + 0.5)
                                : QVariant(QString::number(i % 7));
        };
        Plan original(10);
        for (int i = 0; i < count / 2; ++i) {
            original.put(10 + i, 1 + i % 3, valueOf(i));
        }
        Plan plan = original;
        for (int i = count / 2; i < count; ++i) {
            plan.put(10 + i, 1 + i % 3, valueOf(i));
        }
        plan.setRow(10 + count);
        plan.end();
        QCOMPARE(original.cells().size(), count / 2);
        QCOMPARE(plan.cells().size(), count);
        // Ten rows a sheet.
        QCOMPARE(plan.continueSheets(19), count > 10);
        int i = 0;
        for (const Cell &c : plan.cells()) {
            const Place p = plan.place(0, 10 + i);
            QCOMPARE(c.sheet, p.sheet);
            QCOMPARE(c.row, p.row);
            QCOMPARE(c.column, 1 + i % 3);
            QCOMPARE(c.value, valueOf(i));
            QCOMPARE(plan.cells().at(i).value, valueOf(i));
            ++i;
        }
        QCOMPARE(i, count);
        const Place last = plan.place(0, 9 + count);
        QCOMPARE(plan.at(last.sheet, last.row, 1 + (count - 1) % 3)->value, valueOf(count - 1));
        i = 0;
        plan.releaseCells([&](const Cell &c) {
            QCOMPARE(c.value, valueOf(i));
            ++i;
        });
        QCOMPARE(i, count);
        QVERIFY(plan.cells().isEmpty());
        if (count > 1) {
            QCOMPARE(original.cells().constLast().value, valueOf(count / 2 - 1));
        }
    }

    void rowsGoOnInANewSheetPastTheLimit()
    {
        setRowLimit(14);
        Plan plan(10);
        for (int k = 0; k < 3; ++k) {
            group(
                plan, 2, [&](int row) { plan.put(row, "A", k); }, [](int, int) {}, {1});
        }
        // 10-11, 12-13 on the first sheet; the third group would cross 14 and starts sheet 2 whole.
        plan.end();
        setRowLimit(50000);
        QCOMPARE(plan.sheets(), 2);
        QCOMPARE(plan.ends().size(), 2);
        QCOMPARE(plan.ends().at(0).end, 14);
        QCOMPARE(plan.ends().at(1).end, 12);
        QCOMPARE(plan.cells().last().sheet, 1);
        QCOMPARE(plan.cells().last().row, 10);
    }

    // A plan of rows numbered by the form itself, past a sheet's last row (15 here, six data rows
    // a sheet): rows 15-16 are merged, so the second sheet starts at 15; the third at 21. A
    // formula reads the rows where they went, a sum over several sheets by a range on each.
    void formulasFollowTheirRowsOntoContinuationSheets_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("placed");
        QTest::newRow("sum over three sheets") << 25 << QStringLiteral("=SUM(C10:C24)")
                                               << QStringLiteral("=SUM('S'!C10:C14,'S (2)'!C10:C15,C10:C13)");
        QTest::newRow("own row") << 25 << QStringLiteral("=C25*2") << QStringLiteral("=C14*2");
        QTest::newRow("a row of the first sheet")
            << 25 << QStringLiteral("=C12+\"C12\"") << QStringLiteral("='S'!C12+\"C12\"");
        QTest::newRow("a later sheet's row")
            << 12 << QStringLiteral("=C20") << QStringLiteral("='S (2)'!C15");
        QTest::newRow("two sums") << 25 << QStringLiteral("=SUM(C21:C24)-SUM(C10)")
                                  << QStringLiteral("=SUM(C10:C13)-SUM('S'!C10)");
        QTest::newRow("header rows stay") << 18 << QStringLiteral("=$C$3") << QStringLiteral("='S'!$C$3");
        QTest::newRow("a range no sum can split") << 25 << QStringLiteral("=MAX(C10:C24)") << QString();
    }
    void formulasFollowTheirRowsOntoContinuationSheets()
    {
        QFETCH(int, row);
        QFETCH(QString, formula);
        QFETCH(QString, placed);
        Plan plan(10);
        for (int r = 10; r <= 25; ++r) {
            plan.put(r, "C", r);
        }
        plan.merge(15, 1, 16, 1);
        // Taller than a sheet: each sheet merges its part.
        plan.merge(21, 2, 28, 2);
        plan.formula(row, "D", formula);
        plan.setRow(26);
        plan.end();
        QVERIFY(plan.continueSheets(15));
        QCOMPARE(plan.sheets(), 4);
        QCOMPARE(plan.plannedSheets(), 1);
        QCOMPARE(plan.continues(2), 0);
        QCOMPARE(plan.place(0, 14).sheet, 0);
        QCOMPARE(plan.place(0, 15).sheet, 1);
        QCOMPARE(plan.place(0, 15).row, 10);
        QCOMPARE(plan.place(0, 21).sheet, 2);
        QCOMPARE(plan.place(0, 27).row, 10);
        QCOMPARE(plan.ends().size(), 4);
        QCOMPARE(plan.ends().at(0).end, 14);
        QCOMPARE(plan.ends().at(1).end, 15);
        QCOMPARE(plan.ends().at(3).end, 10);
        QCOMPARE(plan.merges().size(), 3);
        QCOMPARE(plan.merges().at(0).sheet, 1);
        QCOMPARE(plan.merges().at(1).lastRow, 15);
        QCOMPARE(plan.merges().at(2).sheet, 3);
        QCOMPARE(plan.merges().at(2).lastRow, 11);
        const Cell *cell = plan.at(plan.place(0, row).sheet, plan.place(0, row).row, 4);
        QVERIFY(cell);
        const std::optional<QString> text
            = plan.placedFormula(*cell, {QStringLiteral("S"), QStringLiteral("S (2)"),
                                         QStringLiteral("S (3)"), QStringLiteral("S (4)")});
        QCOMPARE(text.has_value(), !placed.isEmpty());
        if (text) {
            QCOMPARE(*text, placed);
        }
    }

    // A plan within the sheet is left as it is planned.
    void aPlanWithinTheSheetStays()
    {
        Plan plan(10);
        plan.put(15, "C", 1);
        plan.formula(15, "D", QStringLiteral("=C15"));
        plan.setRow(16);
        plan.end();
        QVERIFY(!plan.continueSheets(16));
        QVERIFY(!plan.continued());
        QCOMPARE(plan.sheets(), 1);
        QCOMPARE(plan.place(0, 15).row, 15);
        QCOMPARE(*plan.placedFormula(plan.cells().last(), {}), QStringLiteral("=C15"));
    }

    // A year-sized plan's finished rows are kept packed as it is written, and packed again after
    // its merges and rules: the workbook saved is the one written unpacked. Groups of five lines
    // and their total, A merged over a group (a text under it that the merge empties), B:C over
    // a total, texts repeated down a column; the group's number put first or after its lines,
    // on one sheet or carried on onto continuation sheets; finished for print too, the numbers
    // under formats of optional decimals, the texts in a column too narrow for them.
    void packedRowsSaveTheUnpackedWorkbook_data()
    {
        QTest::addColumn<bool>("inOrder");
        QTest::addColumn<int>("sheetRows");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("firstKept");
        QTest::newRow("in order") << true << 0 << false << false;
        QTest::newRow("in order, continued") << true << 9000 << false << false;
        QTest::newRow("numbers put after their lines") << false << 0 << false << false;
        QTest::newRow("finished") << true << 0 << true << false;
        QTest::newRow("finished, continued") << false << 9000 << true << false;
        // Past the limit by less than the limit: the first rows stay plain, the rest packed.
        QTest::newRow("first rows kept, numbers after") << false << 0 << false << true;
        QTest::newRow("first rows kept, finished, continued") << false << 9000 << true << true;
    }
    void packedRowsSaveTheUnpackedWorkbook()
    {
        QFETCH(bool, inOrder);
        QFETCH(int, sheetRows);
        QFETCH(bool, finished);
        QFETCH(bool, firstKept);
        if (WorkbookParts::unzip().isEmpty()) {
            QSKIP("unzip is not installed");
        }
        const auto restore = qScopeGuard([was = SettlementReport::packedFrom()] {
            SettlementReport::setPackedFrom(was);
            setSheetRows(0);
        });
        setSheetRows(sheetRows);
        const auto plan = [inOrder, finished] {
            Plan p(10);
            int r = 10;
            for (int g = 0; g < 3000; ++g) {
                const int top = r;
                if (inOrder) {
                    p.put(top, "A", g + 1);
                }
                for (int k = 0; k < 5; ++k, ++r) {
                    if (k > 0) {
                        // Under the group's merge: emptied by it.
                        p.put(r, "A", QStringLiteral("x"));
                    }
                    p.put(r, "B", k == 1 ? QStringLiteral("M\u00d0t") : QStringLiteral("NPL%1").arg(g));
                    p.put(r, "C", g * 5 + k + 0.25);
                    p.formula(r, "D", QStringLiteral("=C%1*2").arg(r));
                    if (k == 2) {
                        p.put(r, "E", QDate(2024, 1, 1 + g % 28));
                    }
                    if (finished) {
                        // None to four decimals, growing down the sheet.
                        p.put(r, "F", (g % 7) * 1000.0 * g + k * 0.0625);
                    }
                }
                if (!inOrder) {
                    p.put(top, "A", g + 1);
                }
                p.merge(top, 1, r - 1, 1);
                Cell &total = p.put(r, "B", QStringLiteral("T\u00e6ng"));
                total.bold = true;
                total.horizontal = Align::Right;
                p.merge(r, 2, r, 3);
                p.formula(r, "E", QStringLiteral("=SUM(C%1:C%2)").arg(top).arg(r - 1)).bold = true;
                ++r;
            }
            p.setRow(r);
            p.end();
            return p;
        };
        SettlementReport::Form form;
        form.lastColumn = QStringLiteral("F");
        form.leastLastRow = 37;
        QTemporaryDir dir;
        const auto saved = [&](qsizetype packedFrom) {
            SettlementReport::setPackedFrom(packedFrom);
            WorkbookApplication excel;
            Workbook &book = excel.Workbooks().Add();
            WorkbookSheet &sheet = book.Worksheets(1);
            if (finished) {
                sheet.Range(QStringLiteral("B:B")).setColumnWidth(3);
                sheet.Range(QStringLiteral("C:D")).setNumberFormat(QStringLiteral("#,##0.0###"));
                sheet.Range(QStringLiteral("F:F")).setNumberFormat(QStringLiteral("#,##0.##"));
            }
            SettlementReport::apply(form, sheet, plan());
            if (finished) {
                WorkbookPrintFinish::apply(book, {});
            }
            const QString file = dir.filePath(QStringLiteral("packed%1.xlsx").arg(packedFrom));
            book.SaveAs(file);
            return file;
        };
        const QString whole = saved(std::numeric_limits<qsizetype>::max());
        // Half the cells kept, their rows plain.
        const qsizetype cells = qsizetype(plan().cells().size());
        const QString packed = saved(firstKept ? cells - cells / 4 : 1);
        QCOMPARE(WorkbookParts::differing(whole, packed), QStringList());
    }

    // The rows a packed plan wrote are all packed when it is applied, those a rule after the
    // writing made plain again (an edited cell) too, and the edit stays; a form that keeps no
    // rows packed writes them all plain however many cells its plan has.
    void packedRowsStayPackedAfterTheRules_data()
    {
        QTest::addColumn<bool>("ruleEdits");
        QTest::addColumn<bool>("packsRows");
        QTest::addColumn<qsizetype>("packedFrom");
        QTest::addColumn<int>("firstPacked");
        QTest::newRow("framed, nothing unpacked") << false << true << qsizetype(1) << 10;
        QTest::newRow("a rule edits a finished row") << true << true << qsizetype(1) << 10;
        QTest::newRow("a form packing no rows") << false << false << qsizetype(1) << 10;
        // 600 cells: from 450 the rows of the first 300 stay plain, an edit among them too; from
        // 300 none stay plain, from 600 all.
        QTest::newRow("the first rows kept") << true << true << qsizetype(450) << 160;
        QTest::newRow("none kept at twice the limit") << true << true << qsizetype(300) << 10;
        QTest::newRow("all kept at the limit") << true << true << qsizetype(600) << 310;
        QTest::newRow("none packed under the limit") << true << true << qsizetype(601) << 310;
    }
    void packedRowsStayPackedAfterTheRules()
    {
        QFETCH(bool, ruleEdits);
        QFETCH(bool, packsRows);
        QFETCH(qsizetype, packedFrom);
        QFETCH(int, firstPacked);
        const auto restore
            = qScopeGuard([was = SettlementReport::packedFrom()] { SettlementReport::setPackedFrom(was); });
        SettlementReport::setPackedFrom(packedFrom);
        Plan plan(10);
        for (int r = 10; r < 310; ++r) {
            plan.put(r, "A", r);
            plan.put(r, "B", QStringLiteral("NPL%1").arg(r % 9));
        }
        plan.setRow(310);
        plan.end();
        SettlementReport::Form form;
        form.lastColumn = QStringLiteral("B");
        form.leastLastRow = 20;
        form.packsRows = packsRows;
        if (ruleEdits) {
            form.closingRule = [](WorkbookSheet &sheet, int, int) {
                sheet.Range(QStringLiteral("B20")).setValue(QStringLiteral("edited"));
                sheet.Range(QStringLiteral("A200")).setValue(2);
            };
        }
        WorkbookApplication excel;
        WorkbookSheet &sheet = excel.Workbooks().Add().Worksheets(1);
        SettlementReport::apply(form, sheet, plan);
        // The rows kept otherwise than the form asks.
        QStringList otherwise;
        for (const auto &[row, data] : sheet.data().rows) {
            if (row >= 10 && data.isPacked() != (packsRows && row >= firstPacked)) {
                otherwise << QString::number(row);
            }
        }
        QCOMPARE(otherwise, QStringList());
        QCOMPARE(sheet.Range(QStringLiteral("B20")).Value().toString(),
                 ruleEdits ? QStringLiteral("edited") : QStringLiteral("NPL2"));
        QCOMPARE(sheet.Range(QStringLiteral("A200")).Value().toInt(), ruleEdits ? 2 : 200);
        QCOMPARE(sheet.Range(QStringLiteral("A309")).Value().toInt(), 309);
    }

    // Each text cell shows its own text in Unicode, however often a text repeats; a text marked
    // Unicode is written as it stands.
    void repeatedTextsShowTheirOwnUnicode()
    {
        WorkbookApplication excel;
        WorkbookSheet &sheet = excel.Workbooks().Add().Worksheets(1);
        const QString notice = QStringLiteral("Th\u00abng b\u00b8o");
        const QString metre = QStringLiteral("M\u00d0t");
        Plan plan(1);
        const QList<QString> texts{notice, metre, QStringLiteral("  ") + notice + QStringLiteral(" "), metre,
                                   notice};
        for (int r = 0; r < texts.size(); ++r) {
            plan.put(r + 1, "A", texts[r]);
            plan.put(r + 1, "B", texts[r]).unicode = true;
        }
        plan.put(6, "A", notice).untrimmed = true;
        plan.put(7, "A", QString(QStringLiteral("  ") + notice)).untrimmed = true;
        plan.end();
        SettlementReport::Form form;
        form.lastColumn = QStringLiteral("B");
        form.leastLastRow = 1;
        SettlementReport::apply(form, sheet, plan);
        for (int r = 0; r < texts.size(); ++r) {
            const int row = r + 1;
            QCOMPARE(sheet.Cells(row, 1).Value().toString(), Tcvn3::toUnicode(texts[r].trimmed()));
            QCOMPARE(sheet.Cells(row, 2).Value().toString(), texts[r].trimmed());
        }
        QCOMPARE(sheet.Cells(6, 1).Value().toString(), Tcvn3::toUnicode(notice));
        QCOMPARE(sheet.Cells(7, 1).Value().toString(), Tcvn3::toUnicode(QStringLiteral("  ") + notice));
        QVERIFY(Tcvn3::toUnicode(notice) != notice);
    }

    void keysCompareEachValueApart_data()
    {
        QTest::addColumn<QVariant>("yearA");
        QTest::addColumn<QVariant>("yearB");
        QTest::addColumn<bool>("same");
        QTest::newRow("same year") << QVariant(2024) << QVariant(2024.0) << true;
        QTest::newRow("two years") << QVariant(2024) << QVariant(2023) << false;
        QTest::newRow("one null") << QVariant(2024) << QVariant() << false;
    }
    void keysCompareEachValueApart()
    {
        QFETCH(QVariant, yearA);
        QFETCH(QVariant, yearB);
        QFETCH(bool, same);
        const SourceRow a{{QStringLiteral("SOTK"), 12},
                          {QStringLiteral("MA_LH"), QStringLiteral("NSX01 ")},
                          {QStringLiteral("NAMDK"), yearA}};
        const SourceRow b{{QStringLiteral("sotk"), 12},
                          {QStringLiteral("Ma_LH"), QStringLiteral("NSX01")},
                          {QStringLiteral("namdk"), yearB}};
        QCOMPARE(sameKey(a, b, {QStringLiteral("SOTK"), QStringLiteral("MA_LH"), QStringLiteral("NAMDK")}),
                 same);
    }

    // Keys of rows read packed compare as their values: a text padded or not, a whole number and
    // its real are one key; a key list asked after others over the same rows keeps its own fields;
    // a row of other names is asked by name.
    void packedKeysCompareAsTheirValues_data() { TestDatabase::addKindRows(); }
    void packedKeysCompareAsTheirValues()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        const SourceRows rows = readRows(
            gConn(),
            QStringLiteral("SELECT K, T, N, M FROM (SELECT 1 AS K, 'A ' AS T, 2 AS N, 'x' AS M UNION ALL "
                           "SELECT 2, 'A', 2.0, 'x' UNION ALL SELECT 3, 'A', 2.5, 'y' UNION ALL "
                           "SELECT 4, 'A', 2.5, NULL) R ORDER BY K"));
        QCOMPARE(rows.size(), 4);
        const auto key = [](std::initializer_list<const char *> names) {
            QStringList fields;
            for (const char *name : names) {
                fields << QLatin1String(name);
            }
            return fields;
        };
        const QStringList text = key({"T"}), figure = key({"n"}), mark = key({"M"}),
                          all = key({"T", "N", "M"}), none = key({"GONE"});
        for (int round = 0; round < 2; ++round) {
            QVERIFY(sameKey(rows.at(0), rows.at(1), text));
            QVERIFY(sameKey(rows.at(0), rows.at(1), figure));
            QVERIFY(!sameKey(rows.at(1), rows.at(2), figure));
            QVERIFY(sameKey(rows.at(2), rows.at(3), figure));
            QVERIFY(sameKey(rows.at(0), rows.at(1), mark));
            QVERIFY(!sameKey(rows.at(2), rows.at(3), mark));
            QVERIFY(sameKey(rows.at(0), rows.at(1), all));
            QVERIFY(!sameKey(rows.at(1), rows.at(2), all));
            QVERIFY(sameKey(rows.at(1), rows.at(2), none));
        }
        const SourceRow own{{QStringLiteral("t"), QStringLiteral("A")}, {QStringLiteral("N"), 2}};
        QVERIFY(sameKey(own, rows.at(1), key({"T", "N"})));
        QVERIFY(!sameKey(own, rows.at(2), key({"T", "N"})));
        QVERIFY(rows.at(3).isNull(QStringLiteral("m")));
        QVERIFY(!rows.at(3).isNull(QStringLiteral("T")));
        QCOMPARE(distinctTexts(rows, QStringLiteral("M")),
                 QVariantList({QStringLiteral("x"), QStringLiteral("y")}));
    }

    // A name asked again finds its field in each row's own names, whether it is written in the
    // code or handed over as text that then changes.
    void namesAskedAgainFindTheirOwnField()
    {
        const SourceRow::Names first{{QStringLiteral("SOTK"), 0}, {QStringLiteral("TONK"), 1}};
        const SourceRow::Names second{{QStringLiteral("SOTK"), 1}, {QStringLiteral("TONK"), 0}};
        const SourceRow a(first, {11, 4.5});
        const SourceRow b(second, {5.5, 12});
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(a.value(QStringLiteral("SOTK")), QVariant(11));
            QCOMPARE(b.value(QStringLiteral("SOTK")), QVariant(12));
            QCOMPARE(a.value(QStringLiteral("sotk")), QVariant(11));
        }
        QChar text[] = {u'S', u'O', u'T', u'K'};
        const QString name = QString::fromRawData(text, 4);
        QCOMPARE(a.value(name), QVariant(11));
        std::copy_n(u"TONK", 4, text);
        QCOMPARE(a.value(name), QVariant(4.5));
        QCOMPARE(b.value(name), QVariant(5.5));
    }

    // Rows of one result share their field names: a field one row gains or changes is its own.
    void rowsOfOneResultStayApart()
    {
        const SourceRow::Names names{{QStringLiteral("SOTK"), 0}, {QStringLiteral("MA_NPL"), 1}};
        SourceRow a(names, {11, QStringLiteral("M1")});
        const SourceRow b(names, {12, QStringLiteral("M2")});
        a.set(QStringLiteral("sotk"), 13);
        a.set(QStringLiteral("Ton"), 4.5);
        QCOMPARE(a.value(QStringLiteral("SOTK")), QVariant(13));
        QCOMPARE(a.value(QStringLiteral("ton")), QVariant(4.5));
        QCOMPARE(b.value(QStringLiteral("Sotk")), QVariant(12));
        QVERIFY(b.isNull(QStringLiteral("TON")));
        QCOMPARE(b.value(QStringLiteral("ma_npl")).toString(), QStringLiteral("M2"));
    }

    void clampsBelowZero()
    {
        QCOMPARE(clampToZero(-0.5), QVariant(0));
        QCOMPARE(clampToZero(3.25), QVariant(3.25));
        QVERIFY(clampToZero(QVariant()).isNull());
        QCOMPARE(columnLetters(columnNumber(QStringLiteral("AB"))), QStringLiteral("AB"));
    }

    void emptyBatches_data()
    {
        QTest::addColumn<int>("whenEmpty");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("shown");
        QTest::newRow("message") << int(WhenEmpty::Message) << int(Outcome::Empty) << 1 << 0;
        QTest::newRow("silent") << int(WhenEmpty::Silent) << int(Outcome::Empty) << 0 << 0;
        QTest::newRow("written anyway") << int(WhenEmpty::WriteAnyway) << int(Outcome::Written) << 0 << 1;
    }
    void emptyBatches()
    {
        QFETCH(int, whenEmpty);
        QFETCH(int, outcome);
        QFETCH(int, messages);
        QFETCH(int, shown);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        ScriptedDialogs dialogs;
        if (messages) {
            dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        }
        QCOMPARE(int(SettlementReport::write(testForm(WhenEmpty(whenEmpty)), fx.dossier(), numbered)),
                 outcome);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), messages);
        QCOMPARE(dialogs.openedDocuments().size(), shown);
        if (shown) {
            WorkbookApplication app;
            WorkbookSheet &sheet
                = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
            // The ruled block reaches row 37 and the footer takes rows 39 to 41.
            QCOMPARE(sheet.Range(QStringLiteral("F37")).Borders(xl::EdgeBottom).LineStyle(), xl::Continuous);
            QVERIFY(sheet.Range(QStringLiteral("B38")).Text().isEmpty());
            QCOMPARE(
                sheet.Range(QStringLiteral("B40")).Text(),
                QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan ki\u1ec3m tra, \u0111\u1ed1i chi\u1ebfu"));
            QCOMPARE(sheet.Range(QStringLiteral("B40")).MergeArea().Address(false, false),
                     QStringLiteral("B40:D40"));
        }
    }

    // Stopped while its rows are read or while its cells are written, the report is no file
    // anywhere and the clerk is told; nothing else is shown.
    void stoppedReportWritesNothing_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("stopAt");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s reading", k.constData()) << kind << 1;
            QTest::addRow("%s writing", k.constData()) << kind << 40;
        }
    }
    void stoppedReportWritesNothing()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, stopAt);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        ScriptedDialogs dialogs;
        dialogs.stopProgressAfter(stopAt, QStringLiteral("dlgWritingReport"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng l\u00cbp b\u00b8o c\u00b8o"),
                              MsgResult::Ok);
        const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
        const QStringList before = tempts.entryList(QDir::Files);
        QCOMPARE(SettlementReport::write(testForm(), fx.dossier(30), numbered), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.shown().size(), 1);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(tempts.entryList(QDir::Files), before);
        QVERIFY(!QApplication::overrideCursor());
        const ScriptedDialogs::Progress &progress = dialogs.progresses().constFirst();
        QVERIFY(progress.stopped);
        QCOMPARE(progress.texts.size(), stopAt == 1 ? 1 : 3);
        QCOMPARE(progress.texts.constLast(),
                 stopAt == 1 ? WorkProgress::readingReport() : WorkProgress::writingReport());
    }

    // A form that plans from rows it read itself, asking no details, is stopped while it plans:
    // it plans no further, no file is written and the clerk is told.
    void stoppedWhilePlanning()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        ScriptedDialogs dialogs;
        // A tick a planned row.
        PlanningTicks::setEvery(10);
        const auto everyTick = qScopeGuard([] { PlanningTicks::setEvery(0); });
        dialogs.stopProgressAfter(15, QStringLiteral("dlgWritingReport"));
        dialogs.expectMessage(QStringLiteral("\u00a7\u00b7 d\u00f5ng l\u00cbp b\u00b8o c\u00b8o"),
                              MsgResult::Ok);
        const QDir tempts(AppPaths::folder(AppPaths::Folder::Tempts));
        const QStringList before = tempts.entryList(QDir::Files);
        int planned = 0;
        const auto planner = [&planned](const SettlementReport::Source &source) {
            Plan plan(10);
            for (const SourceRow &row : source.main) {
                for (int column = 1; column <= 10; ++column) {
                    plan.put(plan.row(), column, row.value(QStringLiteral("n")));
                }
                plan.nextRow();
                ++planned;
            }
            return plan;
        };
        QCOMPARE(SettlementReport::write(testForm(), fx.dossier(30), planner), Outcome::Empty);
        QVERIFY2(planned > 0 && planned < 30, qPrintable(QString::number(planned)));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(tempts.entryList(QDir::Files), before);
        QVERIFY(dialogs.progresses().constFirst().stopped);
    }

    void rowsBlockFooterAndContinuation_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("footerRow");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s few rows", k.constData()) << kind << 3 << 50000 << 1 << 39;
            QTest::addRow("%s past row 37", k.constData()) << kind << 30 << 50000 << 1 << 42;
            QTest::addRow("%s continued", k.constData()) << kind << 20 << 13 << 5 << 39;
        }
    }
    void rowsBlockFooterAndContinuation()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, rows);
        QFETCH(int, limit);
        QFETCH(int, sheets);
        QFETCH(int, footerRow);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        QCOMPARE(SettlementReport::write(testForm(), fx.dossier(rows), numbered), Outcome::Written);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        QVERIFY(book.Worksheets().Count() >= sheets);
        WorkbookSheet &first = book.Worksheets(1);
        QCOMPARE(first.Range(QStringLiteral("B4")).Text(), QStringLiteral("DN1"));
        QCOMPARE(first.Range(QStringLiteral("A10")).Value().toInt(), 1);
        // A text that looks like a formula stays the text.
        QCOMPARE(first.Range(QStringLiteral("B10")).Text(), QStringLiteral("=1+1"));
        QVERIFY(!first.Range(QStringLiteral("B10")).HasFormula());
        WorkbookSheet &last = book.Worksheets(sheets);
        QVERIFY(last.Range(QStringLiteral("B%1").arg(footerRow))
                    .Text()
                    .endsWith(QStringLiteral(", ng\u00e0y ....... th\u00e1ng ........ n\u0103m ..........")));
        QVERIFY(last.Range(QStringLiteral("E%1").arg(footerRow))
                    .Text()
                    .endsWith(QStringLiteral("ng\u00e0y 5 th\u00e1ng 3 n\u0103m 2024")));
        if (sheets > 1) {
            // Four rows a sheet, each sheet after the first a copy of it.
            QCOMPARE(book.Worksheets(2).Range(QStringLiteral("A10")).Value().toInt(), 5);
            QCOMPARE(book.Worksheets(5).Range(QStringLiteral("A13")).Value().toInt(), 20);
            QCOMPARE(book.Worksheets(5).Range(QStringLiteral("B4")).Text(), QStringLiteral("DN1"));
        }
    }

    // A form that numbers its rows itself, as the year's long forms do, past the sheet's last row
    // (31 here): groups of two lines and their total, A merged over the group, D twice C, the
    // group's total of C and a grand total of D under the last group. The rows go on onto copies
    // of the sheet, no group cut, and the totals count every sheet's rows.
    void rowsPastTheSheetGoOnOntoCopiesOfIt_data() { TestDatabase::addKindRows(); }
    void rowsPastTheSheetGoOnOntoCopiesOfIt()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        setSheetRows(41);
        ScriptedDialogs dialogs;
        const auto grouped = [](const SettlementReport::Source &source) {
            Plan plan(10);
            int r = 10;
            for (qsizetype i = 0; i + 1 < source.main.size(); i += 2) {
                const int g = r;
                plan.put(g, "A", int(i / 2 + 1));
                for (qsizetype k = i; k < i + 2; ++k, ++r) {
                    plan.put(r, "C", source.main.at(k).value(QStringLiteral("n")));
                    plan.formula(r, "D", QStringLiteral("=C%1*2").arg(r));
                }
                plan.formula(r, "C", QStringLiteral("=SUM(C%1:C%2)").arg(g).arg(r - 1));
                plan.merge(g, 1, r, 1);
                ++r;
            }
            plan.formula(r, "D", QStringLiteral("=SUM(D10:D%1)").arg(r - 1));
            plan.setRow(r);
            return plan;
        };
        SettlementReport::Form form = testForm();
        form.leastLastRow = 12;
        QCOMPARE(SettlementReport::write(form, fx.dossier(30), grouped), Outcome::Written);
        setSheetRows(0);
        QVERIFY(dialogs.messages().isEmpty());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        Workbook &book = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true);
        WorkbookSheet &first = book.Worksheets(1);
        // Seven groups a sheet: the eighth would have been cut at row 32.
        QCOMPARE(first.Range(QStringLiteral("A28")).Value().toInt(), 7);
        QCOMPARE(first.Range(QStringLiteral("C30")).Value().toInt(), 27);
        QVERIFY(first.Range(QStringLiteral("A31")).Text().isEmpty());
        QVERIFY(first.Range(QStringLiteral("B33")).Text().isEmpty());
        for (int s = 2; s <= 3; ++s) {
            WorkbookSheet &next = book.Worksheets(s);
            QCOMPARE(next.Name(), QStringLiteral("%1 (%2)").arg(first.Name()).arg(s));
            QCOMPARE(next.Range(QStringLiteral("B4")).Text(), QStringLiteral("DN1"));
            QCOMPARE(next.Range(QStringLiteral("A8")).Text(), first.Range(QStringLiteral("A8")).Text());
            QCOMPARE(next.PageSetup().PrintTitleRows(), first.PageSetup().PrintTitleRows());
            QCOMPARE(next.PageSetup().Orientation(), first.PageSetup().Orientation());
            QCOMPARE(next.Range(QStringLiteral("A10")).Borders(xl::EdgeLeft).LineStyle(), xl::Continuous);
        }
        WorkbookSheet &second = book.Worksheets(2);
        QCOMPARE(second.Range(QStringLiteral("A10")).Value().toInt(), 8);
        QCOMPARE(second.Range(QStringLiteral("A10")).MergeArea().Address(false, false),
                 QStringLiteral("A10:A12"));
        QCOMPARE(second.Range(QStringLiteral("C10")).Value().toInt(), 15);
        QCOMPARE(second.Range(QStringLiteral("D11")).Value().toInt(), 32);
        QCOMPARE(second.Range(QStringLiteral("C12")).Value().toInt(), 31);
        WorkbookSheet &last = book.Worksheets(3);
        QCOMPARE(last.Range(QStringLiteral("A10")).Value().toInt(), 15);
        QCOMPARE(last.Range(QStringLiteral("C12")).Value().toInt(), 59);
        // 2 x (1 + ... + 30), over the three sheets.
        QCOMPARE(last.Range(QStringLiteral("D13")).Value().toInt(), 930);
        QVERIFY(last.Range(QStringLiteral("D13")).Formula().contains(QStringLiteral("!D10:D30")));
        QVERIFY(last.Range(QStringLiteral("B15"))
                    .Text()
                    .endsWith(QStringLiteral(", ng\u00e0y ....... th\u00e1ng ........ n\u0103m ..........")));
        QVERIFY(first.Range(QStringLiteral("B32")).Text().isEmpty());
        const QStringList problems = PrintedPages::problems(dialogs.openedDocuments().constFirst());
        QVERIFY2(problems.isEmpty(), qPrintable(PrintedPages::summary(problems)));
    }

    void handsOverOnlyPagesToPrint_data() { TestDatabase::addKindRows(); }
    void handsOverOnlyPagesToPrint()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        ScriptedDialogs dialogs;
        // Stock after settlement: its footer block, total included, is copied from the second
        // sheet; the serial numbers reach five digits.
        SettlementReport::Form form = testForm();
        form.templateName = QStringLiteral("BCNPLTON_TL.xls");
        form.header = {};
        form.firstRow = 7;
        form.lastColumn = QStringLiteral("I");
        form.rightFooter.clear();
        form.copiedFooter = QStringLiteral("A22:I28");
        const auto serials = [](const SettlementReport::Source &source) {
            Plan plan(7);
            for (const SourceRow &row : source.main) {
                plan.put(plan.line(), "A", 9990 + row.value(QStringLiteral("n")).toInt());
                plan.put(plan.row(), "I", 1234567.0);
                plan.nextRow();
            }
            return plan;
        };
        const auto total = [](WorkbookSheet &sheet, const Plan &) {
            sheet.Parent().Worksheets().Item(2).Range(QStringLiteral("I22")).setValue(9876543210123.0);
        };
        QCOMPARE(SettlementReport::write(form, fx.dossier(12), serials, total), Outcome::Written);
        // Form 04 of circular 59 keeps two sheets of its own for a report past a sheet's rows:
        // a short one leaves them as the template has them.
        SettlementReport::Form form04 = testForm();
        form04.templateName = QStringLiteral("BCTT59_04.xls");
        form04.header = {};
        form04.firstRow = 13;
        form04.lastColumn = QStringLiteral("S");
        form04.rightFooter = QStringLiteral("K%1:O%1");
        QCOMPARE(SettlementReport::write(form04, fx.dossier(3),
                                         [](const SettlementReport::Source &source) {
                                             Plan plan(13);
                                             for (const SourceRow &row : source.main) {
                                                 plan.put(plan.line(), "A", row.value(QStringLiteral("n")));
                                                 plan.nextRow();
                                             }
                                             return plan;
                                         }),
                 Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 2);
        WorkbookApplication app;
        Workbook &stock = app.Workbooks().Open(dialogs.openedDocuments().at(0), 0, true);
        QCOMPARE(stock.Worksheets(1).Visible(), int(xl::SheetVisible));
        QCOMPARE(stock.Worksheets(QStringLiteral("Footer")).Visible(), int(xl::SheetHidden));
        QCOMPARE(stock.Worksheets(1).Range(QStringLiteral("I38")).Value().toDouble(), 9876543210123.0);
        Workbook &list = app.Workbooks().Open(dialogs.openedDocuments().at(1), 0, true);
        QCOMPARE(list.Worksheets().Count(), 3);
        QCOMPARE(list.Worksheets(1).Visible(), int(xl::SheetVisible));
        QCOMPARE(list.Worksheets(2).Visible(), int(xl::SheetHidden));
        QCOMPARE(list.Worksheets(3).Visible(), int(xl::SheetHidden));
        for (const QString &path : dialogs.openedDocuments()) {
            const QStringList problems = PrintedPages::problems(path);
            QVERIFY2(problems.isEmpty(), qPrintable(PrintedPages::summary(problems)));
        }
    }

    void aFailureShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        const auto failing = [](const SettlementReport::Source &source) -> Plan {
            source.details(QStringLiteral("NoSuchProcedure"), {});
            return Plan(10);
        };
        QCOMPARE(SettlementReport::write(testForm(), fx.dossier(3), failing), Outcome::Failed);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("Module:Test\\Sub:InTest()\\")), qPrintable(shown));
        QVERIFY(!QApplication::overrideCursor());
    }

    void taxLeftAsText_data()
    {
        QTest::addColumn<int>("declaration");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("duty");
        QTest::newRow("no row") << 9 << 1 << QString() << QString();
        QTest::newRow("three quarters") << 1 << 1 << QStringLiteral("0.75") << QStringLiteral("0");
        QTest::newRow("exactly one") << 2 << 1 << QStringLiteral("1") << QStringLiteral("1");
        QTest::newRow("negative") << 3 << 1 << QStringLiteral("-2.5") << QStringLiteral("0");
        QTest::newRow("another batch") << 1 << 2 << QStringLiteral("1500") << QStringLiteral("1200");
    }
    void taxLeftAsText()
    {
        QFETCH(int, declaration);
        QFETCH(int, batch);
        QFETCH(QString, total);
        QFETCH(QString, duty);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        const TaxFigures figures;
        QCOMPARE(ThanhLyBC929::GetThueTonTK(declaration, QStringLiteral("NSX01"), 2024, QStringLiteral("X"),
                                            batch),
                 total);
        QCOMPARE(ThanhLyBC929::GetThueTonTKNOVAT(declaration, QStringLiteral("NSX01"), 2024, {}, batch),
                 duty);
        TaxLeftLookup lookup(DossierCommands::currentDossier(batch));
        QCOMPARE(lookup.total(declaration, QStringLiteral("NSX01"), 2024), total);
        QCOMPARE(lookup.duty(declaration, QStringLiteral("NSX01"), 2024), duty);
        QCOMPARE(figures.calls(), 3);
    }

    void aNullTaxLeftIsReported()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        ReportFixture fx(db);
        const TaxFigures figures;
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(ThanhLyBC929::GetThueTonTK(4, QStringLiteral("NSX01"), 2024, {}, 1), QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(shown.contains(QStringLiteral("Module:ThanhLyBC929\\Sub:GetThueTonTK()\\")));
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(SettlementReportTest)
#include "tst_settlementreport.moc"
