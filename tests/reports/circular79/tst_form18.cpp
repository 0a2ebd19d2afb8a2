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
#include "database/DatabaseSetup.h"
#include "platform/data/Command.h"
#include "platform/data/Connection.h"
#include "platform/data/ProcedureRegistry.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "reports/circular79/Form18.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/engine/EngineCarryOver.h"
#include "settlement/engine/EngineRun.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::Source;

namespace {

QDate day(int d, int m = 1)
{
    return QDate(2024, m, d);
}

// A cell of a plan as text: the formula, the number, the date or the text, then " *" when bold.
QString shown(const Plan &plan, const QString &address, int sheet = 0)
{
    int i = 0;
    while (i < address.size() && address.at(i).isLetter()) {
        ++i;
    }
    const Cell *cell = plan.at(sheet, address.mid(i).toInt(), columnNumber(address.left(i)));
    if (!cell || cell->value.isNull()) {
        return {};
    }
    QString text;
    const QVariant &v = cell->value;
    if (v.typeId() == QMetaType::QDate) {
        text = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (v.typeId() == QMetaType::QString) {
        text = v.toString();
    } else {
        text = QString::number(v.toDouble(), 'g', 15);
    }
    return text + (cell->bold ? QStringLiteral(" *") : QString());
}

SourceRow reexport(const char *material, int sotkn, double nhap, double xuat)
{
    return {{QStringLiteral("MA_NPL"), QString::fromLatin1(material)},
            {QStringLiteral("SOTKN"), sotkn},
            {QStringLiteral("MA_LHN"), QStringLiteral("NSX01")},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("MA_HQN"), QStringLiteral("HQ1")},
            {QStringLiteral("NGAY_DKN"), day(2)},
            {QStringLiteral("NGAY_THN"), day(3)},
            {QStringLiteral("NHAP"), nhap},
            {QStringLiteral("SOTKX"), 90},
            {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
            {QStringLiteral("NGAY_DKX"), day(5, 2)},
            {QStringLiteral("XUAT"), xuat}};
}

SourceRow mainRow(const QString &title, const char *material, int sotk, const QVariant &nhap)
{
    return {{QStringLiteral("TEN_MA_NPL"), title},
            {QStringLiteral("MA_NPL"), QString::fromLatin1(material)},
            {QStringLiteral("NHAP"), nhap},
            {QStringLiteral("SO_LH_TKN"), QStringLiteral("%1/NSX01").arg(sotk)},
            {QStringLiteral("NGAY_DKN"), day(2)},
            {QStringLiteral("NGAY_THN"), day(3)},
            {QStringLiteral("DVT_NPL"), QStringLiteral("kg")},
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("LAN_TL"), 3},
            {QStringLiteral("SOTK"), sotk},
            {QStringLiteral("MA_LHN"), QStringLiteral("NSX01")},
            {QStringLiteral("NAMDKN"), 2024},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")}};
}

// A product row as either read gives it: the texts and the norm with its loss, and the codes
// form 18 makes them of. Product A1 has a norm line of 2 with a loss of 5% for every raw
// material (Case); another code takes the allocation's own norm, `norm`.
SourceRow product(double ton, const QVariant &norm = 2, const QVariant &loss = 5, const char *code = "A1")
{
    return {{QStringLiteral("TEN_MA_SP"), QStringLiteral("Ao/A1")},
            {QStringLiteral("SO_LH_TKX"), QStringLiteral("90/XSX01")},
            {QStringLiteral("MA_SP"), QLatin1String(code)},
            {QStringLiteral("SOTKX"), 90},
            {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
            {QStringLiteral("DM_CHUNG"), norm},
            {QStringLiteral("NGAY_DKX"), day(5, 2)},
            {QStringLiteral("NGAY_THX"), day(6, 2)},
            {QStringLiteral("LUONG_SP"), 50},
            {QStringLiteral("DVT_SP"), QStringLiteral("c\u00b8i")},
            {QStringLiteral("DM_DON_VI"), norm},
            {QStringLiteral("TL_HH"), loss},
            {QStringLiteral("XUAT_TR275"), 3},
            {QStringLiteral("XUAT_NG275"), 0},
            {QStringLiteral("TON"), ton}};
}

// The rows of one case: the re-export block, each raw material's re-exports, the main rows and
// the products of each declaration (by SOTK), with look-ups answering plainly.
struct Case
{
    SourceRows block;
    QHash<QString, SourceRows> reexportsOf;
    SourceRows main;
    QHash<int, SourceRows> products;
    QStringList asked;

    Plan plan(const Form18::Layout &layout, qint32 part = 0)
    {
        ThanhLyBCTT59::Lookups l;
        l.reexportsOnly = [this] { return block; };
        l.reexportsOf = [this](const QVariant &code) { return reexportsOf.value(code.toString()); };
        l.typeName = [](const QVariant &code) { return QString(QStringLiteral("T") + code.toString()); };
        l.materialName
            = [](const QVariant &code) { return QString(QStringLiteral("V\u1ea3i ") + code.toString()); };
        l.unitName = [](const QVariant &) { return QStringLiteral("kg"); };
        l.inspected = [](const QVariant &, const QVariant &, const QVariant &, const QVariant &,
                         const QVariant &) { return 7.0; };
        Source s;
        s.batch = 3;
        s.main = main;
        SourceRows norms;
        for (const SourceRow &m : main) {
            norms << SourceRow{{QStringLiteral("MA_NPL"), m.value(QStringLiteral("MA_NPL"))},
                               {QStringLiteral("MA_SP"), QStringLiteral("A1")},
                               {QStringLiteral("DM_SD"), 2},
                               {QStringLiteral("TL_HH"), 5}};
        }
        s.fetch = [this, norms](const QString &procedure, const SettlementReport::Parameters &parameters) {
            // The catalogues of the products' texts: the product and the export type of product().
            if (procedure == QLatin1String("BC929_03_SP")) {
                return SourceRows{{{QStringLiteral("MA_SP"), QStringLiteral("A1")},
                                   {QStringLiteral("TEN_SP"), QStringLiteral("Ao")},
                                   {QStringLiteral("TEN_DVT"), QStringLiteral("c\u00b8i")}}};
            }
            if (procedure == QLatin1String("BC929_03_LH")) {
                return SourceRows{{{QStringLiteral("MA_LH"), QStringLiteral("XSX01")},
                                   {QStringLiteral("TEN_VT"), QStringLiteral("XSX01")}}};
            }
            if (procedure == QLatin1String("BCTT79_18_DM")) {
                return norms;
            }
            int sotk = 0;
            for (const auto &[name, value] : parameters) {
                if (name == QLatin1String("@SOTK")) {
                    sotk = value.toInt();
                }
            }
            asked << QStringLiteral("%1|%2").arg(procedure).arg(sotk);
            return products.value(sotk);
        };
        return Form18::planReport(s, l, layout, part);
    }
};

QStringList cells(const Plan &plan, int row, const QStringList &columns, int sheet = 0)
{
    QStringList all;
    for (const QString &c : columns) {
        all << shown(plan, c + QString::number(row), sheet);
    }
    return all;
}

const QStringList kTotalColumns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("F"),
                                QStringLiteral("Q"), QStringLiteral("R")};

// The print plans of the batch of `office`, as "STT|from|to|SO_DONG|SO_TRANG|TT_TRANG|MA_BC".
QString plans(Sandbox &box, const QString &office = QStringLiteral("HQ1"))
{
    return box.rows(
        QStringLiteral("EINBC_TL_NPL"),
        QStringLiteral("MA_BC, LAN_TL, STT, FROM_STT, FROM_MA_NPL_TEN, TO_STT, TO_MA_NPL_TEN, SO_DONG, "
                       "SO_TRANG, TRANG_THAI, TT_TRANG"),
        QStringLiteral("MA_HQ = ? ORDER BY MA_BC, LAN_TL, STT"), {office});
}

// A stored procedure answering from the test's rows (each with the parameter values it answers
// to, compared as text); the built body comes back afterwards.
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

    void add(const QString &parameter, const QVariant &is, const QVariantList &values)
    {
        m_rows.append({parameter, is, values});
    }

private:
    struct Row
    {
        QString parameter;
        QVariant is;
        QVariantList values;
    };

    static QString literal(const QVariant &v)
    {
        if (v.isNull()) {
            return QStringLiteral("NULL");
        }
        if (v.typeId() == QMetaType::QDate) {
            return QLatin1Char('\'') + v.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
        }
        if (v.typeId() == QMetaType::QString) {
            return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                   + QLatin1Char('\'');
        }
        return v.toString();
    }

    QString select(const ProcedureCall &call) const
    {
        QStringList selects;
        int n = 0;
        for (const Row &row : m_rows) {
            ++n;
            if (call.value(row.parameter).toString().trimmed() != row.is.toString()) {
                continue;
            }
            QStringList values;
            for (int c = 0; c < m_columns.size(); ++c) {
                values << literal(row.values.value(c)) + QStringLiteral(" AS ") + m_columns.at(c);
            }
            selects << QStringLiteral("SELECT ") + values.join(QStringLiteral(", "))
                           + QStringLiteral(", %1 AS N_").arg(n);
        }
        if (selects.isEmpty()) {
            QStringList values;
            for (const QString &column : m_columns) {
                values << QStringLiteral("NULL AS ") + column;
            }
            return QStringLiteral("SELECT ") + values.join(QStringLiteral(", "))
                   + QStringLiteral(", 0 AS N_ WHERE 1 = 0");
        }
        return QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral(" UNION ALL "))
               + QStringLiteral(") T ORDER BY N_");
    }

    QString m_name;
    QStringList m_columns;
    QList<Row> m_rows;
    Procedure m_saved;
};

// Enterprise "DN1" at office "HQ1" of "Tỉnh Bắc Ninh", two declaration types, a fixed day for the
// footers.
class Form18Fixture : public Sandbox
{
public:
    explicit Form18Fixture(TestDatabase &db)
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
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT59', 'XT59')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT59', 'NSXXK'), ('XT59', 'XSXXK')"));
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~Form18Fixture()
    {
        setSignatureClock({});
        setRowLimit(50000);
    }

    // Result lines of a raw material: STT from `first` to `last`.
    void lines(const char *material, int first, int last, int batch = 3, const char *office = "HQ1")
    {
        for (int stt = first; stt <= last; ++stt) {
            exec(QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, STT) "
                                "VALUES ('DN1', ?, ?, ?, ?, ?)"),
                 {batch, QLatin1String(office), QLatin1String(office), QLatin1String(material), stt});
        }
    }
    void planRow(const char *code, int batch, int stt, const char *office = "HQ1", int from = 1, int to = 1)
    {
        exec(QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, FROM_STT, TO_STT, "
                            "TRANG_THAI, TT_TRANG) VALUES ('DN1', ?, ?, ?, ?, ?, ?, 0, 3)"),
             {QLatin1String(office), QLatin1String(code), batch, stt, from, to});
    }
    qint32 partKey(const char *code, int batch, int stt, const char *office = "HQ1")
    {
        return scalar(QStringLiteral(
                          "SELECT ID FROM EINBC_TL_NPL WHERE MA_DV = 'DN1' AND MA_HQ = ? AND MA_BC = ? "
                          "AND LAN_TL = ? AND STT = ?"),
                      {QLatin1String(office), QLatin1String(code), batch, stt})
            .toInt();
    }
};

// Batch 3: re-exports of V1, V2 and V3 (used for nothing), raw material C1 (a re-export of its
// own, a declaration with two products, one without NHAP) and K1 (one product), C1's lines 1 to
// 4 and K1's 5 to 6. Batch 7: four raw materials of one product each, for the continuation.
// Batches 5 and 6: one raw material of 7 and 87 declarations without products.
struct Batch
{
    TestProcedure main{QStringLiteral("BC01"),
                       {QStringLiteral("TEN_MA_NPL"), QStringLiteral("NHAP"), QStringLiteral("SO_LH_TKN"),
                        QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN"), QStringLiteral("DVT_NPL"),
                        QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"), QStringLiteral("MA_NPL"),
                        QStringLiteral("SOTK"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                        QStringLiteral("MA_HQ")}};
    TestProcedure products{QStringLiteral("BC01_SUBREPORT"),
                           {QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"),
                            QStringLiteral("NGAY_DKX"), QStringLiteral("NGAY_THX"),
                            QStringLiteral("LUONG_SP"), QStringLiteral("DVT_SP"), QStringLiteral("DM_DON_VI"),
                            QStringLiteral("TL_HH"), QStringLiteral("XUAT_TR275"),
                            QStringLiteral("XUAT_NG275"), QStringLiteral("TON")}};
    // Form 18's narrower read of the same rows: the product's code, the export's number and type
    // and the allocation's own norm, whose texts and norm come from SSP, SDVT, SLHINHMD and the
    // norm lines (DDINHMUC).
    TestProcedure codes{QStringLiteral("BCTT79_18_SUB"),
                        {QStringLiteral("MA_SP"), QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"),
                         QStringLiteral("NGAY_DKX"), QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SP"),
                         QStringLiteral("DM_CHUNG"), QStringLiteral("XUAT_TR275"),
                         QStringLiteral("XUAT_NG275"), QStringLiteral("TON")}};

    explicit Batch(Form18Fixture &fx)
    {
        fx.exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('T18', ?)"),
                {QStringLiteral("c\u00b8i")});
        fx.exec(QStringLiteral("INSERT INTO SSP (MA_DV, MA_HQ, MA_SP, Ten_SP, MA_DVT) VALUES "
                               "('DN1', 'HQ1', 'A1', ?, 'T18')"),
                {QStringLiteral("\u00b8o")});
        for (const char *material : {"C1", "K1", "M1", "M2", "M3", "M4"}) {
            fx.exec(QStringLiteral("INSERT INTO DDINHMUC (MA_DV, MA_HQ, MA_NPL, MA_SP, DM_SD, TL_HH) VALUES "
                                   "('DN1', 'HQ1', ?, 'A1', 2, 5)"),
                    {QLatin1String(material)});
        }
        const auto row = [&](int batch, const char *title, const char *material, int sotk,
                             const QVariant &nhap) {
            main.add(QStringLiteral("@LANTL"), batch,
                     {QString::fromLatin1(title), nhap, QStringLiteral("%1/NSXXK").arg(sotk), day(2), day(3),
                      QStringLiteral("kg"), QStringLiteral("DN1"), batch, QString::fromLatin1(material), sotk,
                      QStringLiteral("NT59"), 2024, QStringLiteral("HQ1")});
        };
        const auto product = [&](int sotk, double ton) {
            products.add(QStringLiteral("@SOTK"), sotk,
                         {QStringLiteral("\u00b8o/A1"), QStringLiteral("90/XSXXK"), day(5, 2), day(6, 2), 50,
                          QStringLiteral("c\u00b8i"), 2, 5, 100, 20, ton});
            codes.add(QStringLiteral("@SOTK"), sotk,
                      {QStringLiteral("A1"), 90, QStringLiteral("XT59"), day(5, 2), day(6, 2), 50, 9, 100, 20,
                       ton});
        };
        row(3, "Chi/C1", "C1", 1, 200);
        row(3, "Chi/C1", "C1", 2, QVariant());
        row(3, "Kim/K1", "K1", 4, 10);
        product(1, 80);
        product(1, 60);
        product(4, 3);
        fx.lines("C1", 1, 4);
        fx.lines("K1", 5, 6);
        for (int k = 1; k <= 4; ++k) {
            const QByteArray code = "M" + QByteArray::number(k);
            row(7, code.constData(), code.constData(), 10 + k, k);
            product(10 + k, k);
        }
        for (int k = 0; k < 87; ++k) {
            if (k < 7) {
                row(5, "Len/L1", "L1", 100 + k, 1);
            }
            row(6, "Len/L1", "L1", 100 + k, 1);
        }
        const auto reexport = [&](const char *material, int sotk, double nhap, double xuat, int stt) {
            return fx.exec(
                QStringLiteral(
                    "INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, "
                    "NAMDKN, NGAY_DKN, NGAY_THN, NHAP, SOTKX, MA_LHX, NGAY_DKX, XUAT, STT) "
                    "VALUES ('DN1', 3, 'HQ1', 'HQ1', ?, ?, 'NT59', 2024, ?, ?, ?, 91, 'XT59', ?, ?, ?)"),
                {QLatin1String(material), sotk, day(2), day(3), nhap, day(9, 2), xuat, stt});
        };
        reexport("V1", 5, 100, 40, 1);
        reexport("V2", 6, 50, 10, 2);
        reexport("V3", 7, 30, 30, 3);
        reexport("C1", 1, 200, 20, 4);
    }
};

QString shownDump(const ScriptedDialogs &dialogs, int index = 0)
{
    return dialogs.openedDocuments().size() <= index
               ? QString()
               : ShownWorkbook::dump(dialogs.openedDocuments().at(index));
}

// The dump's line of a cell, without its address.
QString dumpLine(const QString &dump, const QString &address)
{
    const QString start = QStringLiteral("  ") + address + QLatin1Char(' ');
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        if (line.startsWith(start)) {
            return line.mid(start.size());
        }
    }
    return {};
}

// The cells of a plan by sheet, row and column, the last written winning. Copies: a plan hands
// its cells out as values.
using CellMap = QHash<quint64, Cell>;

quint64 at(int sheet, int row, int column)
{
    return (quint64(sheet) << 40) | (quint64(row) << 10) | quint64(column);
}

CellMap cellMap(const Plan &plan)
{
    CellMap all;
    for (const Cell &c : plan.cells()) {
        all.insert(at(c.sheet, c.row, c.column), c);
    }
    return all;
}

const Cell *cellAt(const CellMap &cells, int sheet, int row, int column)
{
    const auto found = cells.constFind(at(sheet, row, column));
    return found == cells.constEnd() ? nullptr : &*found;
}

QString cellText(const CellMap &cells, int sheet, int row, int column)
{
    const Cell *cell = cellAt(cells, sheet, row, column);
    if (!cell || cell->value.isNull()) {
        return {};
    }
    const QVariant &v = cell->value;
    if (v.typeId() == QMetaType::QDate) {
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (v.typeId() == QMetaType::QString) {
        return v.toString();
    }
    return QString::number(v.toDouble(), 'g', 15);
}

// A value of a plan's cell with its formulas worked out (sums over a column and references).
double valueOf(const CellMap &cells, int sheet, int row, int column)
{
    const Cell *cell = cellAt(cells, sheet, row, column);
    if (!cell || cell->value.isNull()) {
        return 0;
    }
    if (!cell->formula) {
        return cell->value.toDouble();
    }
    const QString f = cell->value.toString();
    static const QRegularExpression sum(QStringLiteral("^=SUM\\(([A-Z]+)(\\d+):[A-Z]+(\\d+)\\)$"));
    static const QRegularExpression ref(QStringLiteral("^=([A-Z]+)(\\d+)$"));
    if (const auto m = sum.match(f); m.hasMatch()) {
        double total = 0;
        for (int r = m.captured(2).toInt(); r <= m.captured(3).toInt(); ++r) {
            total += valueOf(cells, sheet, r, columnNumber(m.captured(1)));
        }
        return total;
    }
    if (const auto m = ref.match(f); m.hasMatch()) {
        return valueOf(cells, sheet, m.captured(2).toInt(), columnNumber(m.captured(1)));
    }
    return qQNaN();
}

// Every written row of a plan as text: a line's cells B to Q (its running number left out), a
// total row's label with the worked-out F, Q and R.
QStringList rowsOf(const Plan &plan)
{
    const CellMap cells = cellMap(plan);
    QSet<quint64> seen;
    for (const Cell &c : plan.cells()) {
        seen.insert(at(c.sheet, c.row, 0));
    }
    QStringList all;
    const QString total = QStringLiteral("T\u00e6ng c\u00e9ng:");
    for (const quint64 line : seen) {
        const int sheet = int(line >> 40);
        const int row = int((line >> 10) & 0x3fffffff);
        const QString label = cellText(cells, sheet, row, 2);
        if (label.startsWith(total) || label.startsWith(Tcvn3::toUnicode(total))) {
            all << QStringLiteral("total %1 F %2 Q %3 R %4")
                       .arg(label)
                       .arg(valueOf(cells, sheet, row, 6))
                       .arg(valueOf(cells, sheet, row, 17))
                       .arg(valueOf(cells, sheet, row, 18));
            continue;
        }
        QStringList values;
        for (int c = 2; c <= 17; ++c) {
            values << cellText(cells, sheet, row, c);
        }
        all << values.join(QLatin1Char('|'));
    }
    all.sort();
    return all;
}

// A source reading the batch's procedures as the writer does.
Source batchSource(qint32 batch, const SourceRows &main)
{
    Source s;
    s.batch = batch;
    s.main = main;
    s.fetch = [](const QString &procedure, const SettlementReport::Parameters &parameters) {
        const std::unique_ptr<Command> command = CreateCommand(procedure, true);
        for (const auto &[name, value] : parameters) {
            command->setValue(name, value);
        }
        const RecordsetPtr rows = command->execute();
        return rows ? readAll(*rows) : SourceRows{};
    };
    return s;
}

// The rows as one result keeps them packed: their values in one store, equal texts held once.
SourceRows packedRows(const SourceRows &rows, const std::shared_ptr<PackedValues> &store)
{
    SourceRows all;
    for (const SourceRow &row : rows) {
        SourceRow::Packed values(size_t(row.names().size()));
        for (auto field = row.names().cbegin(); field != row.names().cend(); ++field) {
            values[size_t(field.value())] = store->pack(row.valueAt(field.value()));
        }
        all << SourceRow(row.names(), store, std::move(values));
    }
    return all;
}

// A product row of export "number type day" ("-" for Null; a day with ":" a moment of 5 February,
// "none" for no day field at all).
SourceRow productOf(const QString &exported)
{
    const QStringList parts = exported.split(QLatin1Char(' '));
    SourceRow row = product(4);
    const auto valueOf = [](const QString &text, const QVariant &given) {
        return text == QLatin1String("-") ? QVariant() : given;
    };
    row.set(QStringLiteral("SOTKX"), valueOf(parts.at(0), parts.at(0).toInt()));
    row.set(QStringLiteral("MA_LHX"), valueOf(parts.at(1), parts.at(1)));
    const QString &d = parts.at(2);
    if (d == QLatin1String("none")) {
        SourceRow without;
        for (auto field = row.names().cbegin(); field != row.names().cend(); ++field) {
            if (field.key() != QLatin1String("NGAY_DKX")) {
                without.set(field.key(), row.valueAt(field.value()));
            }
        }
        return without;
    }
    row.set(QStringLiteral("NGAY_DKX"),
            d.contains(QLatin1Char(':'))
                ? QVariant(QDateTime(day(5, 2), QTime::fromString(d, QStringLiteral("H:mm"))))
                : valueOf(d, day(d.toInt(), 2)));
    return row;
}

} // namespace

/// Form 18 and form 04/HSTK-CX: the print plans, the layouts, the parts and the workbooks.
class Form18Test : public QObject
{
    Q_OBJECT

private slots:
    void planner_data()
    {
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("expected"); // groups/TT_TRANG of each part
        QTest::newRow("110 lines, 44 groups, 1 page")
            << qint64(110) << 44 << 1 << QStringLiteral("28/1 16/3");
        QTest::newRow("24000 lines, 240 groups, 200 pages")
            << qint64(24000) << 240 << 200 << QStringLiteral("110/1 110/2 20/3");
        QTest::newRow("groups of 100 lines, 1 page") << qint64(4400) << 44 << 1 << QStringLiteral("44/3");
        QTest::newRow("no pages") << qint64(110) << 44 << 0 << QStringLiteral("44/3");
        QTest::newRow("a multiple of the part") << qint64(108) << 6 << 1 << QStringLiteral("3/1 3/3");
        QTest::newRow("fewer groups than a part") << qint64(10) << 5 << 1 << QStringLiteral("5/3");
        QTest::newRow("one group") << qint64(3) << 1 << 200 << QStringLiteral("1/3");
        QTest::newRow("none") << qint64(0) << 0 << 200 << QString();
    }
    // Groups of five lines numbered from 1: parts cut at whole groups, bounds their first and
    // last STT.
    void planner()
    {
        QFETCH(qint64, lines);
        QFETCH(int, groups);
        QFETCH(int, pages);
        QFETCH(QString, expected);
        QList<Form18::Group> all;
        for (int g = 0; g < groups; ++g) {
            all.append({g * 5 + 1, g * 5 + 5, QStringLiteral("N%1").arg(g)});
        }
        const QList<Form18::Part> parts = Form18::parts(lines, all, pages);
        QStringList got;
        int next = 0;
        for (const Form18::Part &p : parts) {
            got << QStringLiteral("%1/%2").arg(p.groups).arg(p.position);
            QCOMPARE(p.number, qint32(got.size()));
            QCOMPARE(p.fromStt, all.at(next).first);
            QCOMPARE(p.fromCode, all.at(next).code);
            next += p.groups;
            QCOMPARE(p.toStt, all.at(next - 1).last);
            QCOMPARE(p.toCode, all.at(next - 1).code);
        }
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    // Three re-exports in rows 13 to 15, their total in row 16 taking number 4, the first
    // declaration in row 17 numbered 5.
    void reexportBlock_data()
    {
        QTest::addColumn<bool>("cx");
        QTest::newRow("form 18") << false;
        QTest::newRow("form 04/HSTK-CX") << true;
    }
    void reexportBlock()
    {
        QFETCH(bool, cx);
        Case c;
        c.block = {reexport("V1", 5, 100, 40), reexport("V2", 6, 50, 10), reexport("V3", 7, 30, 30)};
        c.main = {mainRow(QStringLiteral("Chi/C1"), "C1", 1, 200)};
        c.products[1] = {product(80), product(60, QStringLiteral("x"), QVariant(), "A2")};
        const Plan plan = c.plan(cx ? Form18::layoutCX() : Form18::layoutForm18());
        QCOMPARE(cells(plan, 13,
                       {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("G"), QStringLiteral("Q")}),
                 (QStringList{QStringLiteral("1"), QStringLiteral("V\u1ea3i V1/V1"), QStringLiteral("kg"),
                              QStringLiteral("60")}));
        QCOMPARE(shown(plan, QStringLiteral("A15")), QStringLiteral("3"));
        QCOMPARE(cells(plan, 16, kTotalColumns),
                 (QStringList{QString(), QStringLiteral("T\u1ed5ng c\u1ed9ng:V\u1ea3i V3/V3 *"),
                              QStringLiteral("=SUM(F13:F15) *"), QStringLiteral("100 *"),
                              QStringLiteral("=Q16 *")}));
        QCOMPARE(
            cells(plan, 17,
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"),
                   QStringLiteral("F"), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral("N"),
                   QStringLiteral("Q")}),
            (QStringList{QStringLiteral("5"), QStringLiteral("Chi/C1"), QStringLiteral("1/NSX01 02/01/2024"),
                         QStringLiteral("7"), QStringLiteral("200"), QStringLiteral("Ao/A1"),
                         QStringLiteral("2.1"), QStringLiteral("3"), QStringLiteral("80")}));
        // The second product: A to G stay empty; a norm that is no number gives 0.
        QCOMPARE(cells(plan, 18, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("M")}),
                 (QStringList{QString(), QString(), QStringLiteral("0")}));
        QCOMPARE(cells(plan, 19, kTotalColumns),
                 (QStringList{QString(), QStringLiteral("T\u00e6ng c\u00e9ng:Chi/C1 *"),
                              QStringLiteral("=SUM(F17:F18) *"), QStringLiteral("=Q18 *"),
                              QStringLiteral("=Q19 *")}));
        QCOMPARE(plan.row(), 20);
        QCOMPARE(c.asked,
                 QStringList{cx ? QStringLiteral("BC01_SUBREPORT|1") : QStringLiteral("BCTT79_18_SUB|1")});
    }

    // Later parts leave the block to the first.
    void blockOnlyInTheFirstPart_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("firstDeclarationRow");
        QTest::newRow("whole") << 0 << 17;
        QTest::newRow("first part") << 1 << 17;
        QTest::newRow("second part") << 2 << 13;
    }
    void blockOnlyInTheFirstPart()
    {
        QFETCH(int, part);
        QFETCH(int, firstDeclarationRow);
        Case c;
        c.block = {reexport("V1", 5, 100, 40), reexport("V2", 6, 50, 10), reexport("V3", 7, 30, 30)};
        c.main = {mainRow(QStringLiteral("Chi/C1"), "C1", 1, 200)};
        const Plan plan = c.plan(Form18::layoutForm18(), part);
        QCOMPARE(shown(plan, QStringLiteral("B%1").arg(firstDeclarationRow)), QStringLiteral("Chi/C1"));
        QCOMPARE(shown(plan, QStringLiteral("A%1").arg(firstDeclarationRow)),
                 part == 2 ? QStringLiteral("1") : QStringLiteral("5"));
    }

    // Where the two layouts part: the groups of keys differing in case, the group's re-export
    // rows, the totals' R, the last total after the block's.
    void layouts_data()
    {
        QTest::addColumn<bool>("cx");
        QTest::addColumn<QString>("mainRows"); // title:NHAP (- for none) ...
        QTest::addColumn<QString>("expected"); // A|B|F|G|Q|R of rows 13 on
        QTest::newRow("form 18, keys differing in case")
            << false << QStringLiteral("Chi/C1:10 chi/C1:20")
            << QStringLiteral("1|V\u1ea3i C1/C1|9|kg|4|; 2|Chi/C1|10|kg||; "
                              "|T\u00e6ng c\u00e9ng:Chi/C1 *|=SUM(F14:F14) *||=Q14 *|=Q15 *; "
                              "3|V\u1ea3i C1/C1|9|kg|4|; 4|chi/C1|20|kg||; "
                              "|T\u00e6ng c\u00e9ng:chi/C1 *|=SUM(F17:F17) *||=Q17 *|=Q18 *");
        QTest::newRow("form 04/HSTK-CX, keys differing in case")
            << true << QStringLiteral("Chi/C1:10 chi/C1:20")
            << QStringLiteral("1|V\u1ea3i C1/C1|9||4|; 2|Chi/C1|10|kg||; 3|chi/C1|20|kg||; "
                              "|T\u00e6ng c\u00e9ng:chi/C1 *|=SUM(F14:F15) *||=Q15 *|=Q16 *");
        // A raw material whose rows all lack NHAP and that has no re-exports: no change total.
        QTest::newRow("form 18, a group without rows")
            << false << QStringLiteral("Kim/K1:- Chi/C1:10")
            << QStringLiteral("1|V\u1ea3i C1/C1|9|kg|4|; 2|Chi/C1|10|kg||; "
                              "|T\u00e6ng c\u00e9ng:Chi/C1 *|=SUM(F14:F14) *||=Q14 *|=Q15 *");
        // CX: every change totals, a total over no rows writes 0, R only in the last one.
        QTest::newRow("form 04/HSTK-CX, a group without rows")
            << true << QStringLiteral("Kim/K1:- Chi/C1:10")
            << QStringLiteral(
                   "|T\u00e6ng c\u00e9ng:Kim/K1 *|0 *||0 *|; 1|V\u1ea3i C1/C1|9||4|; 2|Chi/C1|10|kg||; "
                   "|T\u00e6ng c\u00e9ng:Chi/C1 *|=SUM(F15:F15) *||=Q15 *|=Q16 *");
        // The last raw material without rows after one with: form 18's end total over no rows is 0.
        QTest::newRow("form 18, the last group without rows")
            << false << QStringLiteral("Chi/C1:10 Kim/K1:-")
            << QStringLiteral("1|V\u1ea3i C1/C1|9|kg|4|; 2|Chi/C1|10|kg||; "
                              "|T\u00e6ng c\u00e9ng:Chi/C1 *|=SUM(F14:F14) *||=Q14 *|=Q15 *; "
                              "|T\u00e6ng c\u00e9ng:Kim/K1 *|0 *||0 *|=Q16 *");
    }
    void layouts()
    {
        QFETCH(bool, cx);
        QFETCH(QString, mainRows);
        QFETCH(QString, expected);
        Case c;
        c.reexportsOf[QStringLiteral("C1")] = {reexport("C1", 1, 9, 5)};
        int sotk = 0;
        for (const QString &r : mainRows.split(QLatin1Char(' '))) {
            const QStringList parts = r.split(QLatin1Char(':'));
            const QByteArray code = parts.at(0).section(QLatin1Char('/'), 1).toLatin1();
            c.main << mainRow(parts.at(0), code.constData(), ++sotk,
                              parts.at(1) == QLatin1String("-") ? QVariant() : QVariant(parts.at(1).toInt()));
        }
        const Plan plan = c.plan(cx ? Form18::layoutCX() : Form18::layoutForm18());
        QStringList rows;
        for (int r = 13; r < plan.row(); ++r) {
            rows << cells(plan, r,
                          {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("G"),
                           QStringLiteral("Q"), QStringLiteral("R")})
                        .join(QLatin1Char('|'));
        }
        QCOMPARE(rows.join(QStringLiteral("; ")), expected);
    }

    // Past the row limit the next raw material starts on the next sheet from row 11, numbered 1.
    void overflow()
    {
        Case c;
        c.main = {mainRow(QStringLiteral("A/A"), "A", 1, 1), mainRow(QStringLiteral("B/B"), "B", 2, 2),
                  mainRow(QStringLiteral("C/C"), "C", 3, 3)};
        setRowLimit(15);
        const Plan plan = c.plan(Form18::layoutForm18());
        setRowLimit(50000);
        QCOMPARE(plan.sheets(), 2);
        QCOMPARE(shown(plan, QStringLiteral("B15")), QStringLiteral("B/B"));
        QCOMPARE(shown(plan, QStringLiteral("A11"), 1), QStringLiteral("1"));
        QCOMPARE(shown(plan, QStringLiteral("B11"), 1), QStringLiteral("C/C"));
        QCOMPARE(shown(plan, QStringLiteral("F12"), 1), QStringLiteral("=SUM(F11:F11) *"));
    }

    // I of form 18's product rows is made once for an export met before in the same packed
    // result: each row still shows its own export, as the rows kept as values show it.
    void exportTextsMadeOnce_data()
    {
        QTest::addColumn<QString>("exports");  // declarations by ";", their products by ","
        QTest::addColumn<QString>("expected"); // I of each product row
        QTest::newRow("one export again and again")
            << QStringLiteral("90 XSX01 5, 90 XSX01 5; 90 XSX01 5")
            << QStringLiteral("90/XSX01 05/02/2024|90/XSX01 05/02/2024|90/XSX01 05/02/2024");
        QTest::newRow("each field differing in turn")
            << QStringLiteral("90 XSX01 5, 91 XSX01 5, 90 E42 5, 90 XSX01 6; 90 XSX01 5, 90 E42 5")
            << QStringLiteral("90/XSX01 05/02/2024|91/XSX01 05/02/2024|90/ 05/02/2024|90/XSX01 06/02/2024|"
                              "90/XSX01 05/02/2024|90/ 05/02/2024");
        QTest::newRow("Null number, type and day")
            << QStringLiteral("- XSX01 5, 90 - 5, 90 XSX01 -; - XSX01 5, 90 - 5, 90 XSX01 -")
            << QStringLiteral("/XSX01 05/02/2024|90/ 05/02/2024|90/XSX01 |/XSX01 05/02/2024|"
                              "90/ 05/02/2024|90/XSX01 ");
        QTest::newRow("moments of one day")
            << QStringLiteral("90 XSX01 8:00, 90 XSX01 9:30; 90 XSX01 8:00, 90 XSX01 5")
            << QStringLiteral("90/XSX01 05/02/2024|90/XSX01 05/02/2024|90/XSX01 05/02/2024|"
                              "90/XSX01 05/02/2024");
        QTest::newRow("no day field") << QStringLiteral("90 XSX01 none; 90 XSX01 none, 90 XSX01 5")
                                      << QStringLiteral("90/XSX01 |90/XSX01 |90/XSX01 05/02/2024");
    }
    void exportTextsMadeOnce()
    {
        QFETCH(QString, exports);
        QFETCH(QString, expected);
        const auto plannedI = [&exports](bool packed) {
            Case c;
            const auto store = std::make_shared<PackedValues>();
            int sotk = 0;
            for (const QString &declaration : exports.split(QStringLiteral("; "))) {
                c.main << mainRow(QStringLiteral("V\u1ea3i/C1"), "C1", ++sotk, 10);
                SourceRows products;
                for (const QString &exported : declaration.split(QStringLiteral(", "))) {
                    products << productOf(exported);
                }
                c.products[sotk] = packed ? packedRows(products, store) : products;
            }
            const Plan plan = c.plan(Form18::layoutForm18());
            QStringList shownI;
            for (int r = 13; r < plan.row(); ++r) {
                if (plan.at(0, r, columnNumber(QStringLiteral("H")))) {
                    shownI << shown(plan, QStringLiteral("I%1").arg(r));
                }
            }
            return shownI.join(QLatin1Char('|'));
        };
        QCOMPARE(plannedI(false), expected);
        QCOMPARE(plannedI(true), expected);
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("cx");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s form 18", k.constData())
                << kind << false << 3 << 0 << 50000 << QStringLiteral("form18-whole");
            QTest::addRow("%s form 18 first part", k.constData())
                << kind << false << 3 << 1 << 50000 << QStringLiteral("form18-part1");
            QTest::addRow("%s form 18 second part", k.constData())
                << kind << false << 3 << 2 << 50000 << QStringLiteral("form18-part2");
            QTest::addRow("%s form 18 empty", k.constData())
                << kind << false << 9 << 0 << 50000 << QStringLiteral("form18-empty");
            QTest::addRow("%s form 04/HSTK-CX", k.constData())
                << kind << true << 3 << 0 << 50000 << QStringLiteral("form18-cx-whole");
            QTest::addRow("%s form 04/HSTK-CX continued", k.constData())
                << kind << true << 7 << 0 << 12 << QStringLiteral("form18-cx-continued");
        }
    }
    // The workbooks as the clerk gets them; the parts of batch 3 are C1 (lines 1 to 4) and K1.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, cx);
        QFETCH(int, batch);
        QFETCH(int, part);
        QFETCH(int, limit);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        const Batch data(fx);
        fx.planRow("BCTT79_18_V2", 3, 1, "HQ1", 1, 4);
        fx.planRow("BCTT79_18_V2", 3, 2, "HQ1", 5, 6);
        const qint32 id = part > 0 ? fx.partKey("BCTT79_18_V2", 3, part) : 0;
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        const Outcome outcome = cx ? Form18::InBC_CX_04_V2(DossierCommands::currentDossier(batch), id)
                                   : Form18::InBCTT79_18_V2(DossierCommands::currentDossier(batch), id);
        QCOMPARE(outcome, Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void closing_data()
    {
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("lastTotal");
        QTest::addColumn<int>("bordered");
        QTest::newRow("last total in row 20") << 5 << 20 << 37;
        QTest::newRow("last total in row 100") << 6 << 100 << 101;
    }
    // The borders reach row 37 at least, the row under the last total included; the place and
    // date two rows below, the titles three, the hints four.
    void closing()
    {
        QFETCH(int, batch);
        QFETCH(int, lastTotal);
        QFETCH(int, bordered);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        const Batch data(fx);
        ScriptedDialogs dialogs;
        QCOMPARE(Form18::InBCTT79_18_V2(DossierCommands::currentDossier(batch), 0), Outcome::Written);
        const QString dump = shownDump(dialogs);
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(lastTotal))
                    .startsWith(QStringLiteral("text \"T\u1ed5ng c\u1ed9ng:Len/L1\"")));
        QVERIFY(dumpLine(dump, QStringLiteral("S%1").arg(bordered)).contains(QStringLiteral("bottom thin")));
        QVERIFY(!dumpLine(dump, QStringLiteral("S%1").arg(bordered + 1)).contains(QStringLiteral("border")));
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(bordered + 2))
                    .contains(QStringLiteral("B\u1eafc Ninh, ng\u00e0y")));
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(bordered + 3))
                    .contains(QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan")));
        QVERIFY(dumpLine(dump, QStringLiteral("B%1").arg(bordered + 4))
                    .contains(QStringLiteral("(K\u00fd t\u00ean")));
    }

    // The export-processing writer without rows says so and opens nothing; a part of another
    // office is no part of this one.
    void refusals()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        const Batch data(fx);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(Form18::InBC_CX_04_V2(DossierCommands::currentDossier(9), 0), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        fx.planRow("BCTT79_18_V2", 3, 1, "HQ2", 1, 6);
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(Form18::InBCTT79_18_V2(DossierCommands::currentDossier(3),
                                        fx.partKey("BCTT79_18_V2", 3, 1, "HQ2")),
                 Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shownText.contains(QStringLiteral("Module:ThanhLyBCTT79_V2\\Sub:InBCTT79_18_V2()\\")),
                 qPrintable(shownText));
        QVERIFY(!QApplication::overrideCursor());
    }

    void planning_data() { TestDatabase::addKindRows(); }
    // A plan per office and report code: 60 raw materials of one line each on one page make
    // parts of 55 and 5; another office's plan and another report's stay.
    void planning()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        for (int k = 1; k <= 60; ++k) {
            fx.lines(QStringLiteral("N%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData(), k, k);
        }
        fx.lines("Z1", 1, 3, 3, "HQ2");
        fx.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES ('DN1', 'HQ1', 3)"));
        fx.planRow("BCTT79_18_V2", 3, 1, "HQ1", 7, 7);
        fx.planRow("BCTT79_18_V2", 3, 2, "HQ1", 8, 8);
        fx.planRow("BCTT79_18_V2", 3, 1, "HQ2", 1, 3);
        fx.planRow("BCTT79_19_V2", 3, 1, "HQ1", 1, 3);
        const QString otherOffice = plans(fx, QStringLiteral("HQ2"));
        ScriptedDialogs dialogs;
        QCOMPARE(Form18::InBCTT79_18_V2_KHOITAO(DossierCommands::currentDossier(3), 1),
                 Form18::Planned::Written);
        QCOMPARE(plans(fx), QStringLiteral("BCTT79_18_V2|3|1|1|N01|55|N55|54|1|0|1\n"
                                           "BCTT79_18_V2|3|2|56|N56|60|N60|4|1|0|3\n"
                                           "BCTT79_19_V2|3|1|1|NULL|3|NULL|NULL|NULL|0|3"));
        QCOMPARE(plans(fx, QStringLiteral("HQ2")), otherOffice);
        QCOMPARE(Form18::InBC_CX_04_V2_KHOITAO(DossierCommands::currentDossier(3), 200),
                 Form18::Planned::Written);
        QVERIFY(plans(fx).endsWith(QStringLiteral("\nBC_CX_04_V2|3|1|1|N01|60|N60|59|200|0|3")));
        QVERIFY(dialogs.messages().isEmpty());
        // A batch without lines at this office: said so, nothing changed.
        const QString before = plans(fx);
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(Form18::InBCTT79_18_V2_KHOITAO(DossierCommands::currentDossier(4), 1),
                 Form18::Planned::NoGroups);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(plans(fx), before);
        QVERIFY(!QApplication::overrideCursor());
    }

    void failedPlanningKeepsThePlan_data() { TestDatabase::addKindRows(); }
    // The second part refused: the old plan stays whole, the error window names the planner.
    void failedPlanningKeepsThePlan()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        for (int k = 1; k <= 60; ++k) {
            fx.lines(QStringLiteral("N%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData(), k, k);
        }
        fx.planRow("BCTT79_18_V2", 3, 1, "HQ1", 7, 7);
        const QString before = plans(fx);
        if (kind == DatabaseKind::SQLite) {
            QVERIFY(fx.exec(QStringLiteral("CREATE TRIGGER refuse_part BEFORE INSERT ON EINBC_TL_NPL "
                                           "WHEN NEW.STT = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        } else {
            QVERIFY(fx.exec(QStringLiteral("CREATE FUNCTION refuse_part() RETURNS trigger AS $$ BEGIN "
                                           "IF NEW.STT = 2 THEN RAISE EXCEPTION 'refused'; END IF; "
                                           "RETURN NEW; END $$ LANGUAGE plpgsql")));
            QVERIFY(fx.exec(QStringLiteral("CREATE TRIGGER refuse_part BEFORE INSERT ON EINBC_TL_NPL "
                                           "FOR EACH ROW EXECUTE FUNCTION refuse_part()")));
        }
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(Form18::InBCTT79_18_V2_KHOITAO(DossierCommands::currentDossier(3), 1),
                 Form18::Planned::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(
            shownText.contains(QStringLiteral("Module:ThanhLyBCTT79_V2\\Sub:InBCTT79_18_V2_KHOITAO()\\")),
            qPrintable(shownText));
        QCOMPARE(plans(fx), before);
        QVERIFY(!QApplication::overrideCursor());
    }

    void deletionsKeepOtherOffices_data() { TestDatabase::addKindRows(); }
    // Undoing a run and a carry-over take the office's plans; the other office's batch of the
    // same number keeps its own.
    void deletionsKeepOtherOffices()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        fx.exec(QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES ('DN1', 'HQ1', 3)"));
        const qint32 key = fx.scalar(QStringLiteral("SELECT _DLanThanhLyID FROM DLANTHANHLY")).toInt();
        for (const char *office : {"HQ1", "HQ2"}) {
            for (int batch : {3, 4}) {
                fx.planRow("BCTT79_18_V2", batch, 1, office);
            }
        }
        QCOMPARE(ThanhLyE::E_Xoa_Bao_CaoTL(key), QString());
        const QString where = QStringLiteral("1 = 1 ORDER BY MA_HQ, LAN_TL");
        QCOMPARE(fx.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("MA_HQ, LAN_TL"), where),
                 QStringLiteral("HQ1|4\nHQ2|3\nHQ2|4"));
        QCOMPARE(ThanhLyE::E_HuyChuyenTon_TL(2), QString());
        QCOMPARE(fx.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("MA_HQ, LAN_TL"), where),
                 QStringLiteral("HQ2|3\nHQ2|4"));
    }

    void upgradeGivesPlansTheirOffice_data() { TestDatabase::addKindRows(); }
    // A plan made before plans had an office takes its batch's office where the enterprise has one
    // batch of that number; a plan of a number two offices share, or of no batch, goes.
    void upgradeGivesPlansTheirOffice()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Connection &c = db.connection();
        QVERIFY2(c.execute(QStringLiteral("ALTER TABLE EINBC_TL_NPL DROP COLUMN MA_HQ")),
                 qPrintable(TestDatabase::errorsOf(c)));
        QVERIFY(c.execute(QStringLiteral("UPDATE SYSPARA SET ORIMNumber = 121 WHERE Code = 'DBVERSION'")));
        for (const auto &[office, batch] : {std::pair{"HQ1", 3}, std::pair{"HQ1", 4}, std::pair{"HQ2", 4}}) {
            QVERIFY(c.execute(
                QStringLiteral("INSERT INTO DLANTHANHLY (MA_DV, MA_HQ, LAN_TL) VALUES ('DN1', ?, ?)"),
                {QLatin1String(office), batch}));
        }
        for (int batch : {3, 4, 5}) {
            QVERIFY(c.execute(
                QStringLiteral(
                    "INSERT INTO EINBC_TL_NPL (MA_DV, LAN_TL, MA_BC, STT) VALUES ('DN1', ?, 'BC01', 1)"),
                {batch}));
        }
        const DatabaseSetup::Result result = DatabaseSetup::prepare(c);
        QVERIFY2(result.status == DatabaseSetup::Status::Upgraded, qPrintable(result.message));
        Sandbox box(db);
        QCOMPARE(box.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("MA_HQ, LAN_TL")),
                 QStringLiteral("HQ1|3"));
    }

    void procedures_data() { TestDatabase::addKindRows(); }
    // BCTT79_18 gives BC01's rows of the raw materials whose lines start in the part, in BC01's
    // order; the stock of a raw material without lines comes with the part holding the last line.
    void procedures()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form18Fixture fx(db);
        const Batch data(fx);
        TestProcedure extra{QStringLiteral("BC01"), {QStringLiteral("TEN_MA_NPL"), QStringLiteral("MA_NPL")}};
        for (const char *m : {"K1", "C1", "U1", "C1"}) {
            extra.add(QStringLiteral("@LANTL"), 3, {QLatin1String(m), QLatin1String(m)});
        }
        const auto part = [](int from, int to) {
            QStringList codes;
            for (const SourceRow &r : SettlementReport::batchRows(
                     QStringLiteral("BCTT79_18"), DossierCommands::currentDossier(3),
                     {{QStringLiteral("@STT1"), from}, {QStringLiteral("@STT2"), to}})) {
                codes << r.value(QStringLiteral("MA_NPL")).toString();
            }
            return codes.join(QLatin1Char(' '));
        };
        QCOMPARE(part(1, 4), QStringLiteral("C1 C1"));
        QCOMPARE(part(1, 5), QStringLiteral("K1 C1 C1"));
        QCOMPARE(part(2, 5), QStringLiteral("K1"));
        QCOMPARE(part(1, 6), QStringLiteral("K1 C1 U1 C1"));
        QCOMPARE(part(7, 9), QString());
        QCOMPARE(part(6, 9), QStringLiteral("U1"));
        const SourceRows sub
            = SettlementReport::batchRows(QStringLiteral("BC01"), DossierCommands::currentDossier(3));
        QCOMPARE(sub.size(), 4);
    }

    void partsMakeTheWhole_data() { TestDatabase::addKindRows(); }
    // On the small year's first-engine batch: the plan of one page a part covers the raw
    // materials in order, and three parts together give the whole report's rows and totals, each
    // raw material in one part, in both layouts; the first part and the whole are written.
    void partsMakeTheWhole()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, RunDossier::database(SmallYear::settings(1, true), 1));
        Sandbox box(db, {.templates = true});
        ScriptedDialogs dialogs;
        SmallYear::logOn();
        Connection &c = box.connection();
        const qint32 dossier = EngineRunner::lastDossier(c);
        QVERIFY(dossier > 0);
        const qint32 batch
            = box.scalar(QStringLiteral("SELECT LAN_TL FROM DLANTHANHLY WHERE _DLanThanhLyID = ?"), {dossier})
                  .toInt();
        const QVariantList key{batch, Global::state().Key_MADNCurr, Global::state().MaHQ};
        const RecordsetPtr read = Recordset::open(
            c,
            QStringLiteral("SELECT MA_NPL, MIN(STT) AS STT1, MAX(STT) AS STT2 FROM DTLNPLSD WHERE LAN_TL = ? "
                           "AND MA_DV = ? AND MA_HQ = ? GROUP BY MA_NPL ORDER BY STT1"),
            key);
        QList<Form18::Group> groups;
        for (; !read->eof(); read->moveNext()) {
            groups.append({read->value(1).toInt(), read->value(2).toInt(), read->value(0).toString()});
        }
        QVERIFY(groups.size() >= 3);
        // Each raw material is one run of STT.
        for (qsizetype g = 1; g < groups.size(); ++g) {
            QVERIFY(groups.at(g).first > groups.at(g - 1).last);
        }

        QCOMPARE(Form18::InBCTT79_18_V2_KHOITAO(DossierCommands::currentDossier(batch), 1),
                 Form18::Planned::Written);
        const qint64 lines = box.scalar(QStringLiteral("SELECT COUNT(*) FROM DTLNPLSD WHERE LAN_TL = ? AND "
                                                       "MA_DV = ? AND MA_HQ = ?"),
                                        key)
                                 .toLongLong();
        QStringList expected;
        for (const Form18::Part &p : Form18::parts(lines, groups, 1)) {
            expected
                << QStringLiteral("%1|%2|%3|%4").arg(p.number).arg(p.fromStt).arg(p.toStt).arg(p.position);
        }
        expected.sort();
        QCOMPARE(box.rows(QStringLiteral("EINBC_TL_NPL"), QStringLiteral("STT, FROM_STT, TO_STT, TT_TRANG"),
                          QStringLiteral("MA_BC = 'BCTT79_18_V2'")),
                 expected.join(QLatin1Char('\n')));

        const SourceRows whole
            = SettlementReport::batchRows(QStringLiteral("BC01"), DossierCommands::currentDossier(batch));
        const qsizetype third = (groups.size() + 2) / 3;
        for (const Form18::Layout *layout : {&Form18::layoutForm18(), &Form18::layoutCX()}) {
            QStringList fromParts;
            QStringList materials;
            for (qint32 part = 1; part <= 3; ++part) {
                const qsizetype first = (part - 1) * third;
                const qsizetype last = std::min(groups.size(), part * third) - 1;
                const SourceRows rows = SettlementReport::batchRows(
                    QStringLiteral("BCTT79_18"), DossierCommands::currentDossier(batch),
                    {{QStringLiteral("@STT1"), groups.at(first).first},
                     {QStringLiteral("@STT2"), part == 3 ? groups.constLast().last : groups.at(last).last}});
                QSet<QString> mine;
                for (const SourceRow &r : rows) {
                    mine.insert(r.value(QStringLiteral("MA_NPL")).toString());
                }
                materials += QStringList(mine.cbegin(), mine.cend());
                fromParts += rowsOf(Form18::planReport(
                    batchSource(batch, rows),
                    ThanhLyBCTT59::Lookups::of(DossierCommands::currentDossier(batch)), *layout, part));
            }
            fromParts.sort();
            QCOMPARE(fromParts,
                     rowsOf(Form18::planReport(
                         batchSource(batch, whole),
                         ThanhLyBCTT59::Lookups::of(DossierCommands::currentDossier(batch)), *layout, 0)));
            QSet<QString> all;
            for (const SourceRow &r : whole) {
                all.insert(r.value(QStringLiteral("MA_NPL")).toString());
            }
            QCOMPARE(materials.size(), all.size());
            QCOMPARE(QSet<QString>(materials.cbegin(), materials.cend()), all);
        }
        // Form 18 makes its products' texts as the wide read joins them.
        Form18::Layout joined = Form18::layoutForm18();
        joined.subProcedure = QStringLiteral("BC01_SUBREPORT");
        joined.plainProducts = false;
        const auto wholePlan = [&](const Form18::Layout &layout) {
            return rowsOf(Form18::planReport(
                batchSource(batch, whole), ThanhLyBCTT59::Lookups::of(DossierCommands::currentDossier(batch)),
                layout, 0));
        };
        QCOMPARE(wholePlan(Form18::layoutForm18()), wholePlan(joined));

        const qint32 firstPart
            = box.scalar(
                     QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_BC = 'BCTT79_18_V2' AND STT = 1"))
                  .toInt();
        QCOMPARE(Form18::InBCTT79_18_V2(DossierCommands::currentDossier(batch), firstPart), Outcome::Written);
        QCOMPARE(Form18::InBCTT79_18_V2(DossierCommands::currentDossier(batch), 0), Outcome::Written);
        QCOMPARE(Form18::InBC_CX_04_V2(DossierCommands::currentDossier(batch), 0), Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QCOMPARE(dialogs.openedDocuments().size(), 3);
    }
};

PARV_TEST(Form18Test)
#include "tst_form18.moc"
