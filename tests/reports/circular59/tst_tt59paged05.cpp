#include "EngineRunner.h"
#include "GoldenFile.h"
#include "RunDossier.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "SmallYear.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/data/Command.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/WaitCursor.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookBorders.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/circular59/ThanhLyBCTT59.h"
#include "reports/frame/ReportRange.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_fixturedossier.h"

#include <QApplication>
#include <QDate>
#include <QTest>

using namespace ReportSheet;
using ReportRange::Choice;
using SettlementReport::Outcome;
using SettlementReport::Source;
using ThanhLyBCTT59::Lookups;

namespace {

QDate day(int d, int m = 1)
{
    return QDate(2024, m, d);
}

// The range dialog answered by the test: every total it was shown, one answer for all.
class ScriptedRange
{
public:
    explicit ScriptedRange(const Choice &answer)
    {
        ReportRange::setAsker([this, answer](int total) {
            totals << total;
            return answer;
        });
    }
    ~ScriptedRange() { ReportRange::setAsker({}); }
    ScriptedRange(const ScriptedRange &) = delete;
    ScriptedRange &operator=(const ScriptedRange &) = delete;

    QList<int> totals;
};

// Declaration D1 (number 1) uses A, B and C, D2 (number 2) uses C and E: four groups, D1's C and
// D2's C being the third. Each declaration has a raw material re-exported and not used from it
// (Z on D1, Y on D2); section 1 holds declaration 9, section 2 declaration 8.
struct PagedCase
{
    SourceRows uses;
    QHash<QString, SourceRows> reexports; // "SOTK|MANPL"
    QHash<QString, SourceRows> exports;   // "SOTK|MANPL"
    QHash<int, SourceRows> sections;
    QHash<int, SourceRows> unusedOf; // by SOTKN
    QStringList taxAsked;

    static SourceRow keys(int sotk, const char *material)
    {
        return {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},          {QStringLiteral("LAN_TL"), 3},
                {QStringLiteral("MA_NPL"), QString::fromLatin1(material)}, {QStringLiteral("SOTKN"), sotk},
                {QStringLiteral("MA_LHN"), QStringLiteral("NT59")},        {QStringLiteral("NAMDKN"), 2024},
                {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")}};
    }
    // The raw material's label tells the row's kind: "use C" on a use row, "re C" on a
    // re-export.
    static SourceRow withImport(SourceRow row, const char *kind, const char *material)
    {
        row.set(QStringLiteral("NGAY_DKN"), day(2));
        row.set(QStringLiteral("NGAY_THN"), day(3));
        row.set(QStringLiteral("TEN_MA_NPL"),
                QString(QLatin1String(kind) + QLatin1Char(' ') + QLatin1String(material)));
        row.set(QStringLiteral("DVT_NPL"), QStringLiteral("kg"));
        return row;
    }
    static SourceRow reexport(int sotk, const char *material, double tax)
    {
        SourceRow row = withImport(keys(sotk, material), "re", material);
        for (const auto &[name, value] : std::initializer_list<std::pair<QString, QVariant>>{
                 {QStringLiteral("CIF"), 1.5},
                 {QStringLiteral("TYGIA_VND"), 24000},
                 {QStringLiteral("TS_XNK"), 10},
                 {QStringLiteral("SOTKX"), 80},
                 {QStringLiteral("MA_LHX"), QStringLiteral("XT59")},
                 {QStringLiteral("NGAY_DKX"), day(4, 2)},
                 {QStringLiteral("NGAY_THX"), day(5, 2)},
                 {QStringLiteral("LUONG_TX"), 4},
                 {QStringLiteral("TONG_THUE"), tax}}) {
            row.set(name, value);
        }
        return row;
    }
    static SourceRow sub(double ton, double tax)
    {
        return {{QStringLiteral("CIF"), 2},
                {QStringLiteral("TYGIA_VND"), 24000},
                {QStringLiteral("TS_XNK"), 5},
                {QStringLiteral("SOTKX"), 81},
                {QStringLiteral("MA_LHX"), QStringLiteral("XT59")},
                {QStringLiteral("NGAY_DKX"), day(7, 2)},
                {QStringLiteral("NGAY_THX"), day(8, 2)},
                {QStringLiteral("LUONG_SD"), 6},
                {QStringLiteral("TON"), ton},
                {QStringLiteral("TONG_THUE_HKT"), tax},
                {QStringLiteral("THUE_PHAI_THU"), 1}};
    }
    static QString at(int sotk, const char *material)
    {
        return QString::number(sotk) + QLatin1Char('|') + QLatin1String(material);
    }

    PagedCase()
    {
        for (const auto &[sotk, material] : std::initializer_list<std::pair<int, const char *>>{
                 {1, "A"}, {1, "B"}, {1, "C"}, {2, "C"}, {2, "E"}}) {
            uses << withImport(keys(sotk, material), "use", material);
            exports[at(sotk, material)] = {sub(sotk * 10, sotk)};
        }
        exports[at(1, "C")] = {sub(5, 1), sub(3, 2), sub(-1, 3)};
        sections[1] = {keys(9, "Q")};
        sections[2] = {keys(8, "C")};
        unusedOf[1] = {keys(1, "Z")};
        unusedOf[2] = {keys(2, "Y")};
        for (const auto &[sotk, material] : std::initializer_list<std::pair<int, const char *>>{
                 {9, "Q"}, {8, "C"}, {1, "Z"}, {2, "Y"}, {1, "B"}, {1, "C"}, {2, "C"}, {2, "E"}}) {
            reexports[at(sotk, material)] = {reexport(sotk, material, sotk)};
        }
    }

    Source source(const std::optional<Choice> &range)
    {
        Source s;
        s.batch = 3;
        s.main = uses;
        s.range = range;
        s.fetch = [this](const QString &procedure, const SettlementReport::Parameters &parameters) {
            QString sotk;
            QString material;
            for (const auto &[name, value] : parameters) {
                sotk = name == QLatin1String("@SOTK") ? value.toString() : sotk;
                material = name == QLatin1String("@MANPL") ? value.toString() : material;
            }
            const QString k = sotk + QLatin1Char('|') + material;
            return procedure == QLatin1String("BCTT59_05_TX") ? reexports.value(k) : exports.value(k);
        };
        return s;
    }

    Lookups lookups()
    {
        Lookups l;
        l.unusedDeclarations = [this](int section) { return sections.value(section); };
        l.unusedOf = [this](const SourceRow &use) {
            return unusedOf.value(use.value(QStringLiteral("SOTKN")).toInt());
        };
        l.typeName = [](const QVariant &code) { return code.toString(); };
        l.taxLeft = [this](const QVariant &sotk, const QVariant &, const QVariant &) {
            taxAsked << sotk.toString();
            return QString(QStringLiteral("9") + sotk.toString());
        };
        return l;
    }
};

// The plan's rows from row 10 down, one line each: a written row as its sequence number, its
// declaration's number and its raw-material label, an export sub-row as "sub" and its stock, a
// totals line as "total", its declaration's number, its sum and its tax left.
QStringList rowsOf(const Plan &plan)
{
    QStringList rows;
    const auto text = [&](int row, const char *column) {
        const Cell *cell = plan.at(row, column);
        return cell && !cell->value.isNull() ? cell->value.toString() : QString();
    };
    const int end = plan.ends().isEmpty() ? plan.row() : plan.ends().constLast().end;
    for (int row = 10; row < end; ++row) {
        const QString b = text(row, "B");
        if (b.startsWith(QStringLiteral("T\u00e6ng"))) {
            rows << QStringLiteral("total %1 %2 %3")
                        .arg(b.section(QStringLiteral(": "), 1).section(QLatin1Char('/'), 0, 0),
                             text(row, "M"), text(row, "N"));
        } else if (!text(row, "A").isEmpty()) {
            rows << QStringLiteral("%1 %2 %3")
                        .arg(text(row, "A"), b.section(QLatin1Char('/'), 0, 0), text(row, "D"));
        } else if (!text(row, "K").isEmpty()) {
            rows << QStringLiteral("sub %1").arg(text(row, "L"));
        } else {
            rows << QStringLiteral("empty");
        }
    }
    return rows;
}

QStringList plain(std::initializer_list<const char *> lines)
{
    QStringList all;
    for (const char *line : lines) {
        all << QString::fromUtf8(line);
    }
    return all;
}

// Every cell and merge of a plan as text, for comparing two plans whole.
QStringList everything(const Plan &plan)
{
    QStringList all;
    for (const Cell &c : plan.cells()) {
        all << QStringLiteral("%1 %2%3 %4 %5%6%7%8")
                   .arg(c.sheet)
                   .arg(columnLetters(c.column))
                   .arg(c.row)
                   .arg(QString::fromLatin1(c.value.typeName()), c.value.toString())
                   .arg(c.formula ? QStringLiteral(" formula") : QString(),
                        c.bold ? QStringLiteral(" bold") : QString(),
                        c.horizontal == Align::Right ? QStringLiteral(" right") : QString());
    }
    for (const Merge &m : plan.merges()) {
        all << QStringLiteral("merge %1 %2:%3 %4:%5")
                   .arg(m.sheet)
                   .arg(m.firstRow)
                   .arg(m.firstColumn)
                   .arg(m.lastRow)
                   .arg(m.lastColumn);
    }
    return all;
}

Plan planOf(bool enterpriseLayout, const Source &source, const Lookups &lookups)
{
    Plan plan = enterpriseLayout ? ThanhLyBCTT59::planBCTT59_05A(source, lookups)
                                 : ThanhLyBCTT59::planBCTT59_05(source, lookups);
    plan.end();
    return plan;
}

// A stored procedure answering from the test's rows: each row with the parameter values it
// answers to (compared as text); the built body comes back afterwards.
class TestProcedure
{
public:
    TestProcedure(const QString &name, const QStringList &columns)
        : m_name(name)
        , m_columns(columns)
    {
        m_saved = *ProcedureRegistry::find(name);
        ProcedureRegistry::setBody(name, [this](ProcedureCall &call) { call.setResult(select(call)); });
    }
    ~TestProcedure()
    {
        // A new body drops the procedure's whole form: both come back.
        ProcedureRegistry::setBody(m_name, m_saved.body);
        if (m_saved.wholeBody) {
            ProcedureRegistry::setWholeBody(m_name, m_saved.wholeKeys, m_saved.wholeBody);
        }
    }
    TestProcedure(const TestProcedure &) = delete;
    TestProcedure &operator=(const TestProcedure &) = delete;

    void add(const QHash<QString, QVariant> &when, const QVariantList &values)
    {
        m_rows.append({when, values});
    }

private:
    static QString literal(const QVariant &v)
    {
        if (v.isNull()) {
            return QStringLiteral("NULL");
        }
        if (v.typeId() == QMetaType::QDate) {
            return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
        }
        if (v.typeId() == QMetaType::QString) {
            return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
        }
        return v.toString();
    }

    QString select(const ProcedureCall &call) const
    {
        QStringList selects;
        for (const auto &[when, values] : m_rows) {
            bool matches = true;
            for (auto it = when.cbegin(); it != when.cend(); ++it) {
                matches = matches && call.value(it.key()).toString().trimmed() == it.value().toString();
            }
            if (matches) {
                QStringList cells;
                for (int c = 0; c < m_columns.size(); ++c) {
                    cells << literal(values.value(c)) + QStringLiteral(" AS ") + m_columns.at(c);
                }
                selects << QStringLiteral("SELECT ") + cells.join(QStringLiteral(", "));
            }
        }
        if (selects.isEmpty()) {
            QStringList cells;
            for (const QString &column : m_columns) {
                cells << QStringLiteral("NULL AS ") + column;
            }
            return QStringLiteral("SELECT ") + cells.join(QStringLiteral(", "))
                   + QStringLiteral(" WHERE 1 = 0");
        }
        return selects.join(QStringLiteral(" UNION ALL "));
    }

    QString m_name;
    QStringList m_columns;
    QList<std::pair<QHash<QString, QVariant>, QVariantList>> m_rows;
    Procedure m_saved;
};

QHash<QString, QVariant> when(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QHash<QString, QVariant> all;
    for (const auto &[k, v] : values) {
        all.insert(k, v);
    }
    return all;
}

// PagedCase's batch 3 in the database: the procedures answer from the test's rows, the
// summaries and the allocation hold the re-exported and used raw materials; batch 5 has
// re-exports only.
class PagedBatch : public Sandbox
{
public:
    /// The fixture's dossier of that number, as the dossier window hands it.
    static DossierKey dossier(qint32 number = 0) { return fixtureDossier(number); }

    explicit PagedBatch(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT59', 'XT59')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT59', 'NSXXK'), ('XT59', 'XSXXK')"));
        setSignatureClock([] { return QDate(2024, 3, 5); });

        const PagedCase c;
        for (const SourceRow &use : c.uses) {
            const int sotk = use.value(QStringLiteral("SOTKN")).toInt();
            const QString material = use.value(QStringLiteral("MA_NPL")).toString();
            m_uses.add(when({{QStringLiteral("@LANTL"), 3}}),
                       {QStringLiteral("%1NT59").arg(sotk), QStringLiteral("NT59"), QStringLiteral("HQ1"),
                        material, QStringLiteral("DN1"), 3, sotk, 2024, day(2), day(3),
                        use.value(QStringLiteral("TEN_MA_NPL")), QStringLiteral("kg")});
            summary("DTLNPLSD_TH", 3, material, sotk);
            // The allocation's use row behind it.
            exec(QStringLiteral(
                     "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, SOTKX) "
                     "VALUES ('DN1', 3, 'HQ1', ?, ?, 'NT59', 2024, 80)"),
                 {material, sotk});
        }
        const auto answer = [](TestProcedure &procedure, const QHash<QString, SourceRows> &rows,
                               const QStringList &columns) {
            for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
                for (const SourceRow &row : it.value()) {
                    QVariantList values;
                    for (const QString &column : columns) {
                        values << row.value(column);
                    }
                    procedure.add(when({{QStringLiteral("@SOTK"), it.key().section(QLatin1Char('|'), 0, 0)},
                                        {QStringLiteral("@MANPL"), it.key().section(QLatin1Char('|'), 1)}}),
                                  values);
                }
            }
        };
        answer(m_reexports, c.reexports, kReexportColumns);
        answer(m_exports, c.exports, kExportColumns);
        for (const auto &[sotk, material] : std::initializer_list<std::pair<int, const char *>>{
                 {9, "Q"}, {8, "C"}, {1, "Z"}, {1, "C"}, {2, "Y"}, {2, "C"}}) {
            summary("DTLNPLTX_TH", 3, QLatin1String(material), sotk);
        }
        summary("DTLNPLTX_TH", 5, QStringLiteral("Q"), 9);
        for (const int sotk : {1, 2, 9, 8}) {
            m_taxLeft.add(when({{QStringLiteral("@SOTK"), sotk}}), {100 + sotk, 0});
        }
    }
    ~PagedBatch() { setSignatureClock({}); }

private:
    void summary(const char *table, int batch, const QString &material, int sotk)
    {
        exec(QStringLiteral("INSERT INTO %1 (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN) "
                            "VALUES ('DN1', ?, 'HQ1', ?, ?, 'NT59', 2024)")
                 .arg(QLatin1String(table)),
             {batch, material, sotk});
    }

    inline static const QStringList kReexportColumns{
        QStringLiteral("SOTKN"),     QStringLiteral("MA_LHN"),     QStringLiteral("NGAY_DKN"),
        QStringLiteral("NGAY_THN"),  QStringLiteral("TEN_MA_NPL"), QStringLiteral("DVT_NPL"),
        QStringLiteral("CIF"),       QStringLiteral("TYGIA_VND"),  QStringLiteral("TS_XNK"),
        QStringLiteral("SOTKX"),     QStringLiteral("MA_LHX"),     QStringLiteral("NGAY_DKX"),
        QStringLiteral("TONG_THUE"), QStringLiteral("NGAY_THX"),   QStringLiteral("LUONG_TX")};
    inline static const QStringList kExportColumns{
        QStringLiteral("CIF"),           QStringLiteral("TYGIA_VND"),    QStringLiteral("TS_XNK"),
        QStringLiteral("SOTKX"),         QStringLiteral("MA_LHX"),       QStringLiteral("NGAY_DKX"),
        QStringLiteral("NGAY_THX"),      QStringLiteral("LUONG_SD"),     QStringLiteral("TON"),
        QStringLiteral("TONG_THUE_HKT"), QStringLiteral("THUE_PHAI_THU")};

    TestProcedure m_uses{QStringLiteral("BCTT59_05"),
                         {QStringLiteral("SO_NGAY_TKN"), QStringLiteral("MA_LHN"), QStringLiteral("MA_HQ"),
                          QStringLiteral("MA_NPL"), QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"),
                          QStringLiteral("SOTKN"), QStringLiteral("NAMDKN"), QStringLiteral("NGAY_DKN"),
                          QStringLiteral("NGAY_THN"), QStringLiteral("TEN_MA_NPL"),
                          QStringLiteral("DVT_NPL")}};
    TestProcedure m_reexports{QStringLiteral("BCTT59_05_TX"), kReexportColumns};
    TestProcedure m_exports{QStringLiteral("BCTT79_19_SUB"), kExportColumns};
    TestProcedure m_taxLeft{QStringLiteral("BC929_05_THUETK"),
                            {QStringLiteral("TONGTHUETON"), QStringLiteral("TON_XNK")}};
};

QString shownDump(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
}

// Rows of a procedure with its parameters set by name, as the frame asks them.
SourceRows procedureRows(const QString &procedure, const SettlementReport::Parameters &parameters)
{
    const std::unique_ptr<Command> command = CreateCommand(procedure, true);
    for (const auto &[name, value] : parameters) {
        command->setValue(name, value);
    }
    const RecordsetPtr rows = command->execute();
    return rows ? readAll(*rows) : SourceRows{};
}

} // namespace

/// Forms 05 and 05A per circular 59 by raw-material groups.
class Tt59Paged05Test : public QObject
{
    Q_OBJECT

private slots:
    void chosenGroups_data()
    {
        QTest::addColumn<bool>("enterpriseLayout");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("taxAsked");
        // Form 05: sections 1 and 2 in every run, numbered first.
        const QStringList sections
            = plain({"1 9 re Q", "total 9 =SUM(M10:M10) 99", "2 8 re C", "total 8 =SUM(M12:M12) 98"});
        QTest::newRow("05: group 3 is D1's C and D2's C")
            << false << 3 << 3
            << sections
                   + plain({"3 1 re Z", "4 1 re C", "5 1 use C", "sub 3", "sub ", "total 1 =SUM(M14:M18) 91",
                            "6 2 re Y", "7 2 re C", "8 2 use C"})
            << QStringList({QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("1")});
        QTest::newRow("05: group 2 cuts D1 before its end")
            << false << 2 << 2 << sections + plain({"3 1 re Z", "4 1 re B", "5 1 use B"})
            << QStringList({QStringLiteral("9"), QStringLiteral("8")});
        QTest::newRow("05: a range from inside D1 starts it again")
            << false << 2 << 4
            << sections
                   + plain({"3 1 re Z", "4 1 re B", "5 1 use B", "6 1 re C", "7 1 use C", "sub 3", "sub ",
                            "total 1 =SUM(M14:M20) 91", "8 2 re Y", "9 2 re C", "10 2 use C", "11 2 re E",
                            "12 2 use E", "total 2 =SUM(M22:M26) 92"})
            << QStringList(
                   {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("2")});
        QTest::newRow("05: no group")
            << false << 0 << 0 << sections << QStringList({QStringLiteral("9"), QStringLiteral("8")});
        QTest::newRow("05A: group 3") << true << 3 << 3
                                      << plain({"1 1 re C", "2 1 use C", "sub ", "sub 0",
                                                "total 1 =SUM(M10:M13) 91", "3 2 re C", "4 2 use C"})
                                      << QStringList({QStringLiteral("1")});
        QTest::newRow("05A: group 2") << true << 2 << 2 << plain({"1 1 re B", "2 1 use B"}) << QStringList();
        QTest::newRow("05A: group 4 closes D2")
            << true << 4 << 4 << plain({"1 2 re E", "2 2 use E", "total 2 =SUM(M10:M11) 92"})
            << QStringList({QStringLiteral("2")});
    }
    // Only the chosen groups' rows are written; a declaration whose rows go on past the range
    // has no totals line, and one the range enters late gets its unused raw materials first.
    void chosenGroups()
    {
        QFETCH(bool, enterpriseLayout);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, taxAsked);
        PagedCase c;
        QCOMPARE(ReportRange::groupCount(c.uses), 4);
        const Lookups l = c.lookups();
        const Plan plan = planOf(enterpriseLayout, c.source(Choice{true, from, to}), l);
        QCOMPARE(rowsOf(plan), rows);
        QCOMPARE(c.taxAsked, taxAsked);
    }

    void layout_data()
    {
        QTest::addColumn<bool>("enterpriseLayout");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, bool layout05A, const char *cell, const QString &expected) {
            QTest::newRow(name) << layout05A << QString::fromLatin1(cell) << expected;
        };
        // Groups 3 to 3 as above.
        row("05: use row's merge over its exports", false, "merges",
            QStringLiteral("B11:L11 B13:L13 A16:A18 B16:B18 C16:C18 D16:D18 E16:E18 B19:L19"));
        row("05: stock above 0 on a sub-row", false, "L16", QStringLiteral("5"));
        row("05: stock at most 0 leaves L empty", false, "L18", QString());
        row("05: the last sub-row's L is bold", false, "L18 bold", QStringLiteral("true"));
        row("05: tax to pay on a sub-row", false, "N16", QStringLiteral("1"));
        row("05: the totals line quotes the declaration", false, "B19",
            QStringLiteral("T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n "
                           "c\u00f1a t\u00ea "
                           "khai: 1/NT59 02/01/2024"));
        row("05: nothing below D2's last row", false, "B24", QString());
        row("05A: use row's merge over its exports", true, "merges",
            QStringLiteral("A11:A13 B11:B13 C11:C13 D11:D13 E11:E13 B14:L14"));
        row("05A: no stock on the first sub-row", true, "L11", QString());
        row("05A: stock below 0 on the last sub-row shows 0", true, "L13", QStringLiteral("0"));
        row("05A: no tax to pay", true, "N11", QString());
    }
    void layout()
    {
        QFETCH(bool, enterpriseLayout);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        PagedCase c;
        const Lookups l = c.lookups();
        const Plan plan = planOf(enterpriseLayout, c.source(Choice{true, 3, 3}), l);
        if (cell == QLatin1String("merges")) {
            QStringList all;
            for (const Merge &m : plan.merges()) {
                all << QStringLiteral("%1%2:%3%4")
                           .arg(columnLetters(m.firstColumn))
                           .arg(m.firstRow)
                           .arg(columnLetters(m.lastColumn))
                           .arg(m.lastRow);
            }
            QCOMPARE(all.join(QLatin1Char(' ')), expected);
            return;
        }
        const bool bold = cell.endsWith(QLatin1String(" bold"));
        const QString address = cell.section(QLatin1Char(' '), 0, 0);
        const Cell *found = plan.at(address.mid(1).toInt(), address.left(1).toLatin1().constData());
        if (bold) {
            QVERIFY(found);
            QCOMPARE(found->bold ? QStringLiteral("true") : QStringLiteral("false"), expected);
        } else {
            QCOMPARE(found && !found->value.isNull() ? found->value.toString() : QString(), expected);
        }
    }

    // A summary row of the unpaged sections without re-exports leaves one empty row before its
    // totals line; the next re-export takes the next sequence number.
    void aSummaryWithoutReexportsLeavesARow()
    {
        PagedCase c;
        c.reexports.remove(PagedCase::at(9, "Q"));
        const Lookups l = c.lookups();
        const QStringList rows = rowsOf(planOf(false, c.source(Choice{true, 0, 0}), l));
        QVERIFY2(rows.size() >= 3, qPrintable(rows.join(QLatin1Char('\n'))));
        QCOMPARE(rows.mid(0, 2), plain({"empty", "total  =SUM(M10:M10) 99"}));
        QVERIFY2(rows.at(2).startsWith(QLatin1String("1 8 ")), qPrintable(rows.at(2)));
    }

    // Every group chosen, the paged forms are the whole forms.
    void everyGroupIsTheWholeForm()
    {
        for (const bool enterpriseLayout : {false, true}) {
            PagedCase c;
            const Lookups l = c.lookups();
            QCOMPARE(everything(planOf(enterpriseLayout, c.source(Choice{true, 1, 4}), l)),
                     everything(planOf(enterpriseLayout, c.source(std::nullopt), l)));
        }
    }

    void hooksLeadToThePagedForms()
    {
        for (const char *name : {"InBCTT59_05_PhanTrang", "InBCTT59_05A_PhanTrang"}) {
            QVERIFY2(DossierHooks::has(QLatin1String(name)), name);
        }
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("hook");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const QString paged05 = QStringLiteral("InBCTT59_05_PhanTrang");
            QTest::addRow("%s 05 group 3", k.constData())
                << kind << paged05 << 3 << 3 << 3 << 4 << QStringLiteral("tt59paged05-05-group3");
            QTest::addRow("%s 05 re-exports alone", k.constData())
                << kind << paged05 << 5 << 0 << 0 << 0 << QStringLiteral("tt59paged05-05-reexports");
            QTest::addRow("%s 05A groups 2 to 4", k.constData())
                << kind << QStringLiteral("InBCTT59_05A_PhanTrang") << 3 << 2 << 4 << 4
                << QStringLiteral("tt59paged05-05a-groups2to4");
        }
    }
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, hook);
        QFETCH(int, batch);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, total);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        PagedBatch fx(db);
        ScriptedRange range(Choice{true, from, to});
        ScriptedDialogs dialogs;
        QVERIFY(DossierHooks::get(hook)(DossierCommands::currentDossier(batch), {}));
        QCOMPARE(range.totals, QList<int>({total}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    // No range chosen: nothing opens and nothing is said; form 05A without uses says so before
    // any range is asked.
    void nothingChosenWritesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QList<int>>("totals");
        QTest::newRow("05 not chosen") << QStringLiteral("05") << 3 << QString() << QList<int>{4};
        QTest::newRow("05A not chosen") << QStringLiteral("05A") << 3 << QString() << QList<int>{4};
        QTest::newRow("05A without uses")
            << QStringLiteral("05A") << 5 << QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o")
            << QList<int>{};
    }
    void nothingChosenWritesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(int, batch);
        QFETCH(QString, notice);
        QFETCH(QList<int>, totals);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedBatch fx(db);
        ScriptedRange range(Choice{});
        ScriptedDialogs dialogs;
        if (!notice.isEmpty()) {
            dialogs.expectMessage(notice, MsgResult::Ok);
        }
        const Outcome outcome
            = operation == QLatin1String("05")
                  ? ThanhLyBCTT59::InBCTT59_05_PhanTrang(DossierCommands::currentDossier(batch))
                  : ThanhLyBCTT59::InBCTT59_05A_PhanTrang(DossierCommands::currentDossier(batch));
        QCOMPARE(outcome, Outcome::Empty);
        QCOMPARE(range.totals, totals);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(dialogs.messages().size(), notice.isEmpty() ? 0 : 1);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void aFailureNamesThePagedForm()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedBatch fx(db);
        ProcedureRegistry::setBody(QStringLiteral("BCTT79_19_SUB"), [](ProcedureCall &) {
            throw Error(-1, QStringLiteral("BCTT79_19_SUB"), QStringLiteral("refused"));
        });
        ScriptedRange range(Choice{true, 1, 4});
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(ThanhLyBCTT59::InBCTT59_05A_PhanTrang(DossierCommands::currentDossier(3)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shownText.contains(QStringLiteral("Module:ThanhLyBCTT59\\Sub:InBCTT59_05A_PhanTrang()\\")),
                 qPrintable(shownText));
    }

    // A header cell given the batch holds it as a number.
    void headerBatchNumber()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedBatch fx(db);
        SettlementReport::Form form = ThanhLyBCTT59::formBCTT59_05();
        form.header.append({QStringLiteral("D4"), {}, SettlementReport::HeaderValue::BatchNumber});
        form.mainRows = [](const DossierKey &) { return SourceRows{SourceRow{}}; };
        ScriptedDialogs dialogs;
        QCOMPARE(SettlementReport::write(form, fx.dossier(7), [](const Source &) { return Plan(10); }),
                 Outcome::Written);
        QCOMPARE(dialogs.openedDocuments().size(), 1);
        WorkbookApplication app;
        WorkbookSheet &sheet
            = app.Workbooks().Open(dialogs.openedDocuments().constFirst(), 0, true).Worksheets(1);
        const QVariant batch = sheet.Range(QStringLiteral("D4")).Value();
        QCOMPARE(batch.toDouble(), 7.0);
        QVERIFY(batch.typeId() != QMetaType::QString);
        // The placeholder cells are as before.
        QVERIFY(sheet.Range(QStringLiteral("B4")).Text().endsWith(QStringLiteral("DN1")));
    }

    // The rows are read under the hourglass, and an empty result's notice shows without it.
    void rowsAreReadUnderTheHourglass()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedBatch fx(db);
        SettlementReport::Form form = ThanhLyBCTT59::formBCTT59_05();
        form.whenEmpty = SettlementReport::WhenEmpty::Message;
        bool waiting = false;
        form.mainRows = [&waiting](const DossierKey &) {
            waiting = WaitCursor::isWaiting();
            return SourceRows{};
        };
        ScriptedDialogs dialogs;
        dialogs.expectMessage(form.emptyText, MsgResult::Ok);
        QCOMPARE(SettlementReport::write(form, fx.dossier(7), [](const Source &) { return Plan(10); }),
                 Outcome::Empty);
        QVERIFY(waiting);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(!WaitCursor::isWaiting());
    }

    // A sheet of more cells than the workbook styles at once is ruled down to its end, across
    // the runs it is ruled in.
    void aLongSheetIsRuledWhole()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        PagedBatch fx(db);
        SettlementReport::Form form = ThanhLyBCTT59::formBCTT59_05();
        form.mainRows = [](const DossierKey &) { return SourceRows{SourceRow{}}; };
        const int last = 350000;
        QStringList unruled;
        const auto ruled = [&](WorkbookSheet &sheet, const Plan &) {
            for (const int row : {10, 66675, 66676, last}) {
                for (const char *column : {"A", "O"}) {
                    const QString address = QLatin1String(column) + QString::number(row);
                    for (const int edge : {xl::EdgeTop, xl::EdgeBottom, xl::EdgeLeft, xl::EdgeRight}) {
                        if (sheet.Range(address).Borders(edge).LineStyle() != xl::Continuous) {
                            unruled << address + QLatin1Char(' ') + QString::number(edge);
                        }
                    }
                }
            }
        };
        ScriptedDialogs dialogs;
        const auto planner = [&](const Source &) {
            Plan plan(10);
            plan.put(last, "A", 1);
            plan.setRow(last);
            return plan;
        };
        QCOMPARE(SettlementReport::write(form, fx.dossier(3), planner, ruled), Outcome::Written);
        QCOMPARE(unruled, QStringList());
        QCOMPARE(dialogs.openedDocuments().size(), 1);
    }

    void smallYear_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            QTest::newRow(kindName.toLatin1().constData()) << kind;
        }
    }
    // On the first engine's batch, a range of whole declarations writes what the whole forms
    // write for those declarations' rows, and every group together writes the whole forms.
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
        const SourceRows uses = SettlementReport::batchRows(QStringLiteral("BCTT59_05"),
                                                            DossierCommands::currentDossier(batch));
        const QList<int> groups = ReportRange::groupNumbers(uses);
        QVERIFY(!groups.isEmpty());
        // Declaration starts that are also group starts: a range between two of them holds
        // whole declarations.
        const QStringList declaration = {QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"),
                                         QStringLiteral("NAMDKN"), QStringLiteral("MA_HQ")};
        QList<qsizetype> starts;
        for (qsizetype i = 1; i < uses.size(); ++i) {
            if (!sameKey(uses.at(i - 1), uses.at(i), declaration) && groups.at(i) != groups.at(i - 1)) {
                starts << i;
            }
        }
        QVERIFY2(starts.size() >= 2, "the year has too few declarations");
        const Choice part{true, groups.at(starts.at(0)), groups.at(starts.at(1)) - 1};
        QVERIFY(part.from <= part.to);

        const auto fetch = [](const QString &procedure, const SettlementReport::Parameters &parameters) {
            return procedureRows(procedure, parameters);
        };
        for (const bool enterpriseLayout : {false, true}) {
            const Lookups l = Lookups::of(DossierCommands::currentDossier(batch));
            Source paged{batch, uses, fetch, part};
            Source single{batch, ReportRange::chosenRows(uses, part), fetch};
            const Plan partPlan = planOf(enterpriseLayout, paged, l);
            QVERIFY(rowsOf(partPlan).size() > 2);
            QCOMPARE(everything(partPlan), everything(planOf(enterpriseLayout, single, l)));
            Source whole{batch, uses, fetch, Choice{true, 1, groups.constLast()}};
            Source all{batch, uses, fetch};
            QCOMPARE(everything(planOf(enterpriseLayout, whole, l)),
                     everything(planOf(enterpriseLayout, all, l)));
        }
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }
};

PARV_TEST(Tt59Paged05Test)
#include "tst_tt59paged05.moc"
