#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/decision929/Forms05.h"
#include "reports/frame/SignatureFooter.h"
#include "reports/frame/TaxLeft.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QHash>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::Source;

namespace {

// A main row of declaration `number` (type NSX01, 2024, office HQ1) and raw material `material`.
SourceRow mainRow(int number, const QString &material, const QVariant &office = QStringLiteral("HQ1"))
{
    return {{QStringLiteral("SO_NGAY_TKN"), QStringLiteral("%1/NSX01 05/01/2024").arg(number)},
            {QStringLiteral("SOTKN"), number},
            {QStringLiteral("MA_LHN"), QStringLiteral("NSX01")},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("NGAY_DKN"), QStringLiteral("2024-01-05")},
            {QStringLiteral("MA_HQ"), office},
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("LAN_TL"), 1},
            {QStringLiteral("MA_NPL"), material},
            {QStringLiteral("TEN_MA_NPL"), QString(QStringLiteral("V\u00b6i ") + material)},
            {QStringLiteral("DVT_NPL"), QStringLiteral("m")},
            {QStringLiteral("CIF"), 1.5},
            {QStringLiteral("TYGIA_USD"), 23000}};
}

// The i-th export declaration that used a raw material.
SourceRow subRow(int i, const QVariant &stock = 5)
{
    return {{QStringLiteral("CIF"), 2.5},
            {QStringLiteral("TYGIA_VND"), 23000},
            {QStringLiteral("TS_XNK"), 10},
            {QStringLiteral("SO_NGAY_TKX"), QStringLiteral("%1/XSX01 03/02/2024").arg(200 + i)},
            {QStringLiteral("SOTKX"), 200 + i},
            {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
            {QStringLiteral("NAMDKX"), 2024},
            {QStringLiteral("NGAY_DKX"), QStringLiteral("2024-02-01")},
            {QStringLiteral("Ngay_THX"), QStringLiteral("2024-02-03")},
            {QStringLiteral("LUONG_SD"), 10 * (i + 1)},
            {QStringLiteral("TON"), stock},
            {QStringLiteral("TONG_THUE_HKT"), 100 * (i + 1)}};
}

// A source whose main rows each have the given number of sub-rows; the sub-report is asked by
// the raw material's code.
struct Rows
{
    SourceRows main;
    QHash<QString, SourceRows> subs;
    QStringList asked;

    void add(const SourceRow &row, int subRows)
    {
        main << row;
        SourceRows rows;
        for (int i = 0; i < subRows; ++i) {
            rows << subRow(i);
        }
        subs.insert(row.value(QStringLiteral("MA_NPL")).toString(), rows);
    }
    Source source()
    {
        Source s;
        s.batch = 1;
        s.main = main;
        s.fetch = [this](const QString &procedure, const SettlementReport::Parameters &parameters) {
            asked << procedure;
            for (const auto &[name, value] : parameters) {
                if (name == QLatin1String("@MANPL")) {
                    return subs.value(value.toString());
                }
            }
            return SourceRows{};
        };
        return s;
    }
};

// Cells and formulas named in one text, apart by blanks.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// "11:K" style: the formula at a cell, or "-" when the cell holds none.
QString formulaAt(const Plan &plan, int row, const char *column, int sheet = 0)
{
    const Cell *c = plan.at(sheet, row, columnNumber(QLatin1String(column)));
    return c && c->formula ? c->value.toString() : QStringLiteral("-");
}

QVariant valueAt(const Plan &plan, int row, const char *column)
{
    const Cell *c = plan.at(row, column);
    return c ? c->value : QVariant();
}

bool boldAt(const Plan &plan, int row, const char *column)
{
    const Cell *c = plan.at(row, column);
    return c && c->bold;
}

QStringList mergesOf(const Plan &plan)
{
    QStringList all;
    for (const Merge &m : plan.merges()) {
        all << QStringLiteral("%1%2:%3%4")
                   .arg(columnLetters(m.firstColumn))
                   .arg(m.firstRow)
                   .arg(columnLetters(m.lastColumn))
                   .arg(m.lastRow);
    }
    return all;
}

// Tax left per declaration number: 101 has 1500, 102 none.
QString taxLeft(qint32 SOTK, const QString &, qint16)
{
    return SOTK == 101 ? QStringLiteral("1500") : SOTK == 103 ? QStringLiteral("0.75") : QString();
}

// Test bodies on the forms' procedures: batch 1 three raw materials (1, 2 and 0 export
// declarations) of declarations 101 and 102; batch 2 thirty raw materials, two to a
// declaration; batch 0 nothing. The sub-report gives (code number mod 3) rows. The tax left of a
// declaration is ten times its number but for 102, which has none. The built bodies come back
// afterwards.
class FormBodies
{
public:
    FormBodies()
    {
        const QString main = QStringLiteral(
            "WITH RECURSIVE r(n) AS (SELECT 1 WHERE CAST(? AS INTEGER) > 0 UNION ALL SELECT n + 1 FROM r "
            "WHERE n < CASE CAST(? AS INTEGER) WHEN 1 THEN 3 ELSE 30 END) "
            "SELECT CAST(100 + (n + 1) / 2 AS TEXT) || '/NSX01 05/01/2024' AS SO_NGAY_TKN, "
            "100 + (n + 1) / 2 AS SOTKN, 'NSX01' AS MA_LHN, 2024 AS NAMDKN, '2024-01-05' AS NGAY_DKN, "
            "'HQ1' AS MA_HQ, ? AS MA_DV, CAST(? AS INTEGER) AS LAN_TL, 'M' || CAST(n AS TEXT) AS MA_NPL, "
            "? || CAST(n AS TEXT) AS TEN_MA_NPL, 'm' AS DVT_NPL, 1.5 AS CIF, 23000 AS TYGIA_USD "
            "FROM r ORDER BY n");
        const QString sub = QStringLiteral(
            "WITH RECURSIVE r(i) AS (SELECT 1 WHERE CAST(SUBSTR(CAST(? AS TEXT), 2) AS INTEGER) % 3 > 0 "
            "UNION ALL SELECT i + 1 FROM r WHERE i < CAST(SUBSTR(CAST(? AS TEXT), 2) AS INTEGER) % 3) "
            "SELECT 2.5 AS CIF, 23000 AS TYGIA_VND, 10 AS TS_XNK, "
            "CASE WHEN i = 1 THEN '' ELSE CAST(200 + i AS TEXT) || '/XSX01 03/02/2024' END AS SO_NGAY_TKX, "
            "200 + i AS SOTKX, 'XSX01' AS MA_LHX, 2008 AS NAMDKX, '2024-02-01' AS NGAY_DKX, "
            "'2024-02-03' AS Ngay_THX, 10 * i AS LUONG_SD, CASE WHEN i = 1 THEN 5 ELSE -1 END AS TON, "
            "100 * i AS TONG_THUE_HKT FROM r ORDER BY i");
        const auto mainBody = [main](ProcedureCall &call) {
            const QVariant batch = call.value(QStringLiteral("@LANTL"));
            call.setResult(main, {batch, batch, call.value(QStringLiteral("@MADV")), batch,
                                  QStringLiteral("V\u00b6i M")});
        };
        const auto subBody = [sub](ProcedureCall &call) {
            const QVariant material = call.value(QStringLiteral("@MANPL"));
            call.setResult(sub, {material, material});
        };
        replace(QStringLiteral("BC929_05"), mainBody);
        replace(QStringLiteral("BC929_05_USD"), mainBody);
        replace(QStringLiteral("BC929_05_SUBREPORT"), subBody);
        replace(QStringLiteral("BC929_05_SUB"), subBody);
        replace(QStringLiteral("BC929_05_CT_SUB"), subBody);
        replace(QStringLiteral("BC929_05_USD_SUBREPORT"), subBody);
        replace(QStringLiteral("BC929_05_THUETK"), [this](ProcedureCall &call) {
            ++taxCalls;
            call.setResult(QStringLiteral("SELECT CAST(? AS INTEGER) * 10 AS TONGTHUETON, 0 AS TON_XNK "
                                          "WHERE CAST(? AS INTEGER) <> 102"),
                           {call.value(QStringLiteral("@SOTK")), call.value(QStringLiteral("@SOTK"))});
        });
    }
    ~FormBodies()
    {
        // A new body drops the procedure's whole form: both come back.
        for (const Procedure &saved : std::as_const(m_saved)) {
            ProcedureRegistry::setBody(saved.name, saved.body);
            if (saved.wholeBody) {
                ProcedureRegistry::setWholeBody(saved.name, saved.wholeKeys, saved.wholeBody);
            }
        }
    }
    int taxCalls = 0;

private:
    void replace(const QString &name, Procedure::Body body)
    {
        m_saved.insert(name, *ProcedureRegistry::find(name));
        ProcedureRegistry::setBody(name, std::move(body));
    }
    QHash<QString, Procedure> m_saved;
};

class TaxFixture : public Sandbox
{
public:
    explicit TaxFixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("  C\u00abng ty May  ");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~TaxFixture()
    {
        setSignatureClock({});
        setRowLimit(50000);
    }
    /// An import declaration of `enterprise` at HQ1 in `currency`, taken into `batch` when it
    /// is above 0.
    bool declaration(int number, const QString &currency, const QVariant &dongRate,
                     const QVariant &dollarRate, int batch, const QString &enterprise = QStringLiteral("DN1"))
    {
        if (!exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, _XorN, MA_NT, "
                                 "TyGia_VND, TyGia_USD) VALUES (?, ?, 'NSX01', 'HQ1', 2024, 'N', ?, ?, ?)"),
                  {enterprise, number, currency, dongRate, dollarRate})) {
            return false;
        }
        return batch <= 0
               || exec(
                   QStringLiteral("INSERT INTO DDSTKNFIFO (_DToKhaiMDID, MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, "
                                  "NAMDK) SELECT _DToKhaiMDID, MA_DV, MA_HQ, ?, SOTK, MA_LH, NAMDK "
                                  "FROM DTOKHAIMD WHERE SOTK = ? AND MA_DV = ?"),
                   {batch, number, enterprise});
    }
    QString dollarRates()
    {
        return rows(QStringLiteral("DTOKHAIMD"), QStringLiteral("MA_DV, SOTK, TyGia_USD"));
    }
};

// The dollar-rate window as the program will have it: it remembers what it was set to.
class RateWindow : public FormBase
{
public:
    RateWindow() { setObjectName(QStringLiteral("frmUpdateTyGiaUSD")); }
};

QString cell(const QString &path, const QString &address, int sheet = 1)
{
    WorkbookApplication app;
    return app.Workbooks().Open(path, 0, true).Worksheets(sheet).Range(address).Text();
}

} // namespace

/// Forms 05, 05B, 05 in the enterprise's layout and 05A: their rows planned from procedure rows,
/// the workbooks they write, and 05A's dollar-rate check.
class Bc929TaxTest : public QObject
{
    Q_OBJECT

private slots:
    void hooksAreRegistered()
    {
        for (const char *name : {"InBC929_05", "InBC929_05B", "InBC929_05B_CT", "InBC929_05A"}) {
            QVERIFY2(DossierHooks::has(QLatin1String(name)), name);
        }
    }

    void exportDeclarationText_data()
    {
        QTest::addColumn<QVariant>("numberAndDate");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QVariant>("year");
        QTest::addColumn<QString>("text");
        QTest::newRow("its own text")
            << QVariant(QStringLiteral(" 125/XSX 01/02/2008 ")) << QVariant(125)
            << QVariant(QStringLiteral("XSX01")) << QVariant(2008) << QStringLiteral("125/XSX 01/02/2008");
        QTest::newRow("built from its parts")
            << QVariant(QString()) << QVariant(125) << QVariant(QStringLiteral("XSX01")) << QVariant(2008)
            << QStringLiteral("125/XSX/2008");
        QTest::newRow("null text, short type")
            << QVariant() << QVariant(125) << QVariant(QStringLiteral("XS")) << QVariant(2008)
            << QStringLiteral("125/XS/2008");
        QTest::newRow("null number and type")
            << QVariant() << QVariant() << QVariant() << QVariant(2008) << QStringLiteral("//2008");
    }
    void exportDeclarationText()
    {
        QFETCH(QVariant, numberAndDate);
        QFETCH(QVariant, number);
        QFETCH(QVariant, type);
        QFETCH(QVariant, year);
        QFETCH(QString, text);
        const SourceRow row{{QStringLiteral("SO_NGAY_TKX"), numberAndDate},
                            {QStringLiteral("SOTKX"), number},
                            {QStringLiteral("MA_LHX"), type},
                            {QStringLiteral("NAMDKX"), year}};
        QCOMPARE(ThanhLyBC929::exportDeclarationText(row), text);
    }

    // Form 05 (and 05A, which shares its rows): a group per main row, one total never above 37.
    void singleTotal_data()
    {
        QTest::addColumn<bool>("dollars");
        QTest::addColumn<QList<int>>("subRows");
        QTest::addColumn<int>("totalRow");
        QTest::addColumn<QStringList>("merges");
        for (const bool dollars : {false, true}) {
            const char *form = dollars ? "05A" : "05";
            QTest::addRow("%s one row", form) << dollars << QList<int>{1} << 37 << QStringList();
            QTest::addRow("%s no export", form) << dollars << QList<int>{0, 1} << 37 << QStringList();
            QTest::addRow("%s three exports from row 12", form)
                << dollars << QList<int>{1, 1, 3, 1} << 37
                << (dollars ? words("A12:A14 B12:B14 C12:C14 D12:D14 E12:E14 F12:F14")
                            : words("A12:A14 B12:B14 C12:C14 D12:D14"));
            QTest::addRow("%s data to row 36", form) << dollars << QList<int>(27, 1) << 37 << QStringList();
            QTest::addRow("%s data to row 50", form) << dollars << QList<int>(41, 1) << 51 << QStringList();
        }
    }
    void singleTotal()
    {
        QFETCH(bool, dollars);
        QFETCH(QList<int>, subRows);
        QFETCH(int, totalRow);
        QFETCH(QStringList, merges);
        Rows rows;
        for (int k = 0; k < subRows.size(); ++k) {
            rows.add(mainRow(101, QStringLiteral("M%1").arg(k)), subRows.at(k));
        }
        const Plan plan
            = dollars ? ThanhLyBC929::plan05A(rows.source()) : ThanhLyBC929::plan05(rows.source());
        QCOMPARE(rows.asked.size(), subRows.size());
        QCOMPARE(rows.asked.constFirst(),
                 dollars ? QStringLiteral("BC929_05_USD_SUBREPORT") : QStringLiteral("BC929_05_SUB"));
        QCOMPARE(formulaAt(plan, totalRow, "K"), QStringLiteral("=SUM(K10:K%1)").arg(totalRow - 1));
        QVERIFY(boldAt(plan, totalRow, "K"));
        QCOMPARE(plan.row(), totalRow);
        QCOMPARE(mergesOf(plan), merges);
        // The number counts main rows; a main row without exports has A to D (A to F) only.
        int row = 10;
        for (int k = 0; k < subRows.size(); ++k) {
            QCOMPARE(valueAt(plan, row, "A").toInt(), k + 1);
            QCOMPARE(valueAt(plan, row, "C").toString(), QStringLiteral("V\u00b6i M%1").arg(k));
            QCOMPARE(valueAt(plan, row, "F"),
                     dollars ? QVariant(23000) : QVariant(subRows.at(k) ? 23000 : QVariant()));
            QCOMPARE(plan.at(row, "G") != nullptr, subRows.at(k) > 0);
            for (int i = 0; i < subRows.at(k); ++i) {
                QCOMPARE(valueAt(plan, row + i, "K").toInt(), 100 * (i + 1));
                QCOMPARE(valueAt(plan, row + i, "J").toInt(), 5);
                QCOMPARE(valueAt(plan, row + i, "H"), QVariant(QDate(2024, 2, 3)));
                QCOMPARE(plan.at(row + i, "E") != nullptr, !dollars || i == 0);
            }
            row += std::max(subRows.at(k), 1);
        }
    }

    void stockIsNeverBelowZero_data()
    {
        QTest::addColumn<QVariant>("stock");
        QTest::addColumn<QVariant>("shown");
        QTest::newRow("positive") << QVariant(4.25) << QVariant(4.25);
        QTest::newRow("zero") << QVariant(0) << QVariant(0);
        QTest::newRow("negative") << QVariant(-3) << QVariant(0);
        QTest::newRow("null") << QVariant() << QVariant(0);
        QTest::newRow("numeric text") << QVariant(QStringLiteral("7.5")) << QVariant(7.5);
    }
    void stockIsNeverBelowZero()
    {
        QFETCH(QVariant, stock);
        QFETCH(QVariant, shown);
        Rows rows;
        rows.main << mainRow(101, QStringLiteral("M1"));
        rows.subs.insert(QStringLiteral("M1"), {subRow(0, stock), subRow(1, stock)});
        const Plan p05 = ThanhLyBC929::plan05(rows.source());
        QCOMPARE(valueAt(p05, 10, "J").toDouble(), shown.toDouble());
        QCOMPARE(valueAt(p05, 11, "J").toDouble(), shown.toDouble());
        // 05B and the enterprise's layout show it on the raw material's last row only, in bold.
        const Plan p05B = ThanhLyBC929::plan05B(rows.source(), taxLeft);
        QVERIFY(!p05B.at(10, "J"));
        QCOMPARE(valueAt(p05B, 11, "J").toDouble(), shown.toDouble());
        QVERIFY(boldAt(p05B, 11, "J"));
        const Plan pCT = ThanhLyBC929::plan05B_CT(rows.source(), taxLeft);
        QVERIFY(!pCT.at(10, "M"));
        QCOMPARE(valueAt(pCT, 11, "M").toDouble(), shown.toDouble());
        QVERIFY(boldAt(pCT, 11, "M"));
    }

    // A re-export is a sub-row of its own with its export declaration, its tax and its quantity
    // in the notes, the quantity used being production's; a raw material only re-exported is a
    // line of its own; the sums take the re-exports' tax with the uses'.
    void reexportLines_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("exportColumn");
        QTest::addColumn<QVariant>("exportShown");
        QTest::addColumn<int>("totalRow");
        QTest::addColumn<QString>("sum");
        const QVariant text(QStringLiteral("90/XSX01 03/04/2024"));
        QTest::newRow("05") << "05"
                            << "I"
                            << "K"
                            << "M"
                            << "G" << text << 37 << "=SUM(K10:K36)";
        QTest::newRow("05A") << "05A"
                             << "I"
                             << "K"
                             << "M"
                             << "G" << text << 37 << "=SUM(K10:K36)";
        QTest::newRow("05B") << "05B"
                             << "I"
                             << "K"
                             << "M"
                             << "G" << text << 13 << "=SUM(K10:K12)";
        QTest::newRow("05B_CT") << "05B_CT"
                                << "L"
                                << "N"
                                << "R"
                                << "I" << QVariant(90) << 13 << "=SUM(N10:N12)";
    }
    void reexportLines()
    {
        QFETCH(QString, form);
        QFETCH(QString, used);
        QFETCH(QString, tax);
        QFETCH(QString, notes);
        QFETCH(QString, exportColumn);
        QFETCH(QVariant, exportShown);
        QFETCH(int, totalRow);
        QFETCH(QString, sum);
        SourceRow reexport = subRow(0);
        reexport.set(QStringLiteral("SO_NGAY_TKX"), QStringLiteral("90/XSX01 03/04/2024"));
        reexport.set(QStringLiteral("SOTKX"), 90);
        reexport.set(QStringLiteral("LUONG_SD"), QVariant());
        reexport.set(QStringLiteral("LUONG_TX"), 2.5);
        reexport.set(QStringLiteral("TONG_THUE_HKT"), 55);
        Rows rows;
        rows.main << mainRow(101, QStringLiteral("M1")) << mainRow(101, QStringLiteral("M2"));
        rows.subs.insert(QStringLiteral("M1"), {reexport, subRow(0)});
        rows.subs.insert(QStringLiteral("M2"), {reexport});
        const Plan plan = form == QLatin1String("05")    ? ThanhLyBC929::plan05(rows.source())
                          : form == QLatin1String("05A") ? ThanhLyBC929::plan05A(rows.source())
                          : form == QLatin1String("05B") ? ThanhLyBC929::plan05B(rows.source(), taxLeft)
                                                         : ThanhLyBC929::plan05B_CT(rows.source(), taxLeft);
        const QByteArray u = used.toLatin1();
        const QByteArray t = tax.toLatin1();
        const QByteArray n = notes.toLatin1();
        const QByteArray x = exportColumn.toLatin1();
        const QVariant reexported(QStringLiteral("T\u00b8i xu\u00cat 2.5"));
        for (const int row : {10, 12}) {
            QVERIFY(valueAt(plan, row, u.constData()).isNull());
            QCOMPARE(valueAt(plan, row, n.constData()), reexported);
            QCOMPARE(valueAt(plan, row, t.constData()).toInt(), 55);
            QCOMPARE(valueAt(plan, row, x.constData()), exportShown);
        }
        QCOMPARE(valueAt(plan, 11, u.constData()).toInt(), 10);
        QVERIFY(!plan.at(11, n.constData()));
        QCOMPARE(valueAt(plan, 11, t.constData()).toInt(), 100);
        // The raw material only re-exported is the second line.
        QCOMPARE(valueAt(plan, 12, "A").toInt(), 2);
        QCOMPARE(formulaAt(plan, totalRow, t.constData()), sum);
    }

    // 05B's breaks: a totals row after each run of one declaration (number, type, year, office),
    // the sum over the run's rows and the declaration's whole tax left beside it.
    void declarationBreaks_data()
    {
        QTest::addColumn<QList<int>>("declarations");
        QTest::addColumn<QList<int>>("subRows");
        QTest::addColumn<QList<int>>("totalRows");
        QTest::addColumn<QStringList>("sums");
        QTest::addColumn<int>("end");
        QTest::newRow("one raw material")
            << QList<int>{101} << QList<int>{1} << QList<int>{11} << words("=SUM(K10:K10)") << 12;
        QTest::newRow("two of one declaration")
            << QList<int>{101, 101} << QList<int>{1, 3} << QList<int>{14} << words("=SUM(K10:K13)") << 15;
        QTest::newRow("X, Y") << QList<int>{101, 102} << QList<int>{2, 0} << QList<int>{12, 14}
                              << words("=SUM(K10:K11) =SUM(K13:K13)") << 15;
        QTest::newRow("X, Y, X") << QList<int>{101, 102, 101} << QList<int>{1, 1, 1} << QList<int>{11, 13, 15}
                                 << words("=SUM(K10:K10) =SUM(K12:K12) =SUM(K14:K14)") << 16;
        QTest::newRow("last total on row 37")
            << QList<int>(27, 101) << QList<int>(27, 1) << QList<int>{37} << words("=SUM(K10:K36)") << 38;
    }
    void declarationBreaks()
    {
        QFETCH(QList<int>, declarations);
        QFETCH(QList<int>, subRows);
        QFETCH(QList<int>, totalRows);
        QFETCH(QStringList, sums);
        QFETCH(int, end);
        Rows rows;
        for (int k = 0; k < declarations.size(); ++k) {
            rows.add(mainRow(declarations.at(k), QStringLiteral("M%1").arg(k)), subRows.at(k));
        }
        const Plan plan = ThanhLyBC929::plan05B(rows.source(), taxLeft);
        QCOMPARE(plan.row(), end);
        for (int t = 0; t < totalRows.size(); ++t) {
            const int row = totalRows.at(t);
            QCOMPARE(formulaAt(plan, row, "K"), sums.at(t));
            QVERIFY(boldAt(plan, row, "K"));
            QVERIFY(mergesOf(plan).contains(QStringLiteral("B%1:J%1").arg(row)));
            const Cell *caption = plan.at(row, "B");
            QVERIFY(caption && caption->bold && caption->horizontal == Align::Right);
            const int number = caption->value.toString()
                                   .section(QLatin1Char(' '), -2, -2)
                                   .section(QLatin1Char('/'), 0, 0)
                                   .toInt();
            QVERIFY2(caption->value.toString().startsWith(
                         QStringLiteral(
                             "T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n "
                             "c\u00f1a t\u00ea khai: %1/NSX01 05/01/2024")
                             .arg(number)),
                     qPrintable(caption->value.toString()));
            // 101's tax left stands beside each of its runs; 102 has none, the cell bold all the same.
            QCOMPARE(valueAt(plan, row, "L"), number == 101 ? QVariant(1500.0) : QVariant());
            QVERIFY(boldAt(plan, row, "L"));
            QVERIFY(!plan.at(row, "A"));
        }
        // The sequence number runs on across declarations.
        QCOMPARE(valueAt(plan, totalRows.constLast() - std::max(subRows.constLast(), 1), "A").toInt(),
                 int(declarations.size()));
    }

    void keysCompareTheirParts_data()
    {
        QTest::addColumn<QVariant>("secondOffice");
        QTest::addColumn<QVariant>("secondYear");
        QTest::addColumn<int>("totals");
        QTest::newRow("same declaration") << QVariant(QStringLiteral("HQ1")) << QVariant(2024.0) << 1;
        QTest::newRow("another office") << QVariant(QStringLiteral("HQ2")) << QVariant(2024) << 2;
        QTest::newRow("another year") << QVariant(QStringLiteral("HQ1")) << QVariant(2023) << 2;
        QTest::newRow("office null") << QVariant() << QVariant(2024) << 2;
    }
    void keysCompareTheirParts()
    {
        QFETCH(QVariant, secondOffice);
        QFETCH(QVariant, secondYear);
        QFETCH(int, totals);
        Rows rows;
        rows.add(mainRow(101, QStringLiteral("M1")), 1);
        SourceRow second = mainRow(101, QStringLiteral("M2"), secondOffice);
        second.set(QStringLiteral("NAMDKN"), secondYear);
        rows.add(second, 1);
        const Plan plan = ThanhLyBC929::plan05B(rows.source(), taxLeft);
        int found = 0;
        for (const Cell &c : plan.cells()) {
            found += c.formula ? 1 : 0;
        }
        QCOMPARE(found, totals);
    }

    // The enterprise's layout: declaration number and date apart, the tax rate, the value formulas
    // and three sums per declaration beside the tax left in O.
    void enterpriseLayout()
    {
        Rows rows;
        rows.add(mainRow(101, QStringLiteral("M1")), 3);
        rows.add(mainRow(103, QStringLiteral("M2")), 0);
        SourceRows subs = rows.subs.value(QStringLiteral("M1"));
        subs[1].set(QStringLiteral("SO_NGAY_TKX"), QVariant());
        subs[2].set(QStringLiteral("NGAY_DKX"), QVariant());
        rows.subs.insert(QStringLiteral("M1"), subs);
        const Plan plan = ThanhLyBC929::plan05B_CT(rows.source(), taxLeft);
        QCOMPARE(mergesOf(plan), (words("A10:A12 B10:B12 C10:C12 D10:D12 E10:E12 B13:M13 B15:M15")));
        QCOMPARE(valueAt(plan, 10, "B"), QVariant(101));
        QCOMPARE(valueAt(plan, 10, "C"), QVariant(QDate(2024, 1, 5)));
        QCOMPARE(valueAt(plan, 10, "H"), QVariant(10));
        QCOMPARE(valueAt(plan, 10, "I"), QVariant(200));
        QCOMPARE(valueAt(plan, 10, "J"), QVariant(QDate(2024, 2, 1)));
        // Without its number and date the export declaration is named in J.
        QCOMPARE(valueAt(plan, 11, "J"), QVariant(QStringLiteral("201/XSX/2024")));
        QVERIFY(valueAt(plan, 12, "J").isNull());
        QCOMPARE(formulaAt(plan, 11, "P"), QStringLiteral("=F11*L11"));
        QCOMPARE(formulaAt(plan, 11, "Q"), QStringLiteral("=F11*M11"));
        QVERIFY(!plan.at(11, "M"));
        QCOMPARE(valueAt(plan, 12, "M"), QVariant(5));
        for (const char *column : {"N", "P", "Q"}) {
            QCOMPARE(formulaAt(plan, 13, column),
                     QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(10).arg(12));
            QCOMPARE(formulaAt(plan, 15, column),
                     QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(14).arg(14));
            QVERIFY(boldAt(plan, 15, column));
        }
        QCOMPARE(valueAt(plan, 13, "O"), QVariant(1500.0));
        QCOMPARE(valueAt(plan, 15, "O"), QVariant(0.75));
        QVERIFY(!plan.at(14, "F"));
        QCOMPARE(valueAt(plan, 14, "A"), QVariant(2));
        QCOMPARE(plan.row(), 16);
    }

    // A declaration whose rows go on in the next sheet sums over both sheets.
    void sumsFollowTheRowsAcrossSheets()
    {
        setRowLimit(13);
        Rows rows;
        for (int k = 0; k < 4; ++k) {
            rows.add(mainRow(101, QStringLiteral("M%1").arg(k)), 2);
        }
        ThanhLyBC929::SheetSums sums;
        const Plan plan = ThanhLyBC929::plan05B(rows.source(), taxLeft, &sums);
        setRowLimit(50000);
        // 10-11 and 12-13 on the first sheet, 10-11 and 12-13 on the second, the totals on its 14.
        QCOMPARE(plan.sheets(), 2);
        QCOMPARE(formulaAt(plan, 14, "K", 1), QStringLiteral("=SUM(K10:K13)"));
        QCOMPARE(sums.size(), 1);
        QCOMPARE(sums.constFirst().sheet, 1);
        QCOMPARE(sums.constFirst().row, 14);
        QCOMPARE(sums.constFirst().ranges.size(), 2);
        QCOMPARE(sums.constFirst().ranges.at(0).last, 13);
    }

    // The whole writers over test bodies of the procedures, on both databases: the golden
    // workbook of each form, short, past row 37 and continued with a lowered row limit.
    void writtenForms_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("limit");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            for (const char *form : {"05", "05B", "05B_CT", "05A"}) {
                QTest::addRow("%s %s short", k.constData(), form)
                    << kind << QString::fromLatin1(form) << 1 << 50000;
                QTest::addRow("%s %s long", k.constData(), form)
                    << kind << QString::fromLatin1(form) << 2 << 50000;
                QTest::addRow("%s %s continued", k.constData(), form)
                    << kind << QString::fromLatin1(form) << 2 << 30;
            }
        }
    }
    void writtenForms()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, form);
        QFETCH(int, batch);
        QFETCH(int, limit);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxFixture fx(db);
        FormBodies bodies;
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        QVERIFY(
            DossierHooks::get(QStringLiteral("InBC929_") + form)(DossierCommands::currentDossier(batch), {}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        QVERIFY(!QApplication::overrideCursor());
        const QString path = dialogs.openedDocuments().constFirst();
        const QString dump = ShownWorkbook::dump(path);
        const QString variant = batch == 1      ? QStringLiteral("short")
                                : limit < 50000 ? QStringLiteral("continued")
                                                : QStringLiteral("long");
        const QString golden = QStringLiteral("reports/bc929tax-%1-%2.txt").arg(form.toLower(), variant);
        QCOMPARE(dump, GoldenFile::expected(golden, dump));
        if (form.startsWith(QLatin1String("05B"))) {
            // Each declaration asked once: batch 1 has two, batch 2 fifteen.
            QCOMPARE(bodies.taxCalls, batch == 1 ? 2 : 15);
        }
        if (form == QLatin1String("05A") && batch == 1) {
            // A second run starts from the template's own heading again.
            QVERIFY(
                DossierHooks::get(QStringLiteral("InBC929_05A"))(DossierCommands::currentDossier(batch), {}));
            QCOMPARE(dialogs.openedDocuments().size(), 2);
            for (const QString &shown : dialogs.openedDocuments()) {
                QCOMPARE(cell(shown, QStringLiteral("E8")),
                         QStringLiteral("\u0110\u01a1n gi\u00e1 CIF (USD)"));
            }
        }
        if (form == QLatin1String("05A") && limit < 50000) {
            // The continuation sheets head the value column with its currency too.
            WorkbookApplication app;
            Workbook &book = app.Workbooks().Open(path, 0, true);
            QVERIFY(book.Worksheets().Count() > 1);
            for (int s = 1; s <= book.Worksheets().Count(); ++s) {
                QCOMPARE(book.Worksheets(s).Range(QStringLiteral("E8")).Text(),
                         QStringLiteral("\u0110\u01a1n gi\u00e1 CIF (USD)"));
            }
        }
    }

    // A rate check that cannot count stops before the report, reported once.
    void dollarRateCheckFails()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TaxFixture fx(db);
        FormBodies bodies;
        QVERIFY(fx.exec(QStringLiteral("ALTER TABLE DDSTKNFIFO RENAME TO DDSTKNFIFO_GONE")));
        ScriptedDialogs dialogs;
        QString shown;
        expectErrorWindow(dialogs, &shown);
        dialogs.expectMessage(QString(), MsgResult::Ok);
        QCOMPARE(ThanhLyBC929::InBC929_05A(1), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shown.contains(QStringLiteral("DDSTKNFIFO")), qPrintable(shown));
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void emptyBatches_data()
    {
        QTest::addColumn<QString>("form");
        for (const char *form : {"05", "05B", "05B_CT", "05A"}) {
            QTest::newRow(form) << QString::fromLatin1(form);
        }
    }
    void emptyBatches()
    {
        QFETCH(QString, form);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        TaxFixture fx(db);
        FormBodies bodies;
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QVERIFY(
            !DossierHooks::get(QStringLiteral("InBC929_") + form)(DossierCommands::currentDossier(0), {}));
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    // 05A's dollar rates: those in dollars take their dong rate (every declaration of the
    // enterprise at the office), what is still missing in the batch is said and the rate window
    // opens when the program has it; no workbook then.
    void dollarRateCheck_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("missing"); // currency and dong rate of the batch's second declaration
        QTest::addColumn<bool>("window");
        QTest::addColumn<int>("count");
        for (const auto &[name, kind] : TestDatabase::kinds()) {
            const QByteArray k = name.toLatin1();
            QTest::addRow("%s all in dollars", k.constData()) << kind << QStringLiteral("USD") << false << 0;
            QTest::addRow("%s one in euros, no rate window", k.constData())
                << kind << QStringLiteral("EUR") << false << 1;
            QTest::addRow("%s one in euros, rate window", k.constData())
                << kind << QStringLiteral("EUR") << true << 1;
            QTest::addRow("%s dollars without a dong rate", k.constData())
                << kind << QStringLiteral("USD-") << true << 1;
        }
    }
    void dollarRateCheck()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, missing);
        QFETCH(bool, window);
        QFETCH(int, count);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxFixture fx(db);
        FormBodies bodies;
        const bool noDongRate = missing.endsWith(QLatin1Char('-'));
        QVERIFY(fx.declaration(101, QStringLiteral("USD"), 23000.0, QVariant(), 1));
        QVERIFY(
            fx.declaration(102, missing.left(3), noDongRate ? QVariant() : QVariant(27000.0), QVariant(), 1));
        // Outside the batch: filled when in dollars, never counted; another enterprise's untouched.
        QVERIFY(fx.declaration(103, QStringLiteral("USD"), 23500.0, QVariant(), 0));
        QVERIFY(fx.declaration(104, QStringLiteral("EUR"), 27000.0, QVariant(), 0));
        QVERIFY(fx.declaration(105, QStringLiteral("USD"), 23000.0, QVariant(), 1, QStringLiteral("DN2")));
        std::unique_ptr<RateWindow> rates;
        if (window) {
            rates = std::make_unique<RateWindow>();
            WindowCatalog::add(QStringLiteral("frmUpdateTyGiaUSD"), [&rates] { return rates.get(); });
        } else {
            // A program without the rate window.
            WindowCatalog::remove(QStringLiteral("frmUpdateTyGiaUSD"));
        }
        ScriptedDialogs dialogs;
        QVariant xorN;
        QVariant lanTL;
        if (count) {
            dialogs.expectMessage(
                QStringLiteral("C\u00e3 %1 t\u00ea khai \u00ae\u00ada v\u00b5o thanh l\u00fd "
                               "nh\u00adng ch\u00ada c\u00e3 t\u00fb gi\u00b8 USD")
                    .arg(count),
                MsgResult::Ok);
            if (window) {
                dialogs.expectModal(
                    [&](QWidget *w) {
                        xorN = w->property("Key_XorN");
                        lanTL = w->property("Key_LAN_TL");
                        return 0;
                    },
                    QStringLiteral("frmUpdateTyGiaUSD"));
            }
        }
        const Outcome outcome = ThanhLyBC929::InBC929_05A(1);
        if (window) {
            WindowCatalog::remove(QStringLiteral("frmUpdateTyGiaUSD"));
        }
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(outcome, count ? Outcome::Empty : Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), count ? 0 : 1);
        if (count && window) {
            QCOMPARE(xorN, QVariant(QStringLiteral("N")));
            QCOMPARE(lanTL.toInt(), 1);
        }
        const QString second
            = missing == QLatin1String("USD") ? QStringLiteral("27000") : QStringLiteral("NULL");
        QCOMPARE(fx.dollarRates(), QStringLiteral("DN1|101|23000\nDN1|102|%1\nDN1|103|23500\nDN1|104|NULL\n"
                                                  "DN2|105|NULL")
                                       .arg(second));
    }

    // The tax left is read for the whole batch at the first look-up: each declaration gets its
    // own figures, none of another type, year, enterprise, office or batch; a declaration the
    // batch has no figure for shows none, and one without a type matches no row, not even one
    // stored without a type, nor the empty type's.
    void taxLeftReadOnceForTheBatch_data() { TestDatabase::addKindRows(); }
    void taxLeftReadOnceForTheBatch()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        TaxFixture fx(db);
        const auto summary = [&](const char *enterprise, const char *office, int batch, int sotk,
                                 const QVariant &type, int year, double total, double duty) {
            return fx.exec(
                QStringLiteral("INSERT INTO DTLNPLTH_TH (MA_DV, MA_HQ, LAN_TL, SOTK, MA_LH, NAMDK, "
                               "THUE_TONG_TON, TON_XNK) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {QLatin1String(enterprise), QLatin1String(office), batch, sotk, type, year, total, duty});
        };
        const QString nsx01 = QStringLiteral("NSX01");
        QVERIFY(summary("DN1", "HQ1", 3, 5, nsx01, 2024, 10, 1));
        QVERIFY(summary("DN1", "HQ1", 3, 5, QStringLiteral("NSX02"), 2024, 20, 0.5));
        QVERIFY(summary("DN1", "HQ1", 3, 5, nsx01, 2023, 30, 2));
        QVERIFY(summary("DN1", "HQ1", 3, 6, nsx01, 2024, 40, 3));
        QVERIFY(summary("DN1", "HQ1", 3, 5, QStringLiteral(""), 2024, 50, 4));
        QVERIFY(summary("DN1", "HQ1", 3, 8, QVariant(QMetaType::fromType<QString>()), 2024, 60, 5));
        QVERIFY(summary("DN2", "HQ1", 3, 7, nsx01, 2024, 70, 6));
        QVERIFY(summary("DN1", "HQ2", 3, 7, nsx01, 2024, 80, 7));
        QVERIFY(summary("DN1", "HQ1", 4, 7, nsx01, 2024, 90, 8));

        const QString name = QStringLiteral("BC929_05_THUETK");
        const std::optional<Procedure> own = ProcedureRegistry::find(name);
        QVERIFY(own && own->wholeBody);
        int eachCalls = 0;
        int wholeCalls = 0;
        ProcedureRegistry::setBody(name, [&](ProcedureCall &call) {
            ++eachCalls;
            own->body(call);
        });
        ProcedureRegistry::setWholeBody(name, own->wholeKeys, [&](ProcedureCall &call) {
            ++wholeCalls;
            own->wholeBody(call);
        });
        const auto restore = qScopeGuard([&] {
            ProcedureRegistry::setBody(name, own->body);
            ProcedureRegistry::setWholeBody(name, own->wholeKeys, own->wholeBody);
        });

        struct Asked
        {
            int sotk;
            QString type;
            int year;
            const char *total;
            const char *duty;
        };
        const QList<Asked> asked{
            {5, nsx01, 2024, "10", "1"},
            {5, QStringLiteral("NSX02"), 2024, "20", "0"},
            {5, nsx01, 2023, "30", "2"},
            {6, nsx01, 2024, "40", "3"},
            {5, QStringLiteral(""), 2024, "50", "4"},
            {7, nsx01, 2024, "", ""},
            {9, nsx01, 2024, "", ""},
        };
        TaxLeftLookup lookup(DossierCommands::currentDossier(3));
        for (const Asked &a : asked) {
            const QByteArray where
                = QStringLiteral("%1/%2/%3").arg(a.sotk).arg(a.type).arg(a.year).toLatin1();
            QVERIFY2(lookup.total(a.sotk, a.type, qint16(a.year)) == QLatin1String(a.total),
                     where.constData());
            QVERIFY2(lookup.duty(a.sotk, a.type, qint16(a.year)) == QLatin1String(a.duty), where.constData());
        }
        QCOMPARE(eachCalls, 0);
        QCOMPARE(wholeCalls, 1);

        // Asked first, before the empty type's key is known.
        TaxLeftLookup untyped(DossierCommands::currentDossier(3));
        QCOMPARE(untyped.total(8, QString(), 2024), QString());
        QCOMPARE(untyped.total(5, QString(), 2024), QString());
    }
};

PARV_TEST(Bc929TaxTest)
#include "tst_bc929tax.moc"
