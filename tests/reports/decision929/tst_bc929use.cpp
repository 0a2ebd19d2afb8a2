#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/decision929/Forms03.h"
#include "reports/decision929/Forms04.h"
#include "reports/decision929/UseCells.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QTest>

#include <tuple>

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::Source;
using ThanhLyBC929::SectionTotals;

namespace {

const QString kName = QStringLiteral("TEN_MA_NPL");
const QString kImported = QStringLiteral("NHAP");

// ---------------------------------------------------------------------------------------------
// Plans

// A BC05 line: "-" before the name leaves its imported quantity Null.
SourceRow stockLine(const QString &name, const QVariant &imported = 10, const QVariant &left = 4)
{
    const bool skipped = name.startsWith(QLatin1Char('-'));
    return {{kName, skipped ? name.mid(1) : name},
            {QStringLiteral("SOTK"), 101},
            {QStringLiteral("NGAY_DK"), QStringLiteral("15/01/2024")},
            {kImported, skipped ? QVariant() : imported},
            {QStringLiteral("DVT_NPL"), QStringLiteral("m")},
            {QStringLiteral("LUONG_SD"), 5},
            {QStringLiteral("LUONG_TX"), 1},
            {QStringLiteral("TON"), left}};
}

SourceRows stockLines(const QStringList &names)
{
    SourceRows rows;
    for (const QString &name : names) {
        rows.append(stockLine(name));
    }
    return rows;
}

// The frame's footer row for a plan whose block reaches row 37 at least.
int footerRow(Plan plan)
{
    plan.end();
    return std::max(plan.ends().constLast().end, 37) + 2;
}

QString text(const Plan &plan, int row, const char *column, int sheet = 0)
{
    const Cell *cell = plan.at(sheet, row, columnNumber(QLatin1String(column)));
    return cell ? cell->value.toString() : QString();
}

// Every formula of a plan as "sheet:address:formula", in the order written.
QStringList formulas(const Plan &plan)
{
    QStringList all;
    for (const Cell &c : plan.cells()) {
        if (c.formula) {
            all << QStringLiteral("%1:%2%3:%4")
                       .arg(c.sheet)
                       .arg(columnLetters(c.column))
                       .arg(c.row)
                       .arg(c.value.toString());
        }
    }
    return all;
}

// A BC01 row with its sub-report's product rows, found by the raw material and declaration.
struct Material
{
    SourceRow row;
    SourceRows products;
};

SourceRow materialRow(const QString &name, const QString &code, int declaration, const QVariant &imported)
{
    return {{kImported, imported},
            {kName, name},
            {QStringLiteral("SO_LH_TKN"), QStringLiteral("%1/NSX01").arg(declaration)},
            {QStringLiteral("NGAY_DKN"), QDate(2024, 1, 15)},
            {QStringLiteral("NGAY_THN"), QDateTime(QDate(2024, 1, 16), QTime(0, 0))},
            {QStringLiteral("DVT_NPL"), QStringLiteral("m")},
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("LAN_TL"), 7},
            {QStringLiteral("MA_NPL"), code},
            {QStringLiteral("SOTK"), declaration},
            {QStringLiteral("MA_LHN"), QStringLiteral("NSX01")},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")}};
}

SourceRow productRow(const QVariant &within, const QVariant &later, const QVariant &norm = 2,
                     const QVariant &loss = 5, const QVariant &left = 3)
{
    return {{QStringLiteral("MA_SP"), QStringLiteral(" SP01")},
            {QStringLiteral("SOTKX"), 201},
            {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
            {QStringLiteral("NGAY_DKX"), QDate(2024, 2, 1)},
            {QStringLiteral("NGAY_THX"), QDate(2024, 2, 2)},
            {QStringLiteral("LUONG_SP"), 40},
            {QStringLiteral("DM_DON_VI"), norm},
            {QStringLiteral("TL_HH"), loss},
            {QStringLiteral("XUAT_TR275"), within},
            {QStringLiteral("XUAT_NG275"), later},
            {QStringLiteral("TON"), left}};
}

// The catalogues the forms make the product rows' texts of (BC929_03_SP of DN1 at HQ1, BC929_03_LH):
// a product " SP01" named "¸o " gives "¸o / SP01".
SourceRows productCatalogue()
{
    SourceRows rows;
    for (const auto &[code, name] : {std::pair{" SP01", "\u00b8o "}, {" SP02", "Qu\u00c7n "}}) {
        rows.append({{QStringLiteral("MA_SP"), QLatin1String(code)},
                     {QStringLiteral("TEN_SP"), QString::fromUtf8(name)},
                     {QStringLiteral("TEN_DVT"), QStringLiteral("c\u00b8i")}});
    }
    return rows;
}

SourceRows typeCatalogue()
{
    return {{{QStringLiteral("MA_LH"), QStringLiteral("XSX01")},
             {QStringLiteral("TEN_VT"), QStringLiteral("XSX01")}}};
}

// The source of forms 03: the materials in order, each product list asked by its key; every
// question is kept.
struct UseSource
{
    QList<Material> materials;
    mutable QList<SettlementReport::Parameters> asked;

    Source source() const
    {
        Source s;
        s.batch = 7;
        for (const Material &m : materials) {
            s.main.append(m.row);
        }
        s.fetch = [this](const QString &procedure, const SettlementReport::Parameters &parameters) {
            if (procedure == QLatin1String("BC929_03_SP")) {
                return productCatalogue();
            }
            if (procedure == QLatin1String("BC929_03_LH")) {
                return typeCatalogue();
            }
            asked.append(parameters);
            SourceRow key;
            for (const auto &[name, value] : parameters) {
                key.set(name.mid(1), value);
            }
            for (const Material &m : materials) {
                if (procedure == QLatin1String("BC929_03_SUB")
                    && sameKey(m.row, key, {QStringLiteral("MA_NPL"), QStringLiteral("SOTK")})) {
                    return m.products;
                }
            }
            return SourceRows{};
        };
        return s;
    }
};

// `count` products of one material line; "-" for a line whose imported quantity is Null.
Material material(const QString &name, int declaration, int count)
{
    Material m{materialRow(name, name, declaration, count < 0 ? QVariant() : QVariant(100)), {}};
    for (int i = 0; i < count; ++i) {
        m.products.append(productRow(10 + i, 0));
    }
    return m;
}

// "X:2" a line of X with two products, "X:-" a line of X without an imported quantity.
UseSource materials(const QStringList &lines)
{
    UseSource s;
    int declaration = 100;
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char(':'), 0, 0);
        const QString count = line.section(QLatin1Char(':'), 1, 1);
        s.materials.append(material(name, ++declaration, count == QLatin1String("-") ? -1 : count.toInt()));
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// Procedures answering from the test's rows

// The rows a test procedure returns: each column cast to its type, the values bound, in order.
struct Column
{
    const char *name;
    const char *type;
};

QString selectRows(const QList<Column> &columns, const QList<QVariantList> &rows, QVariantList &params)
{
    QStringList selects;
    const auto select = [&](const QVariantList *values, int order) -> QString {
        QStringList items{QStringLiteral("%1 AS ROW_NO").arg(order)};
        for (int c = 0; c < columns.size(); ++c) {
            items << QStringLiteral("CAST(? AS %1) AS %2")
                         .arg(QLatin1String(columns.at(c).type), QLatin1String(columns.at(c).name));
            params.append(values ? values->at(c) : QVariant());
        }
        return QStringLiteral("SELECT ") + items.join(QStringLiteral(", "));
    };
    if (rows.isEmpty()) {
        return select(nullptr, 0) + QStringLiteral(" WHERE 1 = 0");
    }
    for (int i = 0; i < rows.size(); ++i) {
        selects << select(&rows.at(i), i);
    }
    return QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral(" UNION ALL "))
           + QStringLiteral(") r ORDER BY ROW_NO");
}

const QList<Column> kMaterialColumns{{"NHAP", "DOUBLE PRECISION"},
                                     {"TEN_MA_NPL", "TEXT"},
                                     {"SO_LH_TKN", "TEXT"},
                                     {"NGAY_DKN", "TEXT"},
                                     {"NGAY_THN", "TEXT"},
                                     {"DVT_NPL", "TEXT"},
                                     {"MA_DV", "TEXT"},
                                     {"LAN_TL", "INTEGER"},
                                     {"MA_NPL", "TEXT"},
                                     {"SOTK", "INTEGER"},
                                     {"MA_LHN", "TEXT"},
                                     {"NAMDKN", "INTEGER"},
                                     {"MA_HQ", "TEXT"}};
const QList<Column> kProductColumns{{"MA_SP", "TEXT"},
                                    {"SOTKX", "INTEGER"},
                                    {"MA_LHX", "TEXT"},
                                    {"NGAY_DKX", "TEXT"},
                                    {"NGAY_THX", "TEXT"},
                                    {"LUONG_SP", "DOUBLE PRECISION"},
                                    {"DM_DON_VI", "DOUBLE PRECISION"},
                                    {"TL_HH", "DOUBLE PRECISION"},
                                    {"XUAT_TR275", "DOUBLE PRECISION"},
                                    {"XUAT_NG275", "DOUBLE PRECISION"},
                                    {"TON", "DOUBLE PRECISION"}};
const QList<Column> kStockColumns{
    {"TEN_MA_NPL", "TEXT"},           {"SOTK", "INTEGER"},        {"NGAY_DK", "TEXT"},
    {"NHAP", "DOUBLE PRECISION"},     {"DVT_NPL", "TEXT"},        {"LUONG_SD", "DOUBLE PRECISION"},
    {"LUONG_TX", "DOUBLE PRECISION"}, {"TON", "DOUBLE PRECISION"}};

QVariantList valuesOf(const SourceRow &row, const QList<Column> &columns)
{
    QVariantList values;
    for (const Column &c : columns) {
        const QVariant v = row.value(QLatin1String(c.name));
        // Dates travel as the day-first text the database layer reads as a date.
        values << (v.typeId() == QMetaType::QDate
                       ? QVariant(v.toDate().toString(QStringLiteral("dd/MM/yyyy")))
                   : v.typeId() == QMetaType::QDateTime
                       ? QVariant(v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")))
                       : v);
    }
    return values;
}

// Test bodies on the report procedures (for enterprise DN1 at HQ1, batch 7), the built bodies
// back afterwards.
class TestProcedures
{
public:
    TestProcedures(const QList<Material> &materials, const SourceRows &stock)
        : m_materials(materials)
        , m_stock(stock)
    {
        for (const char *name :
             {"BC01", "BC01_SUBREPORT", "BC929_03_SUB", "BC929_03_SP", "BC929_03_LH", "BC05"}) {
            m_saved.append({QLatin1String(name), ProcedureRegistry::find(QLatin1String(name))->body});
        }
        ProcedureRegistry::setBody(QStringLiteral("BC01"), [this](ProcedureCall &call) {
            QList<QVariantList> rows;
            if (ours(call, "@MADV", "@MAHQ", "@LANTL")) {
                for (const Material &m : m_materials) {
                    rows.append(valuesOf(m.row, kMaterialColumns));
                }
            }
            answer(call, kMaterialColumns, rows);
        });
        // The forms read the narrower form, its texts made of the catalogues below.
        const Procedure::Body products = [this](ProcedureCall &call) {
            ++m_subReports;
            QList<QVariantList> rows;
            if (ours(call, "@MA_DV", "@MA_HQ", "@LAN_TL")) {
                const SourceRow key{{QStringLiteral("MA_NPL"), call.value(QStringLiteral("@MA_NPL"))},
                                    {QStringLiteral("SOTK"), call.value(QStringLiteral("@SOTK"))},
                                    {QStringLiteral("MA_LHN"), call.value(QStringLiteral("@MA_LHN"))},
                                    {QStringLiteral("NAMDKN"), call.value(QStringLiteral("@NAMDKN"))}};
                for (const Material &m : m_materials) {
                    if (sameKey(m.row, key,
                                {QStringLiteral("MA_NPL"), QStringLiteral("SOTK"), QStringLiteral("MA_LHN"),
                                 QStringLiteral("NAMDKN")})) {
                        for (const SourceRow &p : m.products) {
                            rows.append(valuesOf(p, kProductColumns));
                        }
                    }
                }
            }
            if (m_failSubReport) {
                throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("BC01_SUBREPORT"),
                            QStringLiteral("the sub-report failed"));
            }
            answer(call, kProductColumns, rows);
        };
        ProcedureRegistry::setBody(QStringLiteral("BC01_SUBREPORT"), products);
        ProcedureRegistry::setBody(QStringLiteral("BC929_03_SUB"), products);
        ProcedureRegistry::setBody(QStringLiteral("BC929_03_SP"), [](ProcedureCall &call) {
            const QList<Column> columns{{"MA_SP", "TEXT"}, {"TEN_SP", "TEXT"}, {"TEN_DVT", "TEXT"}};
            QList<QVariantList> rows;
            if (call.value(QStringLiteral("@MA_DV")).toString() == QLatin1String("DN1")
                && call.value(QStringLiteral("@MA_HQ")).toString() == QLatin1String("HQ1")) {
                for (const SourceRow &p : productCatalogue()) {
                    rows.append(valuesOf(p, columns));
                }
            }
            answer(call, columns, rows);
        });
        ProcedureRegistry::setBody(QStringLiteral("BC929_03_LH"), [](ProcedureCall &call) {
            const QList<Column> columns{{"MA_LH", "TEXT"}, {"TEN_VT", "TEXT"}};
            QList<QVariantList> rows;
            for (const SourceRow &t : typeCatalogue()) {
                rows.append(valuesOf(t, columns));
            }
            answer(call, columns, rows);
        });
        ProcedureRegistry::setBody(QStringLiteral("BC05"), [this](ProcedureCall &call) {
            QList<QVariantList> rows;
            if (ours(call, "@MADV", "@MAHQ", "@LANTL")) {
                for (const SourceRow &s : m_stock) {
                    rows.append(valuesOf(s, kStockColumns));
                }
            }
            answer(call, kStockColumns, rows);
        });
    }
    ~TestProcedures()
    {
        for (const auto &[name, body] : m_saved) {
            ProcedureRegistry::setBody(name, body);
        }
    }
    int subReports() const { return m_subReports; }
    void failSubReport() { m_failSubReport = true; }

private:
    static bool ours(ProcedureCall &call, const char *enterprise, const char *office, const char *batch)
    {
        return call.value(QLatin1String(enterprise)).toString() == QLatin1String("DN1")
               && call.value(QLatin1String(office)).toString() == QLatin1String("HQ1")
               && call.value(QLatin1String(batch)).toInt() == 7;
    }
    static void answer(ProcedureCall &call, const QList<Column> &columns, const QList<QVariantList> &rows)
    {
        QVariantList params;
        const QString sql = selectRows(columns, rows, params);
        call.setResult(sql, params);
    }

    QList<Material> m_materials;
    SourceRows m_stock;
    QList<std::pair<QString, Procedure::Body>> m_saved;
    int m_subReports = 0;
    bool m_failSubReport = false;
};

class UseFixture : public Sandbox
{
public:
    explicit UseFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.DiaChiDNGCCurr = QStringLiteral("B\u00bec Ninh");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~UseFixture()
    {
        setSignatureClock({});
        setRowLimit(50000);
    }
};

// The batch the workbook tests write: two lines of "Vải bông" (two products, one), a line left
// out, "Chỉ may" without an export; in BC05 the same with a stock below zero.
QList<Material> shortBatch()
{
    const QString cloth = QStringLiteral("V\u00b6i b\u00abng / NPL01");
    const QString thread = QStringLiteral("  Ch\u00d8 may / NPL02  ");
    Material first{materialRow(cloth, QStringLiteral("NPL01"), 101, 500),
                   {productRow(210, 0, 2, 5, 290), productRow(100, 50, 1.5, 0, 140)}};
    first.products[1].set(QStringLiteral("MA_SP"), QStringLiteral(" SP02"));
    Material second{materialRow(cloth, QStringLiteral("NPL01"), 102, 200),
                    {productRow(20, 0.5, 4, 25, 179.5)}};
    Material skipped{materialRow(thread, QStringLiteral("NPL02"), 101, {}), {productRow(1, 1)}};
    Material third{materialRow(thread, QStringLiteral("NPL02"), 103, 30), {}};
    return {first, second, skipped, third};
}

SourceRows shortStock()
{
    SourceRows rows{stockLine(QStringLiteral("V\u00b6i b\u00abng / NPL01"), 500, 190),
                    stockLine(QStringLiteral("V\u00b6i b\u00abng / NPL01"), 200, 170),
                    stockLine(QStringLiteral("-  Ch\u00d8 may / NPL02  ")),
                    stockLine(QStringLiteral("  Ch\u00d8 may / NPL02  "), 30, -10)};
    rows[1].set(QStringLiteral("SOTK"), 102);
    rows[3].set(QStringLiteral("LUONG_SD"), 40);
    return rows;
}

// `count` lines of three raw materials, each on `count` / 3 declarations of two products.
QList<Material> longBatch(int count)
{
    QList<Material> all;
    for (int i = 0; i < count; ++i) {
        const int material = i * 3 / count + 1;
        all.append({materialRow(QStringLiteral("V\u00b6i %1").arg(material),
                                QStringLiteral("NPL%1").arg(material), 100 + i, 10 + i),
                    {productRow(i, 1), productRow(1, 0)}});
    }
    return all;
}

SourceRows longStock(int count)
{
    SourceRows rows;
    for (int i = 0; i < count; ++i) {
        SourceRow row = stockLine(QStringLiteral("V\u00b6i %1").arg(i * 3 / count + 1), 10 + i, i - 2);
        row.set(QStringLiteral("SOTK"), 100 + i);
        rows.append(row);
    }
    return rows;
}

enum class FormId { F03, F03B, F03B1, F04, F04B };

Outcome run(FormId form, bool bySoldQuantity = false)
{
    switch (form) {
    case FormId::F03:
        return ThanhLyBC929::InBC929_03(DossierCommands::currentDossier(7));
    case FormId::F03B:
        return ThanhLyBC929::InBC929_03B(DossierCommands::currentDossier(7), bySoldQuantity);
    case FormId::F03B1:
        return ThanhLyBC929::InBC929_03B1(DossierCommands::currentDossier(7), bySoldQuantity);
    case FormId::F04:
        return ThanhLyBC929::InBC929_04(DossierCommands::currentDossier(7));
    case FormId::F04B:
        return ThanhLyBC929::InBC929_04B(DossierCommands::currentDossier(7));
    }
    return Outcome::Failed;
}

const char *operationOf(FormId form)
{
    switch (form) {
    case FormId::F03:
        return "InBC929_03";
    case FormId::F03B:
        return "InBC929_03B";
    case FormId::F03B1:
        return "InBC929_03B1";
    case FormId::F04:
        return "InBC929_04";
    case FormId::F04B:
        return "InBC929_04B";
    }
    return "";
}

} // namespace

Q_DECLARE_METATYPE(FormId)

/// Forms 03, 03B, 03B1, 04 and 04B: the plans of their rows from procedure rows, then the
/// workbooks written through the frame on both databases.
class Bc929UseTest : public QObject
{
    Q_OBJECT

private slots:
    void form04Rows_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("lastDataRow");
        QTest::addColumn<int>("footer");
        QTest::newRow("every quantity null")
            << QStringList{QStringLiteral("-X"), QStringLiteral("-X")} << 0 << 39;
        QTest::newRow("one row") << QStringList{QStringLiteral("X")} << 10 << 39;
        QTest::newRow("27 rows") << QStringList(27, QStringLiteral("X")) << 36 << 39;
        QTest::newRow("28 rows") << QStringList(28, QStringLiteral("X")) << 37 << 40;
        QTest::newRow("a null between")
            << QStringList{QStringLiteral("X"), QStringLiteral("-X"), QStringLiteral("Y")} << 11 << 39;
    }
    void form04Rows()
    {
        QFETCH(QStringList, names);
        QFETCH(int, lastDataRow);
        QFETCH(int, footer);
        Source source;
        source.main = stockLines(names);
        const Plan plan = ThanhLyBC929::planForm04(source, false);
        QCOMPARE(footerRow(plan), footer);
        QCOMPARE(plan.row(), lastDataRow ? lastDataRow + 1 : 10);
        QVERIFY(formulas(plan).isEmpty());
        if (lastDataRow) {
            // Serial numbers count the written rows only: no gap for a skipped one.
            QCOMPARE(text(plan, lastDataRow, "A"), QString::number(lastDataRow - 9));
            QCOMPARE(text(plan, lastDataRow, "J"), text(plan, lastDataRow, "I"));
        }
        QVERIFY(!plan.at(lastDataRow + 1, "A"));
    }

    void form04Values()
    {
        Source source;
        SourceRow row = stockLine(QStringLiteral("X"), QStringLiteral("12.5"), -3);
        row.set(kName, {});
        row.set(QStringLiteral("LUONG_SD"), -2);
        source.main = {row};
        const Plan plan = ThanhLyBC929::planForm04(source, false);
        // Negatives are shown as they come; a quantity kept as text goes in as its number; a date
        // text as the date; a name that is Null leaves only B empty.
        QCOMPARE(plan.at(10, "E")->value, QVariant(12.5));
        QCOMPARE(plan.at(10, "G")->value.toInt(), -2);
        QCOMPARE(plan.at(10, "I")->value.toInt(), -3);
        QCOMPARE(plan.at(10, "J")->value.toInt(), -3);
        QCOMPARE(plan.at(10, "D")->value, QVariant(QDate(2024, 1, 15)));
        QVERIFY(plan.at(10, "B")->value.isNull());
        QCOMPARE(plan.at(10, "F")->value.toString(), QStringLiteral("m"));
        QVERIFY(!plan.at(10, "K"));
    }

    void form04BTotals_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("totals"); // "row:E formula:caption"
        QTest::addColumn<int>("footer");
        const auto rows = [](std::initializer_list<const char *> names) {
            QStringList all;
            for (const char *n : names) {
                all << QString::fromLatin1(n);
            }
            return all;
        };
        QTest::newRow("three rows of one") << rows({"X", "X", "X"}) << rows({"13:=SUM(E10:E12):X"}) << 39;
        QTest::newRow("X twice then Y")
            << rows({"X", "X", "Y"}) << rows({"12:=SUM(E10:E11):X", "14:=SUM(E13:E13):Y"}) << 39;
        QTest::newRow("X, Y, X") << rows({"X", "Y", "X"})
                                 << rows({"11:=SUM(E10:E10):X", "13:=SUM(E12:E12):Y", "15:=SUM(E14:E14):X"})
                                 << 39;
        QTest::newRow("skipped inside a run") << rows({"X", "-X", "X"}) << rows({"12:=SUM(E10:E11):X"}) << 39;
        QTest::newRow("skipped between runs")
            << rows({"X", "-Y", "Y"}) << rows({"11:=SUM(E10:E10):X", "13:=SUM(E12:E12):Y"}) << 39;
        QTest::newRow("case and trailing blanks")
            << rows({"Vai", "vai", "vai "})
            << rows({"11:=SUM(E10:E10):Vai", "13:=SUM(E12:E12):vai", "15:=SUM(E14:E14):vai "}) << 39;
        QTest::newRow("nothing written") << rows({"-X", "-Y"}) << QStringList() << 39;
        QTest::newRow("30 rows of one")
            << QStringList(30, QStringLiteral("X")) << rows({"40:=SUM(E10:E39):X"}) << 43;
    }
    void form04BTotals()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, totals);
        QFETCH(int, footer);
        Source source;
        source.main = stockLines(names);
        const Plan plan = ThanhLyBC929::planForm04(source, true);
        QStringList seen;
        int serial = 0;
        for (int row = 10; row < plan.row(); ++row) {
            const Cell *e = plan.at(row, "E");
            QVERIFY(e);
            if (!e->formula) {
                // Serial numbers run on over the runs; totals rows take none.
                QCOMPARE(text(plan, row, "A"), QString::number(++serial));
                continue;
            }
            const QString sum = e->value.toString();
            QVERIFY(!plan.at(row, "A"));
            QVERIFY(!plan.at(row, "F"));
            QVERIFY(!plan.at(row, "H"));
            for (const char *column : {"G", "I", "J"}) {
                QCOMPARE(text(plan, row, column),
                         QString(sum).replace(QLatin1Char('E'), QLatin1String(column)));
                QVERIFY(plan.at(row, column)->bold);
            }
            const Cell *caption = plan.at(row, "B");
            QVERIFY(caption->bold);
            QCOMPARE(caption->horizontal, Align::Right);
            QVERIFY(caption->value.toString().startsWith(QStringLiteral("Tæng céng:")));
            seen << QStringLiteral("%1:%2:%3").arg(row).arg(sum, caption->value.toString().mid(10));
        }
        QCOMPARE(seen, totals);
        QCOMPARE(plan.merges().size(), totals.size());
        for (const Merge &m : plan.merges()) {
            QCOMPARE(m.firstColumn, 2);
            QCOMPARE(m.lastColumn, 4);
            QCOMPARE(m.lastRow, m.firstRow);
        }
        QCOMPARE(footerRow(plan), footer);
    }

    void form04BShowsNegativesAsZero()
    {
        Source source;
        source.main = {stockLine(QStringLiteral("X"), -4, -1), stockLine(QStringLiteral("X"), 6, 2)};
        source.main[0].set(QStringLiteral("LUONG_SD"), -3);
        const Plan plan = ThanhLyBC929::planForm04(source, true);
        QCOMPARE(plan.at(10, "E")->value.toDouble(), 0.0);
        QCOMPARE(plan.at(10, "I")->value.toDouble(), 0.0);
        QCOMPARE(plan.at(10, "J")->value.toDouble(), 0.0);
        // Only the imported and left quantities are clamped.
        QCOMPARE(plan.at(10, "G")->value.toDouble(), -3.0);
        QCOMPARE(plan.at(11, "E")->value.toDouble(), 6.0);
    }

    void form03Groups_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("groupRows"); // first row of each reported line
        QTest::addColumn<int>("merges");
        QTest::addColumn<int>("footer");
        QTest::newRow("used by no export")
            << QStringList{QStringLiteral("X:0"), QStringLiteral("Y:1")} << QList<int>{11, 12} << 0 << 39;
        QTest::newRow("five products")
            << QStringList{QStringLiteral("X:5"), QStringLiteral("Y:1")} << QList<int>{11, 16} << 7 << 39;
        QTest::newRow("nulls between") << QStringList{QStringLiteral("X:-"), QStringLiteral("X:2"),
                                                      QStringLiteral("Y:-"), QStringLiteral("Y:1")}
                                       << QList<int>{11, 13} << 7 << 39;
        QTest::newRow("every quantity null")
            << QStringList{QStringLiteral("X:-"), QStringLiteral("Y:-")} << QList<int>{} << 0 << 39;
        QTest::newRow("data ending on row 50")
            << QStringList(20, QStringLiteral("X:2")) << QList<int>{} << 140 << 53;
    }
    void form03Groups()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, groupRows);
        QFETCH(int, merges);
        QFETCH(int, footer);
        const UseSource s = materials(lines);
        const Plan plan = ThanhLyBC929::planForm03(s.source());
        QCOMPARE(plan.merges().size(), merges);
        QCOMPARE(footerRow(plan), footer);
        QCOMPARE(plan.sheets(), 1);
        // Lines without an imported quantity ask for no products.
        QCOMPARE(s.asked.size(), int(lines.size() - lines.filter(QStringLiteral(":-")).size()));
        for (int i = 0; i < groupRows.size(); ++i) {
            QCOMPARE(text(plan, groupRows.at(i), "A"), QString::number(i + 1));
        }
        for (const Merge &m : plan.merges()) {
            QVERIFY(m.firstColumn == m.lastColumn && m.firstColumn <= 7);
        }
        if (!s.asked.isEmpty()) {
            // The sub-report's parameters by name, from the main row's fields.
            QStringList names;
            for (const auto &[name, value] : s.asked.constFirst()) {
                names << name;
            }
            QCOMPARE(names.join(QLatin1Char(',')),
                     QStringLiteral("@MA_DV,@LAN_TL,@MA_NPL,@SOTK,@MA_LHN,@NAMDKN,@MA_HQ"));
        }
        QVERIFY(formulas(plan).isEmpty());
    }

    void form03Cells()
    {
        UseSource s;
        s.materials
            = {{materialRow(QStringLiteral("X"), QStringLiteral("X"), 101, 100),
                {productRow(12.5, 0), productRow(QVariant(), 3), productRow(QVariant(), QVariant())}}};
        const Plan plan = ThanhLyBC929::planForm03(s.source());
        QCOMPARE(plan.at(11, "F")->value.toDouble(), 100.0);
        QCOMPARE(plan.at(11, "D")->value, QVariant(QDate(2024, 1, 15)));
        QCOMPARE(plan.at(11, "E")->value, QVariant(QDate(2024, 1, 16)));
        QCOMPARE(plan.at(11, "J")->value, QVariant(QDate(2024, 2, 1)));
        // The used quantity adds both parts; a missing part counts 0, none at all leaves P empty.
        QCOMPARE(plan.at(11, "P")->value.toDouble(), 12.5);
        QCOMPARE(plan.at(12, "P")->value.toDouble(), 3.0);
        QVERIFY(plan.at(13, "P")->value.isNull());
        // Form 03 has the quantity exported and no stock column.
        QCOMPARE(plan.at(11, "L")->value.toInt(), 40);
        QVERIFY(!plan.at(11, "Q"));
        QVERIFY(!plan.at(12, "A"));
    }

    void productQuantity_data()
    {
        QTest::addColumn<double>("used");
        QTest::addColumn<QVariant>("norm");
        QTest::addColumn<QVariant>("loss");
        QTest::addColumn<double>("quantity");
        QTest::newRow("norm 2, loss 5") << 210.0 << QVariant(2) << QVariant(5) << 100.0;
        QTest::newRow("norm 4, loss 25") << 100.0 << QVariant(4) << QVariant(25) << 20.0;
        QTest::newRow("norm 0") << 210.0 << QVariant(0) << QVariant(5) << 0.0;
        QTest::newRow("norm no number") << 210.0 << QVariant(QStringLiteral("abc")) << QVariant(5) << 0.0;
        QTest::newRow("norm null") << 210.0 << QVariant() << QVariant(5) << 0.0;
        QTest::newRow("loss no number") << 210.0 << QVariant(2) << QVariant(QStringLiteral("x")) << 105.0;
        QTest::newRow("texts of numbers")
            << 210.0 << QVariant(QStringLiteral(" 2 ")) << QVariant(QStringLiteral("5")) << 100.0;
        QTest::newRow("loss of everything") << 210.0 << QVariant(2) << QVariant(-100) << 0.0;
        QTest::newRow("fifteen digits") << 1.0 << QVariant(3) << QVariant(0) << 0.333333333333333;
    }
    void productQuantity()
    {
        QFETCH(double, used);
        QFETCH(QVariant, norm);
        QFETCH(QVariant, loss);
        QFETCH(double, quantity);
        QCOMPARE(ThanhLyBC929::productQuantity(used, norm, loss), quantity);
    }

    // What a figure becomes as a text of 15 significant digits, as the cells held it.
    void generalFigures_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("figure");
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << 0.3;
        QTest::newRow("a third") << 1.0 / 3 << 0.333333333333333;
        QTest::newRow("two thirds, rounded up") << 2.0 / 3 << 0.666666666666667;
        QTest::newRow("large, past 15 digits") << 123456789012345678.0 << 123456789012346000.0;
        QTest::newRow("small") << 1.0 / 3e7 << 3.33333333333333e-8;
        QTest::newRow("negative") << -2.0 / 3 << -0.666666666666667;
        QTest::newRow("whole") << 365917.0 << 365917.0;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void generalFigures()
    {
        QFETCH(double, value);
        QFETCH(double, figure);
        const double got = ThanhLyBC929::UseCells::general(value);
        QCOMPARE(got, figure);
        QCOMPARE(got, QString::number(value, 'g', 15).toDouble());
    }

    void form03BSections_data()
    {
        QTest::addColumn<int>("totals");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<QList<int>>("serialRows"); // rows of serial numbers 1, 2, ...
        QTest::addColumn<int>("footer");
        const int lessUsed = int(SectionTotals::ImportedLessUsed);
        const int lastLeft = int(SectionTotals::LastLeft);
        QTest::newRow("03B one line, two products")
            << lessUsed << QStringList{QStringLiteral("X:2")}
            << QStringList{QStringLiteral("0:F13:=SUM(F11:F12)"), QStringLiteral("0:P13:=SUM(P11:P12)"),
                           QStringLiteral("0:Q13:=F13-P13")}
            << QList<int>{11} << 39;
        QTest::newRow("03B two materials")
            << lessUsed << QStringList{QStringLiteral("X:1"), QStringLiteral("Y:2")}
            << QStringList{QStringLiteral("0:F12:=SUM(F11:F11)"), QStringLiteral("0:P12:=SUM(P11:P11)"),
                           QStringLiteral("0:Q12:=F12-P12"),      QStringLiteral("0:F15:=SUM(F13:F14)"),
                           QStringLiteral("0:P15:=SUM(P13:P14)"), QStringLiteral("0:Q15:=F15-P15")}
            << QList<int>{11, 13} << 39;
        QTest::newRow("03B1 two declarations, then another")
            << lastLeft << QStringList{QStringLiteral("X:2"), QStringLiteral("X:1"), QStringLiteral("Y:1")}
            << QStringList{QStringLiteral("0:F14:=SUM(F11:F13)"), QStringLiteral("0:Q14:=Q13"),
                           QStringLiteral("0:F16:=SUM(F15:F15)"), QStringLiteral("0:Q16:=Q15")}
            << QList<int>{11, 13, 15} << 39;
        QTest::newRow("03B1 last line without products")
            << lastLeft << QStringList{QStringLiteral("X:1"), QStringLiteral("X:0")}
            << QStringList{QStringLiteral("0:F13:=SUM(F11:F12)"), QStringLiteral("0:Q13:=Q12")}
            << QList<int>{11, 12} << 39;
        QTest::newRow("nulls before, inside and between")
            << lessUsed << QStringList{QStringLiteral("Y:-"), QStringLiteral("X:1"), QStringLiteral("X:-"),
                                       QStringLiteral("X:1"), QStringLiteral("Z:-"), QStringLiteral("Y:1")}
            << QStringList{QStringLiteral("0:F13:=SUM(F11:F12)"), QStringLiteral("0:P13:=SUM(P11:P12)"),
                           QStringLiteral("0:Q13:=F13-P13"),      QStringLiteral("0:F15:=SUM(F14:F14)"),
                           QStringLiteral("0:P15:=SUM(P14:P14)"), QStringLiteral("0:Q15:=F15-P15")}
            << QList<int>{11, 12, 14} << 39;
        QTest::newRow("case and trailing blanks")
            << lastLeft
            << QStringList{QStringLiteral("Vai:1"), QStringLiteral("vai:1"), QStringLiteral("vai :1")}
            << QStringList{QStringLiteral("0:F12:=SUM(F11:F11)"), QStringLiteral("0:Q12:=Q11"),
                           QStringLiteral("0:F14:=SUM(F13:F13)"), QStringLiteral("0:Q14:=Q13"),
                           QStringLiteral("0:F16:=SUM(F15:F15)"), QStringLiteral("0:Q16:=Q15")}
            << QList<int>{11, 13, 15} << 39;
        QTest::newRow("every quantity null")
            << lessUsed << QStringList{QStringLiteral("X:-")} << QStringList() << QList<int>{} << 39;
        QTest::newRow("last totals on row 60")
            << lastLeft << QStringList(49, QStringLiteral("X:1"))
            << QStringList{QStringLiteral("0:F60:=SUM(F11:F59)"), QStringLiteral("0:Q60:=Q59")}
            << QList<int>{11} << 63;
    }
    void form03BSections()
    {
        QFETCH(int, totals);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, formulas);
        QFETCH(QList<int>, serialRows);
        QFETCH(int, footer);
        const Plan plan = ThanhLyBC929::planForm03B(materials(lines).source(), false, SectionTotals(totals));
        QCOMPARE(::formulas(plan), formulas);
        for (const QString &f : formulas) {
            const int row = f.section(QLatin1Char(':'), 1, 1).mid(1).toInt();
            const Cell *caption = plan.at(row, "B");
            QVERIFY(caption && caption->bold && caption->horizontal == Align::Right);
            QVERIFY(caption->value.toString().startsWith(QStringLiteral("Tæng céng:")));
            QVERIFY(!plan.at(row, "A"));
        }
        for (int i = 0; i < serialRows.size(); ++i) {
            QCOMPARE(text(plan, serialRows.at(i), "A"), QString::number(i + 1));
        }
        QCOMPARE(footerRow(plan), footer);
    }

    void form03BCaptionKeepsTheName()
    {
        UseSource s = materials({QStringLiteral("X:1")});
        s.materials[0].row.set(kName, QStringLiteral("V\u00b6i / A "));
        const Plan plan = ThanhLyBC929::planForm03B(s.source(), false, SectionTotals::ImportedLessUsed);
        QCOMPARE(text(plan, 12, "B"), QStringLiteral("Tæng céng:V\u00b6i / A "));
        QCOMPARE(plan.merges().constLast().firstColumn, 2);
        QCOMPARE(plan.merges().constLast().lastColumn, 5);
    }

    void form03BQuantityBox_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QVariant>("norm");
        QTest::addColumn<double>("shown");
        QTest::newRow("not ticked") << false << QVariant(2) << 40.0;
        QTest::newRow("ticked") << true << QVariant(2) << 100.0;
        QTest::newRow("ticked, norm 0") << true << QVariant(0) << 0.0;
        QTest::newRow("ticked, norm no number") << true << QVariant(QStringLiteral("n/a")) << 0.0;
    }
    void form03BQuantityBox()
    {
        QFETCH(bool, ticked);
        QFETCH(QVariant, norm);
        QFETCH(double, shown);
        UseSource s;
        s.materials = {{materialRow(QStringLiteral("X"), QStringLiteral("X"), 101, 300),
                        {productRow(200, 10, norm, 5, QStringLiteral("90"))}}};
        for (const SectionTotals totals : {SectionTotals::ImportedLessUsed, SectionTotals::LastLeft}) {
            const Plan plan = ThanhLyBC929::planForm03B(s.source(), ticked, totals);
            QCOMPARE(plan.at(11, "L")->value.toDouble(), shown);
            QCOMPARE(plan.at(11, "P")->value.toDouble(), 210.0);
            QCOMPARE(plan.at(11, "Q")->value, QVariant(90.0));
            QCOMPARE(plan.at(11, "N")->value, norm);
        }
    }

    void form03BContinuation_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("secondSerialRow"); // where serial number 1 of the last sheet sits
        QTest::newRow("totals on the limit")
            << 14 << QStringList{QStringLiteral("X:3"), QStringLiteral("Y:1")}
            << QStringList{QStringLiteral("0:F14:=SUM(F11:F13)"), QStringLiteral("0:Q14:=Q13"),
                           QStringLiteral("1:F12:=SUM(F11:F11)"), QStringLiteral("1:Q12:=Q11")}
            << 2 << 11;
        QTest::newRow("totals below the limit")
            << 14 << QStringList{QStringLiteral("X:2"), QStringLiteral("Y:1")}
            << QStringList{QStringLiteral("0:F13:=SUM(F11:F12)"), QStringLiteral("0:Q13:=Q12"),
                           QStringLiteral("0:F15:=SUM(F14:F14)"), QStringLiteral("0:Q15:=Q14")}
            << 1 << 11;
        QTest::newRow("a section runs past the limit")
            << 14 << QStringList{QStringLiteral("X:2"), QStringLiteral("X:3"), QStringLiteral("Y:1")}
            << QStringList{QStringLiteral("0:F16:=SUM(F11:F15)"), QStringLiteral("0:Q16:=Q15"),
                           QStringLiteral("1:F12:=SUM(F11:F11)"), QStringLiteral("1:Q12:=Q11")}
            << 2 << 11;
        QTest::newRow("the last section never goes on")
            << 14 << QStringList{QStringLiteral("X:5")}
            << QStringList{QStringLiteral("0:F16:=SUM(F11:F15)"), QStringLiteral("0:Q16:=Q15")} << 1 << 11;
    }
    void form03BContinuation()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, formulas);
        QFETCH(int, sheets);
        QFETCH(int, secondSerialRow);
        setRowLimit(limit);
        Plan plan = ThanhLyBC929::planForm03B(materials(lines).source(), false, SectionTotals::LastLeft);
        setRowLimit(50000);
        QCOMPARE(::formulas(plan), formulas);
        QCOMPARE(plan.sheets(), sheets);
        QCOMPARE(text(plan, secondSerialRow, "A", sheets - 1), QStringLiteral("1"));
        plan.end();
        if (sheets > 1) {
            // The sheet left is ruled to the row under its last totals row.
            QCOMPARE(plan.ends().constFirst().end,
                     formulas.constFirst().section(QLatin1Char(':'), 1, 1).mid(1).toInt() + 1);
        }
    }

    void form03GoesOnInAnotherSheet()
    {
        setRowLimit(13);
        const Plan plan = ThanhLyBC929::planForm03(
            materials({QStringLiteral("X:2"), QStringLiteral("Y:2"), QStringLiteral("Z:1")}).source());
        setRowLimit(50000);
        // A group is never split: the second starts the next sheet, and the numbers run on.
        QCOMPARE(plan.sheets(), 2);
        QCOMPARE(text(plan, 11, "A", 1), QStringLiteral("2"));
        QCOMPARE(text(plan, 13, "A", 1), QStringLiteral("3"));
    }

    // -----------------------------------------------------------------------------------------
    // Written through the frame

    void hooksLeadToTheForms()
    {
        for (const char *name : {"InBC929_03", "InBC929_03B", "InBC929_03B1", "InBC929_04", "InBC929_04B"}) {
            QVERIFY2(DossierHooks::has(QLatin1String(name)), name);
        }
    }

    void writtenWorkbooks_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<FormId>("form");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto row = [&](const char *name, FormId form, const char *batch, int limit) {
                QTest::addRow("%s %s", k.constData(), name)
                    << kind << form << QString::fromLatin1(batch) << limit
                    << QStringLiteral("reports/bc929use-%1.txt").arg(QLatin1String(name));
            };
            row("03-short", FormId::F03, "short", 50000);
            row("03B-short", FormId::F03B, "short", 50000);
            row("03B1-short", FormId::F03B1, "short", 50000);
            row("03B1-long", FormId::F03B1, "long", 50000);
            row("03B1-continued", FormId::F03B1, "short", 12);
            row("04-short", FormId::F04, "short", 50000);
            row("04B-short", FormId::F04B, "short", 50000);
            row("04B-long", FormId::F04B, "long", 50000);
        }
    }
    void writtenWorkbooks()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(FormId, form);
        QFETCH(QString, batch);
        QFETCH(int, limit);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        UseFixture fx(db);
        const bool isLong = batch == QLatin1String("long");
        const TestProcedures procedures(isLong ? longBatch(15) : shortBatch(),
                                        isLong ? longStock(30) : shortStock());
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        QCOMPARE(run(form), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
    }

    void reexportedFractions_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<FormId>("form");
        QTest::addColumn<QList<int>>("rows"); // of declarations 10, 11 and 12
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s 04", k.constData()) << kind << FormId::F04 << QList<int>{10, 11, 12};
            QTest::addRow("%s 04B", k.constData()) << kind << FormId::F04B << QList<int>{10, 11, 13};
        }
    }
    // BC05 itself over a batch whose first line re-exports nothing: the later lines' re-exported
    // quantities reach the sheet as they are, fractions kept.
    void reexportedFractions()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(FormId, form);
        QFETCH(QList<int>, rows);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        UseFixture fx(db);
        for (const auto &[sotk, material, opening, left] :
             {std::tuple{10, "M1", 100.0, 100.0}, {11, "M1", 3000.0, 993.181}, {12, "M2", 1.0, 0.723}}) {
            QVERIFY(fx.exec(QStringLiteral("INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, "
                                           "NAMDK, MA_NPL, TON, TON_DAU) VALUES ('DN1', 7, ?, 'NSX01', "
                                           "'HQ1', 2024, ?, ?, ?)"),
                            {sotk, QLatin1String(material), left, opening}));
        }
        for (const auto &[sotk, material, quantity] : {std::tuple{11, "M1", 2006.819}, {12, "M2", 0.277}}) {
            QVERIFY(fx.exec(QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, "
                                           "SOTKN, MA_LHN, NAMDKN, XUAT) VALUES ('DN1', 7, 'HQ1', 'HQ1', "
                                           "?, ?, 'NSX01', 2024, ?)"),
                            {QLatin1String(material), sotk, quantity}));
        }
        ScriptedDialogs dialogs;
        QCOMPARE(run(form), Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        const QList<double> reexported{0, 2006.819, 0.277};
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(sheet.Cells(rows.at(i), 8).Value().toDouble(), reexported.at(i));
        }
    }

    void emptyBatchSaysSo_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<FormId>("form");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const FormId form : {FormId::F03, FormId::F03B, FormId::F03B1, FormId::F04, FormId::F04B}) {
                QTest::addRow("%s %s", qPrintable(kindName), operationOf(form)) << kind << form;
            }
        }
    }
    void emptyBatchSaysSo()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(FormId, form);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        UseFixture fx(db);
        const TestProcedures procedures({}, {});
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(run(form), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void theDossierBoxReachesColumnL_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not ticked") << QStringLiteral("0") << QStringLiteral("40");
        QTest::newRow("ticked") << QStringLiteral("1") << QStringLiteral("100");
    }
    void theDossierBoxReachesColumnL()
    {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        UseFixture fx(db);
        const TestProcedures procedures(shortBatch(), {});
        ScriptedDialogs dialogs;
        QVERIFY(DossierHooks::get(QStringLiteral("InBC929_03B1"))(
            DossierCommands::currentDossier(7), {.bySoldQuantity = box == QLatin1String("1")}));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        QCOMPARE(sheet.Range(QStringLiteral("L11")).Text(), shown);
        QCOMPARE(sheet.Range(QStringLiteral("P11")).Text(), QStringLiteral("210"));
    }

    void aFailingSubReportShowsNothing_data()
    {
        QTest::addColumn<FormId>("form");
        QTest::newRow("03") << FormId::F03;
        QTest::newRow("03B1") << FormId::F03B1;
    }
    void aFailingSubReportShowsNothing()
    {
        QFETCH(FormId, form);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        UseFixture fx(db);
        TestProcedures procedures(shortBatch(), {});
        procedures.failSubReport();
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        QCOMPARE(run(form), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        const QString location
            = QStringLiteral("Module:ThanhLyBC929\\Sub:%1()\\").arg(QLatin1String(operationOf(form)));
        QVERIFY2(shown.contains(location), qPrintable(shown));
        QVERIFY(!QApplication::overrideCursor());
    }
};

PARV_TEST(Bc929UseTest)
#include "tst_bc929use.moc"
