#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/core/GlobalState.h"
#include "platform/data/ProcedureRegistry.h"
#include "reports/circular79/Form19.h"
#include "reports/frame/SignatureFooter.h"
#include "reports/windows/PagedReports.h"
#include "settlement/dossier/DossierCommands.h"

#include <QApplication>
#include <QDate>
#include <QRegularExpression>
#include <QTest>

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::Source;

namespace {

QDate day(int d, int m = 1)
{
    return QDate(2024, m, d);
}

QString shown(const Plan &plan, int row, const char *column)
{
    const Cell *cell = plan.at(row, column);
    if (!cell || cell->value.isNull()) {
        return {};
    }
    const QVariant &v = cell->value;
    QString text;
    if (v.typeId() == QMetaType::QDate) {
        text = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (v.typeId() == QMetaType::QString) {
        text = v.toString();
    } else {
        text = QString::number(v.toDouble(), 'g', 15);
    }
    return text + (cell->bold ? QStringLiteral(" *") : QString());
}

// Each sheet row of a plan from 10: a line as "A B D M O", B up to its date; a totals line as
// "total O P".
QStringList lines(const Plan &plan)
{
    QStringList all;
    for (int r = 10; r < plan.row(); ++r) {
        const QString b = shown(plan, r, "B");
        if (b.endsWith(QLatin1String(" *"))) {
            all << QStringLiteral("total %1 %2").arg(shown(plan, r, "O"), shown(plan, r, "P")).trimmed();
        } else if (b.isEmpty() && shown(plan, r, "M").isEmpty()) {
            all << QString();
        } else {
            all << QStringList{shown(plan, r, "A"), b.section(QLatin1Char(' '), 0, 0), shown(plan, r, "D"),
                               shown(plan, r, "M"), shown(plan, r, "O")}
                       .join(QLatin1Char(' '))
                       .simplified();
        }
    }
    return all;
}

SourceRow selection(int sotk, const char *material, int year = 2024)
{
    return {{QStringLiteral("LAN_TL"), 3},
            {QStringLiteral("MA_DV"), QStringLiteral("DN1")},
            {QStringLiteral("MA_NPL"), QLatin1String(material)},
            {QStringLiteral("SOTKN"), sotk},
            {QStringLiteral("MA_LHN"), QStringLiteral("NT")},
            {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")},
            {QStringLiteral("NAMDKN"), year},
            {QStringLiteral("NGAY_DKN"), day(2)}};
}

SourceRow reexport(int sotk, const char *material, int sotkx, double luong, const QVariant &tax,
                   int year = 2024)
{
    SourceRow x = selection(sotk, material, year);
    x.set(QStringLiteral("NGAY_THN"), day(3));
    x.set(QStringLiteral("TEN_MA_NPL"), QString(QLatin1String(material) + QStringLiteral("x")));
    x.set(QStringLiteral("DVT_NPL"), QStringLiteral("kg"));
    x.set(QStringLiteral("CIF"), 2);
    x.set(QStringLiteral("TYGIA_VND"), 1);
    x.set(QStringLiteral("TS_XNK"), 10);
    x.set(QStringLiteral("SOTKX"), sotkx);
    x.set(QStringLiteral("MA_LHX"), QStringLiteral("XT"));
    x.set(QStringLiteral("NGAY_DKX"), day(5, 2));
    x.set(QStringLiteral("MA_HQX"), QStringLiteral("HQ1"));
    x.set(QStringLiteral("NAMDKX"), 2024);
    x.set(QStringLiteral("NGAY_THX"), day(6, 2));
    x.set(QStringLiteral("LUONG_TX"), luong);
    x.set(QStringLiteral("TONG_THUE"), tax);
    x.set(QStringLiteral("THUE_XNK"), tax.isNull() ? QVariant() : QVariant(tax.toDouble() * 2));
    return x;
}

SourceRow use(int sotk, const char *material)
{
    SourceRow u = selection(sotk, material);
    u.set(QStringLiteral("SO_NGAY_TKN"), QStringLiteral("%1/NT 02/01/2024").arg(sotk));
    u.set(QStringLiteral("NGAY_THN"), day(3));
    u.set(QStringLiteral("TEN_MA_NPL"), QString(QLatin1String(material) + QStringLiteral("u")));
    u.set(QStringLiteral("DVT_NPL"), QStringLiteral("kg"));
    return u;
}

SourceRow exportRow(int sotkx, double luong, const QVariant &tax)
{
    return {{QStringLiteral("CIF"), 2},
            {QStringLiteral("TYGIA_VND"), 1},
            {QStringLiteral("TS_XNK"), 10},
            {QStringLiteral("SOTKX"), sotkx},
            {QStringLiteral("MA_LHX"), QStringLiteral("XT")},
            {QStringLiteral("NGAY_DKX"), day(5, 2)},
            {QStringLiteral("NAMDKX"), 2024},
            {QStringLiteral("MAHQ_INPUT"), QStringLiteral("HQ1")},
            {QStringLiteral("NGAY_THX"), day(7, 2)},
            {QStringLiteral("LUONG_SD"), luong},
            {QStringLiteral("TON"), 5},
            {QStringLiteral("TONG_THUE_HKT"), tax},
            {QStringLiteral("THUE_PHAI_THU"), 1},
            {QStringLiteral("THUE_XNK"), tax.isNull() ? QVariant() : QVariant(tax.toDouble() * 2)},
            {QStringLiteral("THUE_PHAI_THU_NK"), 4}};
}

QString keyOf(const QVariant &sotk, const QVariant &material, const QVariant &year)
{
    return QStringLiteral("%1|%2|%3").arg(sotk.toInt()).arg(material.toString()).arg(year.toInt());
}

// The rows of one case: procedures answering by declaration, raw material and year, look-ups
// answering plainly (type T<code>, opening 100 or 50, export dates and taxes from the case).
struct Case
{
    Form19::Selection selection;
    SourceRows main;
    QHash<QString, SourceRows> reexports;
    QHash<QString, SourceRows> exports;
    QHash<int, QVariant> exportDates; // by SOTKX
    QHash<int, QString> taxLeft;      // by SOTKN

    Form19::Lookups lookups() const
    {
        Form19::Lookups l;
        l.typeName = [](const QVariant &code) { return QString(QStringLiteral("T") + code.toString()); };
        l.opening = [](const SourceRow &, const QVariant &, bool reexport) {
            return QVariant(reexport ? 50 : 100);
        };
        l.exportDate = [this](const QVariant &sotk, const QVariant &, const QVariant &, const QVariant &) {
            return exportDates.value(sotk.toInt());
        };
        l.taxLeft = [this](const SourceRow &row) {
            return taxLeft.value(row.value(QStringLiteral("SOTKN")).toInt());
        };
        return l;
    }

    Plan plan(const Form19::Variant &variant, qint32 part) const
    {
        Source s;
        s.batch = 3;
        s.main = main;
        s.fetch = [this](const QString &procedure, const SettlementReport::Parameters &parameters) {
            QVariant sotk, material, year;
            for (const auto &[name, value] : parameters) {
                if (name == QLatin1String("@SOTK")) {
                    sotk = value;
                } else if (name == QLatin1String("@MANPL")) {
                    material = value;
                } else if (name == QLatin1String("@NAMDK")) {
                    year = value;
                }
            }
            const QString key = keyOf(sotk, material, year);
            return procedure == QLatin1String("BCTT59_05_TX") ? reexports.value(key) : exports.value(key);
        };
        const Form19::Lookups l = lookups();
        return Form19::planReport(s, selection, l, variant, part);
    }

    void addReexport(const SourceRow &x)
    {
        reexports[keyOf(x.value(QStringLiteral("SOTKN")), x.value(QStringLiteral("MA_NPL")),
                        x.value(QStringLiteral("NAMDKN")))]
            .append(x);
    }
};

// Declaration 1: V, re-exported only; declaration 2: X re-exported, X used from declaration 3;
// declaration 3: X used (two exports) and re-exported, Y re-exported only; declaration 4: Z used.
// `mainRows` as "3:X 4:Z".
Case batchCase(const QString &mainRows)
{
    Case c;
    c.selection.onlyReexported = {selection(1, "V")};
    c.selection.usedElsewhere = {selection(2, "X")};
    c.selection.notUsedFrom[Form19::declarationKey(selection(3, "Y"))] = {selection(3, "Y")};
    c.addReexport(reexport(1, "V", 91, 4, 12.5));
    c.addReexport(reexport(2, "X", 92, 3, 13.5));
    c.addReexport(reexport(3, "Y", 93, 1, -2.5));
    c.addReexport(reexport(3, "X", 94, 2, 1));
    c.exports[keyOf(3, QStringLiteral("X"), 2024)] = {exportRow(95, 6, 2.5), exportRow(96, 7, 3.5)};
    c.exports[keyOf(4, QStringLiteral("Z"), 2024)] = {exportRow(97, 8, 1)};
    for (const QString &item : mainRows.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        c.main.append(use(item.section(QLatin1Char(':'), 0, 0).toInt(),
                          item.section(QLatin1Char(':'), 1).toLatin1().constData()));
    }
    c.taxLeft = {{1, QStringLiteral("2.5")}, {2, QStringLiteral("7")}, {3, QStringLiteral("9")}};
    return c;
}

// A cell's line in a workbook dump, without its address.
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

// What a cell of a dump shows: its text, or its number (a formula's result); empty when blank.
QString valueIn(const QString &dump, const QString &address)
{
    static const QRegularExpression value(
        QStringLiteral("^(?:=\\S+ -> )?(?:text \"([^\"]*)\"|number (\\S+))"));
    const QRegularExpressionMatch m = value.match(dumpLine(dump, address));
    return m.hasMatch() ? m.captured(1) + m.captured(2) : QString();
}

// The dump's sheet rows from 10 to `last` as "A B D M O", B up to its first blank.
QStringList dumpedLines(const QString &dump, int last)
{
    QStringList all;
    for (int r = 10; r <= last; ++r) {
        const auto at
            = [&](const char *column) { return valueIn(dump, QLatin1String(column) + QString::number(r)); };
        all << QStringList{at("A"), at("B").section(QLatin1Char(' '), 0, 0), at("D"), at("M"), at("O")}
                   .join(QLatin1Char(' '))
                   .simplified();
    }
    return all;
}

QString shownDump(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constLast());
}

// Enterprise "DN1" at office "HQ1" of "Tỉnh Bắc Ninh", types NT19 and XT19, raw materials V, W,
// X, Y with their names and units, a fixed day for the footers.
class Form19Fixture : public Sandbox
{
public:
    explicit Form19Fixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT19', 'XT19')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT19', 'NSXXK'), ('XT19', 'XSXXK')"));
        exec(QStringLiteral("DELETE FROM SDVT WHERE MA_DVT = 'KG'"));
        exec(QStringLiteral("INSERT INTO SDVT (MA_DVT, TEN_DVT) VALUES ('KG', 'kg')"));
        for (const char *code : {"V", "W", "X", "Y", "Z"}) {
            exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, MA_DVT) VALUES "
                                "('DN1', 'HQ1', ?, ?, 'KG')"),
                 {QLatin1String(code), QString(QStringLiteral("V\u00b6i ") + QLatin1String(code))});
        }
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~Form19Fixture() { setSignatureClock({}); }

    // A use line of raw material `material` of import declaration `sotk` for export `sotkx`, with
    // its summary line numbered `stt` when given.
    void used(int batch, int sotk, const char *material, int sotkx, double luong, const QVariant &tax,
              const QVariant &ton = 5)
    {
        exec(
            QStringLiteral(
                "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                "NGAY_DKN, "
                "NGAY_THN, NHAP, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX, LUONG_SD, TON, DGIA_TT, "
                "TYGIA_VND, TS_XNK, TONG_THUE_HKT, THUE_PHAI_THU, THUE_XNK, THUE_PHAI_THU_NK, STT) VALUES "
                "('DN1', ?, 'HQ1', 'HQ1', ?, ?, 'NT19', 2024, ?, ?, 100, ?, 'XT19', 2024, 'HQ1', ?, ?, ?, ?, "
                "20, 10, 5, ?, 1.5, ?, 0.5, ?)"),
            {batch, QLatin1String(material), sotk, day(2), day(3), sotkx, day(5, 2), day(7, 2), luong, ton,
             tax, tax.isNull() ? QVariant() : QVariant(tax.toDouble() / 2), ++m_stt});
    }
    void summary(int batch, int sotk, const char *material, int stt, const char *office = "HQ1")
    {
        exec(QStringLiteral(
                 "INSERT INTO DTLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, STT) "
                 "VALUES ('DN1', ?, ?, ?, ?, 'NT19', 2024, ?)"),
             {batch, QLatin1String(office), QLatin1String(material), sotk, stt});
    }
    // A re-export of raw material `material` of declaration `sotk`, with its summary row.
    void reexported(int batch, int sotk, const char *material, int sotkx, double xuat, double tax)
    {
        exec(QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, "
                            "NAMDKN, NGAY_DKN, "
                            "NGAY_THN, NHAP, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX, XUAT, "
                            "DGIA_TT, TYGIA_VND, "
                            "TS_XNK, TONG_THUE, THUE_XNK, STT) VALUES ('DN1', ?, 'HQ1', 'HQ1', ?, ?, 'NT19', "
                            "2024, ?, ?, 50, "
                            "?, 'XT19', 2024, 'HQ1', ?, ?, ?, 20, 10, 5, ?, ?, ?)"),
             {batch, QLatin1String(material), sotk, day(2), day(3), sotkx, day(5, 2), day(6, 2), xuat, tax,
              tax * 2, ++m_stt});
        exec(QStringLiteral("INSERT INTO DTLNPLTX_TH (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                            "NGAY_DKN) VALUES ('DN1', ?, 'HQ1', ?, ?, 'NT19', 2024, ?)"),
             {batch, QLatin1String(material), sotk, day(2)});
    }
    // The allocation's copy of that re-export among its rows (noted "TX"), and the usage summary
    // line the engine sums from it, as a first-engine run leaves them.
    void copied(int batch, int sotk, const char *material, int sotkx, double xuat, double tax)
    {
        exec(QStringLiteral(
                 "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                 "NGAY_DKN, NGAY_THN, NHAP, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX, LUONG_SD, "
                 "TON, DGIA_TT, TYGIA_VND, TS_XNK, TONG_THUE_HKT, THUE_PHAI_THU, THUE_XNK, "
                 "THUE_PHAI_THU_NK, GHI_CHU, STT) VALUES ('DN1', ?, 'HQ1', 'HQ1', ?, ?, 'NT19', 2024, ?, ?, "
                 "50, ?, 'XT19', 2024, 'HQ1', ?, ?, ?, 0, 20, 10, 5, ?, 0, ?, 0, 'TX', ?)"),
             {batch, QLatin1String(material), sotk, day(2), day(3), sotkx, day(5, 2), day(6, 2), xuat, tax,
              tax * 2, ++m_stt});
        summary(batch, sotk, material, m_stt);
    }
    void taxLeft(int batch, int sotk, double total, double duty)
    {
        exec(QStringLiteral(
                 "INSERT INTO DTLNPLTH_TH (MA_DV, LAN_TL, MA_HQ, SOTK, MA_LH, NAMDK, THUE_TONG_TON, "
                 "TON_XNK) VALUES ('DN1', ?, 'HQ1', ?, 'NT19', 2024, ?, ?)"),
             {batch, sotk, total, duty});
    }
    void exportDeclaration(int sotk, const QVariant &actual)
    {
        exec(QStringLiteral("INSERT INTO DTOKHAIMD (SOTK, MA_LH, NAMDK, MA_HQ, MA_DV, _XorN, PhienBan_TK, "
                            "NGAY_THUC_XN) VALUES (?, 'XT19', 2024, 'HQ1', 'DN1', 'X', 'CT', ?)"),
             {sotk, actual});
    }
    void planRow(const QString &code, int batch, int stt, int from, int to)
    {
        exec(QStringLiteral("INSERT INTO EINBC_TL_NPL (MA_DV, MA_HQ, MA_BC, LAN_TL, STT, FROM_STT, TO_STT, "
                            "TRANG_THAI, TT_TRANG) VALUES ('DN1', 'HQ1', ?, ?, ?, ?, ?, 0, 3)"),
             {code, batch, stt, from, to});
    }
    qint32 partKey(const QString &code, int batch, int stt)
    {
        return scalar(QStringLiteral("SELECT ID FROM EINBC_TL_NPL WHERE MA_DV = 'DN1' AND MA_HQ = 'HQ1' "
                                     "AND MA_BC = ? AND LAN_TL = ? AND STT = ?"),
                      {code, batch, stt})
            .toInt();
    }

    // Batch 3 as the pass table's batch: declaration 1 re-exports V only, declaration 2 X, which
    // declaration 3 uses (two exports) and re-exports beside Y. Export 91 has its actual date,
    // 92 none, 93 is not held. Batch 6: one declaration whose raw material went to 110 exports.
    void batches()
    {
        reexported(3, 1, "V", 91, 4, 12.5);
        reexported(3, 2, "X", 92, 3, 13.5);
        reexported(3, 3, "Y", 93, 1, -2.5);
        reexported(3, 3, "X", 91, 2, 1);
        used(3, 3, "X", 91, 6, 2.5, -5);
        used(3, 3, "X", 92, 7, 3.5);
        summary(3, 3, "X", 1);
        taxLeft(3, 1, 2.5, 0.4);
        taxLeft(3, 2, 7, 3);
        exportDeclaration(91, day(9, 2));
        exportDeclaration(92, QVariant());
        for (int k = 0; k < 110; ++k) {
            used(6, 30, "X", 91, 1, 1);
        }
        summary(6, 30, "X", 1);
        // Batch 4 as a run leaves it: declaration 40 uses X and only re-exports Y, declaration 41
        // only re-exports Z, each re-export copied among the allocation's rows.
        used(4, 40, "X", 91, 6, 30);
        summary(4, 40, "X", m_stt);
        reexported(4, 40, "Y", 93, 1, 20);
        copied(4, 40, "Y", 93, 1, 20);
        reexported(4, 41, "Z", 94, 2, 8);
        copied(4, 41, "Z", 94, 2, 8);
        taxLeft(4, 40, 11, 5);
        taxLeft(4, 41, 3, 1);
    }

private:
    int m_stt = 0;
};

} // namespace

/// Forms 19 and 19A: the passes planned from the selections and main rows, the lines' cells, the
/// print plans and the workbooks as the clerk gets them, on both databases.
class Form19Test : public QObject
{
    Q_OBJECT

private slots:
    void passes_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QStringList>("expected");
        const QString one = QStringLiteral("3:X");
        const QStringList whole{QStringLiteral("1 1/TNT Vx 4 12"),
                                QString(),
                                QStringLiteral("total =SUM(O10:O11) * 3 *"),
                                QStringLiteral("3 2/TNT Xx 3 14"),
                                QString(),
                                QStringLiteral("total =SUM(O13:O14) * 7 *"),
                                QStringLiteral("5 3/TNT Yx 1 -2"),
                                QStringLiteral("6 3/TNT Xx 2 1"),
                                QStringLiteral("7 3/TNT Xu 6 2"),
                                QStringLiteral("7 4"),
                                QStringLiteral("total =SUM(O16:O19) * 9 *")};
        QTest::newRow("whole report") << 0 << one << whole;
        QTest::newRow("first part") << 1 << one << whole;
        // Another part leaves the first pass out and begins the second at row 10, number 1; the
        // declaration's raw material re-exported only comes before the used one's lines.
        QTest::newRow("another part") << 2 << one
                                      << QStringList{QStringLiteral("1 2/TNT Xx 3 14"),
                                                     QString(),
                                                     QStringLiteral("total =SUM(O10:O11) * 7 *"),
                                                     QStringLiteral("3 3/TNT Yx 1 -2"),
                                                     QStringLiteral("4 3/TNT Xx 2 1"),
                                                     QStringLiteral("5 3/TNT Xu 6 2"),
                                                     QStringLiteral("7 4"),
                                                     QStringLiteral("total =SUM(O13:O16) * 9 *")};
        // A declaration that comes back after another one gets its re-exports and its totals
        // line again; a declaration without a tax left shows none.
        QTest::newRow("a key that comes back") << 2 << QStringLiteral("3:X 4:Z 3:X")
                                               << QStringList{QStringLiteral("1 2/TNT Xx 3 14"),
                                                              QString(),
                                                              QStringLiteral("total =SUM(O10:O11) * 7 *"),
                                                              QStringLiteral("3 3/TNT Yx 1 -2"),
                                                              QStringLiteral("4 3/TNT Xx 2 1"),
                                                              QStringLiteral("5 3/TNT Xu 6 2"),
                                                              QStringLiteral("7 4"),
                                                              QStringLiteral("total =SUM(O13:O16) * 9 *"),
                                                              QStringLiteral("6 4/TNT Zu 8 1"),
                                                              QStringLiteral("total =SUM(O18:O18) *"),
                                                              QStringLiteral("7 3/TNT Yx 1 -2"),
                                                              QStringLiteral("8 3/TNT Xx 2 1"),
                                                              QStringLiteral("9 3/TNT Xu 6 2"),
                                                              QStringLiteral("7 4"),
                                                              QStringLiteral("total =SUM(O20:O23) * 9 *")};
    }
    void passes()
    {
        QFETCH(int, part);
        QFETCH(QString, main);
        QFETCH(QStringList, expected);
        const Plan plan = batchCase(main).plan(Form19::form19(), part);
        QCOMPARE(lines(plan), expected);
    }

    // Selection rows of one declaration share a totals line, a number left out after each; a
    // year apart is another declaration, and one without lines is named by its own number.
    void selectionRuns()
    {
        Case c;
        c.selection.onlyReexported = {selection(1, "V"), selection(1, "W"), selection(1, "W", 2023)};
        c.addReexport(reexport(1, "V", 91, 4, 1));
        c.addReexport(reexport(1, "V", 92, 5, 2));
        c.addReexport(reexport(1, "W", 93, 6, 3));
        c.selection.onlyReexported.append(selection(8, "V"));
        const Plan plan = c.plan(Form19::form19(), 0);
        QCOMPARE(lines(plan), (QStringList{QStringLiteral("1 1/TNT Vx 4 1"), QStringLiteral("2 1/TNT Vx 5 2"),
                                           QString(), QStringLiteral("4 1/TNT Wx 6 3"), QString(),
                                           QStringLiteral("total =SUM(O10:O14) *"), QString(),
                                           QStringLiteral("total =SUM(O16:O16) *"), QString(),
                                           QStringLiteral("total =SUM(O18:O18) *")}));
        QCOMPARE(shown(plan, 15, "B"),
                 QStringLiteral("T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n "
                                "c\u00f1a t\u00ea khai: 1/TNT 02/01/2024 *"));
        QCOMPARE(shown(plan, 19, "B").section(QStringLiteral(": "), 1), QStringLiteral("8/TNT 02/01/2024 *"));
    }

    // Number and type are kept apart: 12 of type 3A and 123 of type A are two declarations.
    void keysKeptApart()
    {
        Case c;
        SourceRow first = use(12, "X");
        first.set(QStringLiteral("MA_LHN"), QStringLiteral("3A"));
        SourceRow second = use(123, "X");
        second.set(QStringLiteral("MA_LHN"), QStringLiteral("A"));
        c.main = {first, second};
        const Plan plan = c.plan(Form19::form19(), 0);
        QCOMPARE(lines(plan),
                 (QStringList{QStringLiteral("1 12/T3A Xu"), QStringLiteral("total =SUM(O10:O10) *"),
                              QStringLiteral("2 123/TA Xu"), QStringLiteral("total =SUM(O12:O12) *")}));
    }

    // Export texts are made once per declaration: one of another day or type keeps its own.
    void exportTextsKeptApart()
    {
        Case c;
        c.main = {use(3, "X")};
        SourceRow otherDay = exportRow(91, 1, 1);
        otherDay.set(QStringLiteral("NGAY_DKX"), day(6, 2));
        SourceRow otherType = exportRow(91, 1, 1);
        otherType.set(QStringLiteral("MA_LHX"), QStringLiteral("XV"));
        SourceRow asText = exportRow(91, 1, 1);
        asText.set(QStringLiteral("SOTKX"), QStringLiteral(" 91 "));
        c.exports[keyOf(3, QStringLiteral("X"), 2024)]
            = {exportRow(91, 1, 1), otherDay, otherType, exportRow(91, 1, 1), asText, exportRow(92, 1, 1)};
        const Plan plan = c.plan(Form19::form19(), 0);
        QStringList texts;
        for (int row = 10; row < 16; ++row) {
            texts << shown(plan, row, "K");
        }
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("91/TXT/05/02/2024"), QStringLiteral("91/TXT/06/02/2024"),
                              QStringLiteral("91/TXV/05/02/2024"), QStringLiteral("91/TXT/05/02/2024"),
                              QStringLiteral("91/TXT/05/02/2024"), QStringLiteral("92/TXT/05/02/2024")}));
    }

    void lineCells_data()
    {
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        // Row 10 the re-export line, 11 the use line with its export, 12 the totals line.
        const auto row = [](const char *name, bool a, const char *field, const QVariant &value,
                            const char *cell, const char *expected) {
            QTest::newRow(name) << a << QString::fromLatin1(field) << value << QString::fromLatin1(cell)
                                << QString::fromUtf8(expected);
        };
        row("re-export O 12.5 to even", false, "x.TONG_THUE", 12.5, "O10", "12");
        row("re-export O 13.5 to even", false, "x.TONG_THUE", 13.5, "O10", "14");
        row("re-export O -2.5 to even", false, "x.TONG_THUE", -2.5, "O10", "-2");
        row("re-export O none", false, "x.TONG_THUE", QVariant(), "O10", "");
        row("re-export O of 19A", true, "x.THUE_XNK", 12.5, "O10", "12");
        row("re-export P", false, "x.TONG_THUE", 1, "P10", "=J10-O10");
        row("re-export N", false, "x.TONG_THUE", 1, "N10", "=F10-M10");
        row("re-export J", false, "x.TONG_THUE", 1, "J10", "=F10*G10*H10*(I10/100)");
        row("re-export K", false, "x.SOTKX", 91, "K10", "91/TXT/05/02/2024");
        row("re-export L actual date", false, "x.SOTKX", 91, "L10", "09/02/2024");
        row("re-export L export date", false, "x.SOTKX", 92, "L10", "06/02/2024");
        row("re-export L of a declaration not held", false, "x.SOTKX", 99, "L10", "06/02/2024");
        row("re-export L none", false, "x.NGAY_THX", QVariant(), "L10", "");
        row("re-export without export", false, "x.SOTKX", QVariant(), "K10", "");
        row("re-export L without export", false, "x.SOTKX", QVariant(), "L10", "");
        row("use F", false, "u.MA_NPL", QStringLiteral("X"), "F11", "100");
        row("re-export F", false, "u.MA_NPL", QStringLiteral("X"), "F10", "50");
        row("export O 2.5 to even", false, "s.TONG_THUE_HKT", 2.5, "O11", "2");
        row("export O 3.5 to even", false, "s.TONG_THUE_HKT", 3.5, "O11", "4");
        row("export O none", false, "s.TONG_THUE_HKT", QVariant(), "O11", "0");
        row("export O of 19A", true, "s.THUE_XNK", 13.5, "O11", "14");
        row("export N below 0", false, "s.TON", -5, "N11", "0");
        row("export N none", false, "s.TON", QVariant(), "N11", "0");
        row("export N", false, "s.TON", 6, "N11", "6");
        row("export P half away", false, "s.THUE_PHAI_THU", 2.5, "P11", "3");
        row("export P zero", false, "s.THUE_PHAI_THU", 0, "P11", "0");
        row("export P below 0", false, "s.THUE_PHAI_THU", -3, "P11", "0");
        row("export P none", false, "s.THUE_PHAI_THU", QVariant(), "P11", "0");
        row("export P of 19A", true, "s.THUE_PHAI_THU_NK", 4.5, "P11", "5");
        row("export G none", false, "s.CIF", QVariant(), "G11", "");
        row("export L export date", false, "s.SOTKX", 92, "L11", "07/02/2024");
        row("export L without export", false, "s.SOTKX", QVariant(), "L11", "");
        row("totals P half away", false, "t.3", QStringLiteral("2.5"), "P12", "3 *");
        row("totals P none", false, "t.3", QString(), "P12", "");
        row("totals O", false, "t.3", QString(), "O12", "=SUM(O10:O11) *");
    }
    void lineCells()
    {
        QFETCH(bool, withoutVat);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        Case c;
        SourceRow x = reexport(3, "X", 92, 2, 1);
        SourceRow u = use(3, "X");
        SourceRow s = exportRow(91, 6, 1);
        const QString name = field.mid(2);
        switch (field.at(0).toLatin1()) {
        case 'x':
            x.set(name, value);
            break;
        case 'u':
            u.set(name, value);
            break;
        case 's':
            s.set(name, value);
            break;
        default:
            c.taxLeft.insert(name.toInt(), value.toString());
        }
        c.addReexport(x);
        c.main = {u};
        c.exports[keyOf(3, QStringLiteral("X"), 2024)] = {s};
        c.exportDates = {{91, day(9, 2)}, {92, QVariant()}};
        const Plan plan = c.plan(withoutVat ? Form19::form19A() : Form19::form19(), 0);
        QCOMPARE(plan.row(), 13);
        QCOMPARE(shown(plan, cell.mid(1).toInt(), cell.left(1).toLatin1().constData()), expected);
    }

    void written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s form 19", k.constData())
                << kind << false << 0 << QStringLiteral("form19-whole");
            QTest::addRow("%s form 19 second part", k.constData())
                << kind << false << 2 << QStringLiteral("form19-part2");
            QTest::addRow("%s form 19A", k.constData()) << kind << true << 0 << QStringLiteral("form19-19a");
        }
    }
    // The workbooks as the clerk gets them: the last line on row 20, ruled from A10 to Q37, the
    // footer on rows 39 to 41.
    void written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, withoutVat);
        QFETCH(int, part);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        fx.batches();
        const QString code = withoutVat ? Form19::kCode19A : Form19::kCode19;
        fx.planRow(code, 3, 1, 0, 0);
        fx.planRow(code, 3, 2, 1, 1);
        const qint32 id = part > 0 ? fx.partKey(code, 3, part) : 0;
        ScriptedDialogs dialogs;
        const Outcome outcome = withoutVat ? Form19::InBCTT79_19A_V2(DossierCommands::currentDossier(3), id)
                                           : Form19::InBCTT79_19_V2(DossierCommands::currentDossier(3), id);
        QCOMPARE(outcome, Outcome::Written);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void longSheet_data() { TestDatabase::addKindRows(); }
    // A totals line on row 120: the ruling ends on row 121, the footer on rows 123 to 125.
    void longSheet()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        fx.batches();
        ScriptedDialogs dialogs;
        QCOMPARE(Form19::InBCTT79_19_V2(DossierCommands::currentDossier(6), 0), Outcome::Written);
        const QString dump = shownDump(dialogs);
        QVERIFY(dumpLine(dump, QStringLiteral("M119")).startsWith(QStringLiteral("number 1")));
        QVERIFY(dumpLine(dump, QStringLiteral("B120"))
                    .startsWith(QStringLiteral("text \"T\u1ed5ng ti\u1ec1n thu\u1ebf")));
        QVERIFY(dumpLine(dump, QStringLiteral("O120")).contains(QStringLiteral("=SUM(O10:O119)")));
        QVERIFY(dumpLine(dump, QStringLiteral("Q121")).contains(QStringLiteral("bottom thin")));
        QVERIFY(!dumpLine(dump, QStringLiteral("Q122")).contains(QStringLiteral("border")));
        QVERIFY(dumpLine(dump, QStringLiteral("B123")).contains(QStringLiteral("B\u1eafc Ninh, ng\u00e0y")));
        QVERIFY(dumpLine(dump, QStringLiteral("B124"))
                    .contains(QStringLiteral("C\u00f4ng ch\u1ee9c H\u1ea3i quan")));
        QVERIFY(dumpLine(dump, QStringLiteral("B125")).contains(QStringLiteral("(K\u00fd t\u00ean")));
    }

    void openings_data() { TestDatabase::addKindRows(); }
    // A use line opens with NHAP of its first allocation row by STT, whatever order the rows were
    // written in; of two rows of one STT the first written; a quantity missing opens at 0; other
    // batches stay out, and a part opens its own declarations alone.
    void openings()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        const auto line = [&fx](int batch, int sotk, int stt, const QVariant &nhap) {
            return fx.exec(
                QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                               "NHAP, STT) VALUES ('DN1', ?, 'HQ1', 'X', ?, 'NT19', 2024, ?, ?)"),
                {batch, sotk, nhap, stt});
        };
        QVERIFY(line(3, 50, 7, 70));
        QVERIFY(line(3, 50, 3, 30));
        QVERIFY(line(3, 51, 4, 11));
        QVERIFY(line(3, 51, 4, 12));
        QVERIFY(line(3, 51, 9, 1));
        QVERIFY(line(3, 52, 2, QVariant()));
        QVERIFY(line(3, 52, 5, 5));
        QVERIFY(line(9, 50, 1, 999));
        const auto opening = [](const Form19::Lookups &l, int sotk) {
            return l.opening({{QStringLiteral("SOTKN"), sotk},
                              {QStringLiteral("MA_LHN"), QStringLiteral("NT19")},
                              {QStringLiteral("NAMDKN"), 2024},
                              {QStringLiteral("MA_NPL"), QStringLiteral("X")}},
                             QStringLiteral("HQ1"), false);
        };
        const DossierKey dossier{
            .enterprise = QStringLiteral("DN1"), .office = QStringLiteral("HQ1"), .number = 3};
        const Form19::Lookups whole = Form19::Lookups::of(dossier, Form19::form19());
        QCOMPARE(opening(whole, 50).toDouble(), 30.0);
        QCOMPARE(opening(whole, 51).toDouble(), 11.0);
        const QVariant missing = opening(whole, 52);
        QVERIFY(!missing.isNull());
        QCOMPARE(missing.toDouble(), 0.0);
        QVERIFY(opening(whole, 53).isNull());
        const Form19::Lookups part = Form19::Lookups::of(dossier, Form19::form19(), QVariantList{50});
        QCOMPARE(opening(part, 50).toDouble(), 30.0);
        QVERIFY(opening(part, 51).isNull());
    }

    void wholeUses_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("withoutVat");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s form 19", k.constData()) << kind << false;
            QTest::addRow("%s form 19A", k.constData()) << kind << true;
        }
    }
    // A whole report reads its export rows with the use openings in one pass over the batch's
    // allocation: its plan is the one the procedures and the openings' own statement give, for a
    // line opened by a re-export's copy, by a row without an export or a quantity, by the first
    // written of two rows of one STT, past a row without an STT. A key asked again, or one not
    // held as the parameters' types, asks the procedure.
    void wholeUses()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, withoutVat);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        const auto row = [&fx](int sotk, const char *material, const QVariant &stt, const QVariant &nhap,
                               const QVariant &sotkx, const QVariant &note = {}, int year = 2024) {
            QVERIFY(fx.exec(
                QStringLiteral(
                    "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL, SOTKN, MA_LHN, NAMDKN, "
                    "NGAY_DKN, NGAY_THN, NHAP, SOTKX, MA_LHX, NAMDKX, MA_HQX, NGAY_DKX, NGAY_THX, LUONG_SD, "
                    "TON, DGIA_TT, TYGIA_VND, TS_XNK, TONG_THUE_HKT, THUE_PHAI_THU, THUE_XNK, "
                    "THUE_PHAI_THU_NK, GHI_CHU, STT) VALUES ('DN1', 7, 'HQ1', 'HQ1', ?, ?, 'NT19', ?, ?, ?, "
                    "?, ?, 'XT19', 2024, 'HQ1', ?, ?, 3, 4, 20, 10, 5, 2.5, 1.5, 1.25, 0.5, ?, ?)"),
                {QLatin1String(material), sotk, year, day(2), day(3), nhap, sotkx, day(5, 2), day(7, 2), note,
                 stt}));
        };
        row(70, "X", 5, 100, 91);
        row(70, "X", 2, 50, 93, QStringLiteral("TX"));
        row(70, "X", 8, 100, 92);
        row(71, "X", 1, QVariant(), QVariant());
        row(71, "X", 3, 100, 91);
        row(72, "X", 3, 30, 91);
        row(72, "X", 3, 31, 92);
        row(75, "Y", QVariant(), 9, 91);
        row(75, "Y", 4, 40, 92);
        row(73, "Y", 6, 60, 91, {}, 2023);
        row(74, "Z", 7, 70, 94, QStringLiteral("TX"));
        fx.exportDeclaration(91, day(9, 2));
        fx.taxLeft(7, 70, 11, 5);
        const Form19::Variant &variant = withoutVat ? Form19::form19A() : Form19::form19();
        const DossierKey dossier = DossierCommands::currentDossier(7);
        SourceRows main = SettlementReport::batchRows(QStringLiteral("BCTT79_19_MAIN"), dossier);
        QCOMPARE(main.size(), 5);
        SourceRow untyped = main.at(1);
        untyped.set(QStringLiteral("SOTKN"), untyped.value(QStringLiteral("SOTKN")).toString());
        main << main.at(0) << untyped;
        const Form19::Selection selection = Form19::Selection::read(dossier);
        const auto planned = [&](bool wholeUses, int &asked) {
            SettlementReport::DetailReader reader;
            reader.expectCalls(main.size());
            Source s;
            s.batch = 7;
            s.dossier = dossier;
            s.main = main;
            s.fetch = [&](const QString &procedure, const SettlementReport::Parameters &parameters) {
                asked += procedure == variant.exportRows ? 1 : 0;
                return reader.rows(procedure, parameters);
            };
            const Form19::Lookups l = Form19::Lookups::of(dossier, variant, {}, wholeUses);
            return Form19::planReport(s, selection, l, variant, 0);
        };
        const auto cells = [](const Plan &plan) {
            QStringList all;
            for (const Cell c : plan.cells()) {
                all << QStringLiteral("%1 %2 %3 %4 %5 %6%7")
                           .arg(c.row)
                           .arg(c.column)
                           .arg(QLatin1String(c.value.typeName()), c.value.toString())
                           .arg(c.formula ? 1 : 0)
                           .arg(c.bold ? 1 : 0);
            }
            return all << QString::number(plan.row()) << QString::number(plan.merges().size());
        };
        int askedEach = 0;
        int askedOnce = 0;
        const Plan each = planned(false, askedEach);
        const Plan once = planned(true, askedOnce);
        QCOMPARE(cells(once), cells(each));
        QCOMPARE(askedEach, 7);
        QCOMPARE(askedOnce, 2);
        // The openings by year and number: the re-export's copy, a row without a quantity, the
        // first written of one STT, the first with an STT; then the two rows asked again.
        QStringList openings;
        for (int r = 10; r < once.row(); ++r) {
            const Cell *f = once.at(r, "F");
            if (f && !f->value.isNull()) {
                openings << f->value.toString();
            }
        }
        QCOMPARE(openings, (QStringList{QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("0"),
                                        QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("60"),
                                        QStringLiteral("50")}));
    }

    void onlyReexported_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<QStringList>("expected");
        const QString total = QStringLiteral("T\u1ed5ng");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s form 19", k.constData())
                << kind << false
                << QStringList{QStringLiteral("1 41/NSXXK V\u1ea3i Z/Z 2 8"),
                               QString(),
                               total + QStringLiteral(" 8"),
                               QStringLiteral("3 40/NSXXK V\u1ea3i Y/Y 1 20"),
                               QStringLiteral("4 40/NSXXK V\u1ea3i X/X 6 30"),
                               total + QStringLiteral(" 50")};
            QTest::addRow("%s form 19A", k.constData())
                << kind << true
                << QStringList{QStringLiteral("1 41/NSXXK V\u1ea3i Z/Z 2 16"),
                               QString(),
                               total + QStringLiteral(" 16"),
                               QStringLiteral("3 40/NSXXK V\u1ea3i Y/Y 1 40"),
                               QStringLiteral("4 40/NSXXK V\u1ea3i X/X 6 15"),
                               total + QStringLiteral(" 55")};
        }
    }
    // The allocation keeps a copy of each re-export among its rows, and the usage summary a line
    // of it: a raw material only re-exported is still no use. Its re-export lines open its
    // declaration's block, or make the block of a declaration that used nothing, and each
    // declaration's total is the duty of its allocation rows.
    void onlyReexported()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, withoutVat);
        QFETCH(QStringList, expected);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        fx.batches();
        ScriptedDialogs dialogs;
        QCOMPARE(withoutVat ? Form19::InBCTT79_19A_V2(DossierCommands::currentDossier(4), 0)
                            : Form19::InBCTT79_19_V2(DossierCommands::currentDossier(4), 0),
                 Outcome::Written);
        const QString dump = shownDump(dialogs);
        QCOMPARE(dumpedLines(dump, 16), expected + QStringList{QString()});
        const QString duty = withoutVat ? QStringLiteral("THUE_XNK") : QStringLiteral("TONG_THUE_HKT");
        for (const auto &[sotk, totalsRow] : {std::pair{41, 12}, {40, 15}}) {
            const double allocated
                = fx.scalar(QStringLiteral("SELECT SUM(%1) FROM DTLNPLSD WHERE LAN_TL = 4 AND SOTKN = ? "
                                           "AND SOTKX IS NOT NULL")
                                .arg(duty),
                            {sotk})
                      .toDouble();
            QCOMPARE(valueIn(dump, QStringLiteral("O%1").arg(totalsRow)).toDouble(), allocated);
        }
    }

    void failures_data()
    {
        QTest::addColumn<bool>("withoutVat");
        QTest::addColumn<bool>("missingPart");
        QTest::newRow("form 19, a part not held") << false << true;
        QTest::newRow("form 19A, a part not held") << true << true;
        QTest::newRow("form 19A, a failing export list") << true << false;
    }
    // A failure is reported once with the writer's location; the half-written workbook is closed
    // unseen and the pointer comes back.
    void failures()
    {
        QFETCH(bool, withoutVat);
        QFETCH(bool, missingPart);
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        fx.batches();
        const QString exports
            = withoutVat ? QStringLiteral("BCTT79_19A_SUB") : QStringLiteral("BCTT79_19_SUB");
        const Procedure::Body saved = ProcedureRegistry::find(exports)->body;
        if (!missingPart) {
            ProcedureRegistry::setBody(exports, [](ProcedureCall &call) {
                call.setResult(QStringLiteral("SELECT NO_SUCH_COLUMN FROM DTLNPLSD"), {});
            });
        }
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        const qint32 id = missingPart ? 4711 : 0;
        const Outcome outcome = withoutVat ? Form19::InBCTT79_19A_V2(DossierCommands::currentDossier(3), id)
                                           : Form19::InBCTT79_19_V2(DossierCommands::currentDossier(3), id);
        ProcedureRegistry::setBody(exports, saved);
        QCOMPARE(outcome, Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        const QString location = withoutVat
                                     ? QStringLiteral("Module:ThanhLyBCTT79_V2\\Sub:InBCTT79_19A_V2()\\")
                                     : QStringLiteral("Module:ThanhLyBCTT79_V2\\Sub:InBCTT79_19_V2()\\");
        QVERIFY2(shownText.contains(location), qPrintable(shownText));
        QVERIFY(!QApplication::overrideCursor());
    }

    void planning_data() { TestDatabase::addKindRows(); }
    // One group per import declaration, a number and type or year apart another one, labelled by
    // the number alone; another office's lines and the other form's plan stay out.
    void planning()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Form19Fixture fx(db);
        fx.summary(3, 7, "X", 1);
        fx.summary(3, 7, "Y", 2);
        fx.summary(3, 5, "X", 3);
        fx.exec(QStringLiteral(
            "INSERT INTO DTLNPLSD_TH (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, STT) "
            "VALUES ('DN1', 3, 'HQ1', 'X', 5, 'NT19', 2023, 4), "
            "('DN1', 3, 'HQ1', 'X', 5, 'XT19', 2024, 5)"));
        fx.summary(3, 9, "X", 6, "HQ2");
        fx.planRow(Form19::kCode19A, 3, 1, 1, 9);
        ScriptedDialogs dialogs;
        QCOMPARE(Form19::InBCTT79_19_V2_KHOITAO(DossierCommands::currentDossier(3), 200),
                 PagedPlan::Planned::Written);
        QCOMPARE(
            fx.rows(QStringLiteral("EINBC_TL_NPL"),
                    QStringLiteral("MA_BC, STT, FROM_STT, FROM_MA_NPL_TEN, TO_STT, TO_MA_NPL_TEN, TT_TRANG"),
                    QStringLiteral("LAN_TL = 3")),
            QStringLiteral("BCTT79_19A_V2|1|1|NULL|9|NULL|3\n"
                           "BCTT79_19_V2|1|1|7|5|5|3"));
        QCOMPARE(dialogs.messages(), QStringList());
        fx.exec(QStringLiteral("DELETE FROM DTLNPLSD_TH"));
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(Form19::InBCTT79_19A_V2_KHOITAO(DossierCommands::currentDossier(3), 200),
                 PagedPlan::Planned::NoGroups);
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(
            fx.scalar(QStringLiteral("SELECT COUNT(*) FROM EINBC_TL_NPL WHERE MA_BC = ?"), {Form19::kCode19A})
                .toInt(),
            1);
    }

    // The window's table knows both codes: the title, the declarations' captions, the planner.
    void dispatch_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("title");
        const QString title
            = QStringLiteral("B\u00b8o c\u00b8o t\u00ddnh thu\u00d5 tr\u00aan nguy\u00aan li\u00d6u, "
                             "v\u00cbt t\u00ad  nh\u00cbp kh\u00c8u (BC19 Th\u00abng t\u00ad 79)");
        QTest::newRow("form 19") << Form19::kCode19 << QStringLiteral("InBCTT79_19_V2_SHOW") << title;
        QTest::newRow("form 19A") << Form19::kCode19A << QStringLiteral("InBCTT79_19A_V2_SHOW")
                                  << QString(title + QStringLiteral(" - Kh\u00abng VAT"));
    }
    void dispatch()
    {
        QFETCH(QString, code);
        QFETCH(QString, opener);
        QFETCH(QString, title);
        const PagedReports::Report *r = PagedReports::find(code);
        QVERIFY(r);
        QCOMPARE(r->opener, opener);
        QCOMPARE(r->title, title);
        QCOMPARE(r->from, QStringLiteral("TK"));
        const PagedPlan::Builder *b = PagedPlan::builderOf(code);
        QVERIFY(b);
        QCOMPARE(b->table, QStringLiteral("DTLNPLSD_TH"));
        QVERIFY(b->byDeclaration);
        QVERIFY(b->orderByFirst);
        QCOMPARE(b->location(), QStringLiteral("Module:ThanhLyBCTT79_V2\\Sub:%1()\\").arg(r->planner));
        QVERIFY(DossierHooks::has(opener));
    }
};

PARV_TEST(Form19Test)
#include "tst_form19.moc"
