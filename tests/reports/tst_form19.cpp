#include "GoldenFile.h"
#include "Sandbox.h"
#include "ScriptedDialogs.h"
#include "ShownWorkbook.h"
#include "TestDatabase.h"
#include "TestRegistry.h"
#include "common/GlobalState.h"
#include "platform/data/ProcedureRegistry.h"
#include "reports/form19/Form19.h"
#include "reports/paged/PagedReports.h"
#include "settlement/dossier/DossierCommands.h"
#include "settlement/dossier/SignatureFooter.h"

#include <QApplication>
#include <QDate>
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
};

PARV_TEST(Form19Test)
#include "tst_form19.moc"
