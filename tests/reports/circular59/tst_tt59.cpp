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
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/circular59/ThanhLyBCTT59.h"
#include "reports/frame/RawMaterials.h"
#include "reports/frame/SignatureFooter.h"
#include "reports/frame/Tt59Cells.h"
#include "settlement/dossier/DossierCommands.h"
#include "tst_fixturedossier.h"

#include <QApplication>
#include <QDate>
#include <QTest>

using namespace ReportSheet;
using SettlementReport::Outcome;
using SettlementReport::Source;
using ThanhLyBCTT59::Lookups;

namespace {

QString key(const QVariant &a, const QVariant &b = {}, const QVariant &c = {})
{
    return a.toString() + QLatin1Char('|') + b.toString() + QLatin1Char('|') + c.toString();
}

// Look-ups answering from the test's own rows: a type's name is "T" and its code, a raw
// material's name "Tên " and its code (Unicode), its unit "kg", the inspected quantity 7, the tax
// left "9" and the year.
struct FakeLookups
{
    SourceRows reexportsOnly;
    QHash<QString, SourceRows> reexportsOf; // by MA_NPL
    QHash<int, SourceRows> sections;        // 1 and 2
    QHash<QString, SourceRows> unusedOf;    // by SOTKN
    QStringList asked;

    Lookups lookups()
    {
        Lookups l;
        l.reexportsOnly = [this] { return reexportsOnly; };
        l.reexportsOf = [this](const QVariant &code) { return reexportsOf.value(code.toString()); };
        l.unusedDeclarations = [this](int section) { return sections.value(section); };
        l.unusedOf = [this](const SourceRow &use) {
            return unusedOf.value(use.value(QStringLiteral("SOTKN")).toString());
        };
        l.typeName = [](const QVariant &code) { return QString(QStringLiteral("T") + code.toString()); };
        l.materialName
            = [](const QVariant &code) { return QString(QStringLiteral("V\u1ea3i ") + code.toString()); };
        l.unitName = [](const QVariant &) { return QStringLiteral("kg"); };
        l.inspected = [](const QVariant &, const QVariant &, const QVariant &, const QVariant &,
                         const QVariant &) { return 7.0; };
        l.taxLeft = [this](const QVariant &sotk, const QVariant &, const QVariant &year) {
            asked << key(sotk, year);
            return QString(QStringLiteral("9") + year.toString());
        };
        return l;
    }
};

// A source whose detail procedures answer from a table keyed by the procedure and its
// parameters' values named in `by`.
struct FakeSource
{
    SourceRows main;
    QHash<QString, SourceRows> details;       // "procedure|a|b|c"
    QHash<QString, QList<SourceRows>> queued; // answers in turn before `details`
    QHash<QString, QStringList> by;           // procedure -> up to three parameter names
    QStringList calls;

    Source source()
    {
        Source s;
        s.batch = 3;
        s.main = main;
        s.fetch = [this](const QString &procedure, const SettlementReport::Parameters &parameters) {
            QVariantList values;
            for (const QString &name : by.value(procedure)) {
                for (const auto &[n, v] : parameters) {
                    if (n == name) {
                        values << v;
                    }
                }
            }
            while (values.size() < 3) {
                values << QVariant();
            }
            const QString k = procedure + QLatin1Char('|') + key(values.at(0), values.at(1), values.at(2));
            calls << k;
            if (!queued.value(k).isEmpty()) {
                return queued[k].takeFirst();
            }
            return details.value(k);
        };
        return s;
    }
};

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

QStringList merges(const Plan &plan)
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

SourceRow bc01(const char *title, const char *material, int sotk, const QVariant &nhap)
{
    return {{QStringLiteral("TEN_MA_NPL"), QString::fromLatin1(title)},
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

SourceRow product(double ton, const QVariant &beyond = {})
{
    return {{QStringLiteral("TEN_MA_SP"), QStringLiteral("Ao/A1")},
            {QStringLiteral("SO_LH_TKX"), QStringLiteral("90/XSX01")},
            {QStringLiteral("NGAY_DKX"), day(5, 2)},
            {QStringLiteral("NGAY_THX"), day(6, 2)},
            {QStringLiteral("LUONG_SP"), 50},
            {QStringLiteral("DVT_SP"), QStringLiteral("c\u00b8i")},
            {QStringLiteral("DM_DON_VI"), 2},
            {QStringLiteral("TL_HH"), 5},
            {QStringLiteral("XUAT_TR275"), 100},
            {QStringLiteral("XUAT_NG275"), beyond},
            {QStringLiteral("TON"), ton}};
}

// Form 04: a block of two re-exports, then raw material C1 (its own re-export, a main row with
// three products, one without NHAP, one without products) and K1 (one main row, one product).
struct Form04Case
{
    FakeSource source;
    FakeLookups lookups;

    Form04Case()
    {
        lookups.reexportsOnly = {reexport("V1", 5, 100, 40), reexport("V2", 6, 50, 50)};
        lookups.reexportsOf[QStringLiteral("C1")] = {reexport("C1", 1, 20, 5)};
        source.main = {bc01("Chi/C1", "C1", 1, 200), bc01("Chi/C1", "C1", 2, QVariant()),
                       bc01("Chi/C1", "C1", 3, 30), bc01("Kim/K1", "K1", 4, 10)};
        source.by[QStringLiteral("BC01_SUBREPORT")] = {QStringLiteral("@SOTK")};
        source.details[QStringLiteral("BC01_SUBREPORT|1||")] = {product(80), product(60, 20), product(-5)};
        source.details[QStringLiteral("BC01_SUBREPORT|4||")] = {product(3)};
    }
};

// Form 05: section 1 holds one declaration in two years, section 2 one; section 3 declaration 3
// (an unused raw material E, re-exports of C, C used twice, D without exports) and 4.
struct Form05Case
{
    FakeSource source;
    FakeLookups lookups;

    static SourceRow declaration(int sotkn, int year, const char *material)
    {
        return {{QStringLiteral("MA_DV"), QStringLiteral("DN1")},          {QStringLiteral("LAN_TL"), 3},
                {QStringLiteral("MA_NPL"), QString::fromLatin1(material)}, {QStringLiteral("SOTKN"), sotkn},
                {QStringLiteral("MA_LHN"), QStringLiteral("NSX01")},       {QStringLiteral("NAMDKN"), year},
                {QStringLiteral("MA_HQ"), QStringLiteral("HQ1")}};
    }
    static SourceRow use(int sotkn, const char *material)
    {
        SourceRow row = declaration(sotkn, 2024, material);
        row.set(QStringLiteral("NGAY_DKN"), day(2));
        row.set(QStringLiteral("NGAY_THN"), day(3));
        row.set(QStringLiteral("TEN_MA_NPL"),
                QString(QStringLiteral("NPL ") + QString::fromLatin1(material)));
        row.set(QStringLiteral("DVT_NPL"), QStringLiteral("kg"));
        return row;
    }
    static SourceRow tx(int sotkn, int year, const char *material, double tax)
    {
        SourceRow row = use(sotkn, material);
        row.set(QStringLiteral("NGAY_DKN"), QDate(year, 1, 2));
        for (const auto &[name, value] : std::initializer_list<std::pair<QString, QVariant>>{
                 {QStringLiteral("CIF"), 1.5},
                 {QStringLiteral("TYGIA_VND"), 24000},
                 {QStringLiteral("TS_XNK"), 10},
                 {QStringLiteral("SOTKX"), 80},
                 {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
                 {QStringLiteral("NGAY_DKX"), day(4, 2)},
                 {QStringLiteral("NGAY_THX"), QVariant()},
                 {QStringLiteral("LUONG_TX"), 4},
                 {QStringLiteral("TONG_THUE"), tax}}) {
            row.set(name, value);
        }
        return row;
    }
    static SourceRow sub(double ton, double due, double tax)
    {
        return {{QStringLiteral("CIF"), 2},
                {QStringLiteral("TYGIA_VND"), 24000},
                {QStringLiteral("TS_XNK"), 5},
                {QStringLiteral("SOTKX"), 81},
                {QStringLiteral("MA_LHX"), QStringLiteral("XSX01")},
                {QStringLiteral("NGAY_DKX"), day(7, 2)},
                {QStringLiteral("NGAY_THX"), day(8, 2)},
                {QStringLiteral("LUONG_SD"), 6},
                {QStringLiteral("TON"), ton},
                {QStringLiteral("TONG_THUE_HKT"), tax},
                {QStringLiteral("THUE_PHAI_THU"), due}};
    }

    Form05Case()
    {
        lookups.sections[1] = {declaration(1, 2023, "A"), declaration(1, 2024, "A")};
        lookups.sections[2] = {declaration(2, 2024, "B")};
        lookups.unusedOf[QStringLiteral("3")] = {declaration(3, 2024, "E")};
        source.main = {use(3, "C"), use(3, "C"), use(3, "D"), use(4, "C")};
        const QString tx = QStringLiteral("BCTT59_05_TX");
        const QString subreport = QStringLiteral("BCTT79_19_SUB");
        source.by[tx] = source.by[subreport]
            = {QStringLiteral("@SOTK"), QStringLiteral("@NAMDK"), QStringLiteral("@MANPL")};
        source.details[tx + QStringLiteral("|1|2023|A")] = {Form05Case::tx(1, 2023, "A", 11)};
        source.details[tx + QStringLiteral("|1|2024|A")] = {Form05Case::tx(1, 2024, "A", 12)};
        source.details[tx + QStringLiteral("|2|2024|B")] = {Form05Case::tx(2, 2024, "B", 13)};
        source.details[tx + QStringLiteral("|3|2024|E")] = {Form05Case::tx(3, 2024, "E", 14)};
        source.details[tx + QStringLiteral("|3|2024|C")] = {Form05Case::tx(3, 2024, "C", 15)};
        // C of declaration 3 is used twice: three exports, then one.
        source.queued[subreport + QStringLiteral("|3|2024|C")]
            = {{sub(5, -3, 1), sub(2, 4, 2), sub(-1, 0, 3)}, {sub(5, 1, 5)}};
        source.details[subreport + QStringLiteral("|4|2024|C")] = {sub(7, 1, 4)};
    }
};

// A stored procedure answering from the test's rows: each row with the parameter values it
// answers to (compared as text); the built body comes back afterwards.
class TestProcedure
{
public:
    struct Row
    {
        QHash<QString, QVariant> when;
        QVariantList values;
    };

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

    TestProcedure &add(const QHash<QString, QVariant> &when, const QVariantList &values)
    {
        m_rows.append({when, values});
        return *this;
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
            return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''"))
                   + QLatin1Char('\'');
        }
        return v.toString();
    }

    QString select(const ProcedureCall &call) const
    {
        QStringList selects;
        for (const Row &row : m_rows) {
            bool matches = true;
            for (auto it = row.when.cbegin(); it != row.when.cend(); ++it) {
                matches = matches && call.value(it.key()).toString().trimmed() == it.value().toString();
            }
            if (!matches) {
                continue;
            }
            QStringList cells;
            for (int c = 0; c < m_columns.size(); ++c) {
                cells << literal(row.values.value(c)) + QStringLiteral(" AS ") + m_columns.at(c);
            }
            selects << QStringLiteral("SELECT ") + cells.join(QStringLiteral(", "));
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
    QList<Row> m_rows;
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

// The forms' world: enterprise "DN1" at office "HQ1" of "Tỉnh Bắc Ninh", two declaration types,
// raw materials with Unicode names and units, a fixed day for the footers.
class Tt59Fixture : public Sandbox
{
public:
    /// The fixture's dossier of that number, as the dossier window hands it.
    static DossierKey dossier(qint32 number = 0) { return fixtureDossier(number); }

    explicit Tt59Fixture(TestDatabase &db)
        : Sandbox(db, {.templates = true})
    {
        auto &state = Global::state();
        state.Key_MADNCurr = QStringLiteral("DN1");
        state.Key_TenDNCurr = QStringLiteral("C\u00abng ty May");
        state.DiaChiDNGCCurr = QStringLiteral("B\u00bec Ninh");
        state.MaHQ = QStringLiteral("HQ1");
        exec(QStringLiteral("DELETE FROM SDVT WHERE Ma_DVT IN ('KG', 'CAI')"));
        exec(QStringLiteral("INSERT INTO SDVT (Ma_DVT, Ten_DVT) VALUES ('KG', ?), ('CAI', ?)"),
             {QStringLiteral("Kil\u00abgam"), QStringLiteral("C\u00b8i")});
        exec(QStringLiteral("DELETE FROM SCUCHQ WHERE Ma_CUC = 'Q1'"));
        exec(QStringLiteral("INSERT INTO SCUCHQ (Ma_CUC, Ten_CUC) VALUES ('Q1', ?)"),
             {QStringLiteral("T\u00d8nh B\u00bec Ninh")});
        exec(QStringLiteral("DELETE FROM SLHINHMD WHERE MA_LH IN ('NT59', 'XT59')"));
        exec(QStringLiteral(
            "INSERT INTO SLHINHMD (MA_LH, Ten_VT) VALUES ('NT59', 'NSXXK'), ('XT59', 'XSXXK')"));
        setSignatureClock([] { return QDate(2024, 3, 5); });
    }
    ~Tt59Fixture()
    {
        setSignatureClock({});
        setRowLimit(50000);
    }

    bool material(const QString &code, const QVariant &unicodeName,
                  const QString &unit = QStringLiteral("KG"),
                  const QString &enterprise = QStringLiteral("DN1"),
                  const QString &office = QStringLiteral("HQ1"))
    {
        return exec(QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {enterprise, office, code, code, unicodeName, unit});
    }
    /// An inspected line of the declaration (made when missing) of `enterprise` at `office`.
    bool line(int sotk, const QString &office, const QString &code, const QString &subCode,
              const QVariant &quantity, const QString &enterprise = QStringLiteral("DN1"), int year = 2024)
    {
        const QVariantList key{sotk, QStringLiteral("NT59"), office, year};
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM DTOKHAIMD WHERE SOTK = ? AND MA_LH = ? AND MA_HQ = ? "
                                  "AND NAMDK = ?"),
                   key)
                .toInt()
            == 0) {
            exec(QStringLiteral("INSERT INTO DTOKHAIMD (MA_DV, SOTK, MA_LH, MA_HQ, NAMDK, _XorN) "
                                "VALUES (?, ?, ?, ?, ?, 'N')"),
                 QVariantList{enterprise} + key);
        }
        const QVariant id
            = scalar(QStringLiteral("SELECT _DToKhaiMDID FROM DTOKHAIMD WHERE SOTK = ? AND MA_LH = ? "
                                    "AND MA_HQ = ? AND NAMDK = ?"),
                     key);
        return exec(
            QStringLiteral("INSERT INTO DHANGMDKH (_DToKhaiMDID, SOTK, MA_LH, MA_HQ, NAMDK, MA_NPL_SP, "
                           "MA_PHU, LUONG) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            QVariantList{id} + key + QVariantList{code, subCode, quantity});
    }
};

// Form 05's batch 3: section 1 declaration 1 (raw material A), section 2 declaration 2 (C, used
// from others), declaration 3 using C (three exports) and D (none) with E re-exported unused,
// declaration 4 using C once; another enterprise's and another batch's rows stay out.
struct Form05Batch
{
    TestProcedure uses{QStringLiteral("BCTT59_05"),
                       {QStringLiteral("SO_NGAY_TKN"), QStringLiteral("MA_LHN"), QStringLiteral("MA_HQ"),
                        QStringLiteral("MA_NPL"), QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"),
                        QStringLiteral("SOTKN"), QStringLiteral("NAMDKN"), QStringLiteral("NGAY_DKN"),
                        QStringLiteral("NGAY_THN"), QStringLiteral("TEN_MA_NPL"), QStringLiteral("DVT_NPL")}};
    TestProcedure reexports{QStringLiteral("BCTT59_05_TX"),
                            {QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NGAY_DKN"),
                             QStringLiteral("NGAY_THN"), QStringLiteral("TEN_MA_NPL"),
                             QStringLiteral("DVT_NPL"), QStringLiteral("CIF"), QStringLiteral("TYGIA_VND"),
                             QStringLiteral("TS_XNK"), QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"),
                             QStringLiteral("NGAY_DKX"), QStringLiteral("TONG_THUE"),
                             QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_TX")}};
    TestProcedure exports{QStringLiteral("BCTT79_19_SUB"),
                          {QStringLiteral("CIF"), QStringLiteral("TYGIA_VND"), QStringLiteral("TS_XNK"),
                           QStringLiteral("SOTKX"), QStringLiteral("MA_LHX"), QStringLiteral("NGAY_DKX"),
                           QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SD"), QStringLiteral("TON"),
                           QStringLiteral("TONG_THUE_HKT"), QStringLiteral("THUE_PHAI_THU")}};
    TestProcedure taxLeft{QStringLiteral("BC929_05_THUETK"),
                          {QStringLiteral("TONGTHUETON"), QStringLiteral("TON_XNK")}};

    /// `copies`: the allocation's copies of the re-exports among its rows, and the usage
    /// summary's lines of them, as the engine leaves them.
    explicit Form05Batch(Tt59Fixture &fx, bool copies = false)
    {
        const auto use = [&](int sotk, const char *material, int batch = 3) {
            const QString code = QString::fromLatin1(material);
            uses.add(when({{QStringLiteral("@LANTL"), batch}}),
                     {QStringLiteral("%1NT59").arg(sotk), QStringLiteral("NT59"), QStringLiteral("HQ1"), code,
                      QStringLiteral("DN1"), batch, sotk, 2024, day(2), day(3),
                      QString(QStringLiteral("V\u00b6i ") + code), QStringLiteral("kg")});
        };
        use(3, "C");
        use(3, "D");
        use(4, "C");
        const auto reexport = [&](int sotk, const char *material, double tax) {
            const QString code = QString::fromLatin1(material);
            reexports.add(when({{QStringLiteral("@SOTK"), sotk}, {QStringLiteral("@MANPL"), code}}),
                          {sotk, QStringLiteral("NT59"), day(2), day(3),
                           QString(QStringLiteral("V\u00b6i ") + code), QStringLiteral("kg"), 1.5, 24000, 10,
                           80, QStringLiteral("XT59"), day(4, 2), tax, day(5, 2), 4});
        };
        reexport(1, "A", 11);
        reexport(2, "C", 12);
        reexport(3, "E", 13);
        reexport(3, "C", 14);
        const auto used = [&](int sotk, double ton, double due, double tax) {
            exports.add(
                when({{QStringLiteral("@SOTK"), sotk}, {QStringLiteral("@MANPL"), QStringLiteral("C")}}),
                {2, 24000, 5, 81, QStringLiteral("XT59"), day(7, 2), day(8, 2), 6, ton, tax, due});
        };
        used(3, 5, -3, 1);
        used(3, 2, 4, 2);
        used(3, -1, 0, 3);
        used(4, 7, 1, 4);
        // Batch 8: fifteen declarations of one use each, past row 37.
        for (int k = 20; k < 35; ++k) {
            use(k, "C", 8);
            used(k, k, 0, k);
        }
        taxLeft.add(when({{QStringLiteral("@SOTK"), 1}}), {100.5, 90});
        taxLeft.add(when({{QStringLiteral("@SOTK"), 3}}), {250, 200});
        taxLeft.add(when({{QStringLiteral("@SOTK"), 4}}), {0, 0});
        const auto summary
            = [&](const char *table, const char *enterprise, int batch, const char *material, int sotk) {
                  return fx.exec(
                      QStringLiteral("INSERT INTO %1 (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN) "
                                     "VALUES (?, ?, 'HQ1', ?, ?, 'NT59', 2024)")
                          .arg(QLatin1String(table)),
                      {QLatin1String(enterprise), batch, QLatin1String(material), sotk});
              };
        summary("DTLNPLSD_TH", "DN1", 3, "C", 3);
        summary("DTLNPLSD_TH", "DN1", 3, "D", 3);
        summary("DTLNPLSD_TH", "DN1", 3, "C", 4);
        // The allocation's use rows of the same (an export each); a copy of a re-export is noted.
        const auto allocation = [&](const char *material, int sotk, int sotkx, const QString &note) {
            return fx.exec(
                QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, "
                               "NAMDKN, SOTKX, GHI_CHU) VALUES ('DN1', 3, 'HQ1', ?, ?, 'NT59', 2024, "
                               "?, ?)"),
                {QLatin1String(material), sotk, sotkx, note});
        };
        allocation("C", 3, 81, {});
        allocation("D", 3, 81, {});
        allocation("C", 4, 81, {});
        if (copies) {
            for (const auto &[material, sotk] : {std::pair{"A", 1}, std::pair{"C", 2}, std::pair{"E", 3}}) {
                summary("DTLNPLSD_TH", "DN1", 3, material, sotk);
                allocation(material, sotk, 80, QStringLiteral("TX"));
            }
        }
        summary("DTLNPLTX_TH", "DN1", 3, "A", 1);
        summary("DTLNPLTX_TH", "DN1", 3, "C", 2);
        summary("DTLNPLTX_TH", "DN1", 3, "E", 3);
        summary("DTLNPLTX_TH", "DN1", 3, "C", 3);
        summary("DTLNPLTX_TH", "DN2", 3, "A", 9);
        summary("DTLNPLTX_TH", "DN1", 4, "A", 8);
    }
};

// Form 04's batch 3: re-exports of V1 (used for nothing), raw material C1 (one re-export, a main
// row with two products, one without NHAP) and K1 (one product). Batch 7: four raw materials of
// one product each, for the continuation.
struct Form04Batch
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

    explicit Form04Batch(Tt59Fixture &fx)
    {
        const auto row = [&](int batch, const char *title, const char *material, int sotk,
                             const QVariant &nhap) {
            main.add(when({{QStringLiteral("@LANTL"), batch}}),
                     {QString::fromLatin1(title), nhap, QStringLiteral("%1/NSXXK").arg(sotk), day(2), day(3),
                      QStringLiteral("kg"), QStringLiteral("DN1"), batch, QString::fromLatin1(material), sotk,
                      QStringLiteral("NT59"), 2024, QStringLiteral("HQ1")});
        };
        const auto product = [&](int sotk, double ton) {
            products.add(when({{QStringLiteral("@SOTK"), sotk}}),
                         {QStringLiteral("\u00b8o/A1"), QStringLiteral("90/XSXXK"), day(5, 2), day(6, 2), 50,
                          QStringLiteral("c\u00b8i"), 2, 5, 100, 20, ton});
        };
        row(3, "Chi/C1", "C1", 1, 200);
        row(3, "Chi/C1", "C1", 2, QVariant());
        row(3, "Kim/K1", "K1", 4, 10);
        product(1, 80);
        product(1, -5);
        product(4, 3);
        for (int k = 1; k <= 4; ++k) {
            const QByteArray code = "M" + QByteArray::number(k);
            row(7, code.constData(), code.constData(), 10 + k, k);
            product(10 + k, k);
        }
        // Batch 8: fifteen raw materials of one product each, past row 37.
        for (int k = 20; k < 35; ++k) {
            const QByteArray code = "L" + QByteArray::number(k);
            row(8, code.constData(), code.constData(), k, k);
            product(k, k);
        }
        const auto reexport = [&](const char *material, int sotk, double nhap, double xuat, int stt) {
            return fx.exec(
                QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQN, MA_NPL, SOTKN, MA_LHN, "
                               "NAMDKN, NGAY_DKN, NGAY_THN, NHAP, SOTKX, MA_LHX, NGAY_DKX, XUAT, STT) "
                               "VALUES ('DN1', 3, 'HQ1', ?, ?, 'NT59', 2024, ?, ?, ?, 91, 'XT59', ?, ?, ?)"),
                {QLatin1String(material), sotk, day(2), day(3), nhap, day(9, 2), xuat, stt});
        };
        reexport("V1", 5, 100, 40, 1);
        reexport("C1", 1, 200, 20, 1);
        for (const char *material : {"C1", "K1"}) {
            fx.exec(QStringLiteral(
                        "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQN, MA_NPL) VALUES ('DN1', 3, 'HQ1', ?)"),
                    {QLatin1String(material)});
        }
        fx.material(QStringLiteral("V1"), QStringLiteral("V\u1ea3i"));
        fx.material(QStringLiteral("C1"), QStringLiteral("Ch\u1ec9"), QStringLiteral("CAI"));
        fx.line(5, QStringLiteral("HQ1"), QStringLiteral("V1"), QStringLiteral("P1"), 100);
        fx.line(1, QStringLiteral("HQ1"), QStringLiteral("C1"), QStringLiteral("P1"), 250);
    }
};

QString shownDump(const ScriptedDialogs &dialogs)
{
    return dialogs.openedDocuments().isEmpty() ? QString()
                                               : ShownWorkbook::dump(dialogs.openedDocuments().constFirst());
}

} // namespace

/// Forms 04, 05 and 05A per circular 59 and the raw-material look-ups.
class Tt59ReportsTest : public QObject
{
    Q_OBJECT

private slots:
    // A value's plain text is what 15 significant digits give, whole numbers included.
    void plainText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("integer") << QVariant(qint64(1234567));
        QTest::newRow("negative") << QVariant(-42);
        QTest::newRow("whole double") << QVariant(2024.0);
        QTest::newRow("fifteen digits") << QVariant(999999999999999.0);
        QTest::newRow("sixteen digits") << QVariant(1e15);
        QTest::newRow("minus zero") << QVariant(-0.0);
        QTest::newRow("zero") << QVariant(0.0);
        QTest::newRow("fraction") << QVariant(12.125);
        QTest::newRow("tiny") << QVariant(1e-20);
        QTest::newRow("boolean") << QVariant(true);
    }
    void plainText()
    {
        QFETCH(QVariant, value);
        QCOMPARE(ThanhLyBCTT59::Cells::plain(value), QString::number(value.toDouble(), 'g', 15));
    }

    void form04Layout_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *cell, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(cell) << expected;
        };
        row("block: first re-export numbered", "A13", QStringLiteral("1"));
        row("block: name and code in Unicode", "B13", QStringLiteral("V\u1ea3i V1/V1"));
        row("block: import declaration", "C13", QStringLiteral("5/TNSX01 02/01/2024"));
        row("block: inspected quantity", "E13", QStringLiteral("7"));
        row("block: re-export declaration", "O13", QStringLiteral("90/TXSX01 05/02/2024"));
        row("block: stock", "Q13", QStringLiteral("60"));
        row("block total names the last raw material", "B15",
            QStringLiteral("T\u1ed5ng c\u1ed9ng:V\u1ea3i V2/V2 *"));
        row("block total sums F", "F15", QStringLiteral("=SUM(F13:F14) *"));
        row("block total's stock is a figure", "Q15", QStringLiteral("60 *"));
        row("block total's R repeats Q", "R15", QStringLiteral("=Q15 *"));
        row("block total shows no number", "A15", QString());
        row("own re-export skips a number", "A16", QStringLiteral("4"));
        row("main row", "A17", QStringLiteral("5"));
        row("main row's title", "B17", QStringLiteral("Chi/C1"));
        row("main row's declaration", "C17", QStringLiteral("1/NSX01 02/01/2024"));
        row("main row's actual import", "D17", QStringLiteral("03/01/2024"));
        row("product beside the main row", "H17", QStringLiteral("Ao/A1"));
        row("norm with its loss", "M17", QStringLiteral("2.1"));
        row("used within and beyond 275 days", "N18", QStringLiteral("120"));
        row("a product's stock", "Q19", QStringLiteral("-5"));
        row("a main row without NHAP takes no number", "A20", QStringLiteral("6"));
        row("a main row without products", "H20", QString());
        row("group total", "B21", QStringLiteral("T\u00e6ng c\u00e9ng:Chi/C1 *"));
        row("group total sums its main rows only", "F21", QStringLiteral("=SUM(F17:F20) *"));
        row("group total's stock is the last row's", "Q21", QStringLiteral("=Q20 *"));
        row("next raw material", "A22", QStringLiteral("7"));
        row("last group's total", "F23", QStringLiteral("=SUM(F22:F22) *"));
        row("nothing under the last total", "B24", QString());
    }
    void form04Layout()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        Form04Case c;
        const Lookups l = c.lookups.lookups();
        Plan plan = ThanhLyBCTT59::planBCTT59_04(c.source.source(), l);
        plan.end();
        if (cell == QLatin1String("B15")) {
            // The captions of the block total are written in Unicode.
            const Cell *b = plan.at(15, "B");
            QVERIFY(b && b->unicode);
        }
        QCOMPARE(shown(plan, cell), expected);
        QCOMPARE(merges(plan),
                 QStringList({QStringLiteral("B15:E15"), QStringLiteral("A17:A19"), QStringLiteral("B17:B19"),
                              QStringLiteral("C17:C19"), QStringLiteral("D17:D19"), QStringLiteral("E17:E19"),
                              QStringLiteral("F17:F19"), QStringLiteral("G17:G19"), QStringLiteral("B21:E21"),
                              QStringLiteral("B23:E23")}));
        QCOMPARE(plan.ends().constLast().end, 24);
        QCOMPARE(c.source.calls.size(), 3);
    }

    void form04GroupsWithoutRows()
    {
        // A raw material whose rows all lack NHAP still gets its re-exports but no total, also
        // when it is the last.
        FakeSource source;
        FakeLookups lookups;
        lookups.reexportsOf[QStringLiteral("C1")] = {reexport("C1", 1, 20, 5)};
        source.main = {bc01("Chi/C1", "C1", 1, QVariant()), bc01("Chi/C1", "C1", 2, QVariant())};
        const Lookups l = lookups.lookups();
        Plan plan = ThanhLyBCTT59::planBCTT59_04(source.source(), l);
        plan.end();
        QCOMPARE(shown(plan, QStringLiteral("A13")), QStringLiteral("1"));
        QCOMPARE(plan.cells().constLast().row, 13);
        QCOMPARE(plan.ends().constLast().end, 14);
        QVERIFY(source.calls.isEmpty());
    }

    void form04Continuation_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("secondStart");
        QTest::addColumn<int>("firstEnd");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("value");
        // Each raw material: one main row with one product, then its total; only a total that
        // leaves the cursor past the limit moves the next raw material on.
        QTest::newRow("cursor on the limit stays")
            << 15 << 2 << QStringLiteral("1") << 17 << QStringLiteral("A15") << QStringLiteral("2");
        QTest::newRow("past the limit the next starts at row 11")
            << 12 << 3 << QStringLiteral("1") << 15 << QStringLiteral("R14") << QStringLiteral("=Q14 *");
    }
    void form04Continuation()
    {
        QFETCH(int, limit);
        QFETCH(int, sheets);
        QFETCH(QString, secondStart);
        QFETCH(int, firstEnd);
        QFETCH(QString, cell);
        QFETCH(QString, value);
        FakeSource source;
        FakeLookups lookups;
        source.main = {bc01("A/A", "A", 1, 1), bc01("B/B", "B", 2, 2), bc01("C/C", "C", 3, 3)};
        source.by[QStringLiteral("BC01_SUBREPORT")] = {QStringLiteral("@SOTK")};
        for (const char *k : {"1", "2", "3"}) {
            source.details[QStringLiteral("BC01_SUBREPORT|%1||").arg(QLatin1String(k))] = {product(1)};
        }
        const Lookups l = lookups.lookups();
        setRowLimit(limit);
        Plan plan = ThanhLyBCTT59::planBCTT59_04(source.source(), l);
        setRowLimit(50000);
        plan.end();
        QCOMPARE(plan.sheets(), sheets);
        QCOMPARE(plan.ends().constFirst().end, firstEnd);
        QCOMPARE(shown(plan, QStringLiteral("A11"), 1), secondStart);
        QCOMPARE(shown(plan, cell), value);
        if (sheets > 1) {
            QCOMPARE(plan.firstRow(1), 11);
            QCOMPARE(shown(plan, QStringLiteral("F12"), 1), QStringLiteral("=SUM(F11:F11) *"));
            // The last raw material's total ends the data: no sheet follows it.
            QCOMPARE(plan.ends().constLast().end, 13);
        }
    }

    void form05Layout_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *cell, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(cell) << expected;
        };
        row("section 1 first re-export", "A10", QStringLiteral("1"));
        row("import declaration text", "B10", QStringLiteral("1/TNSX01 02/01/2023"));
        row("export declaration text", "I10", QStringLiteral("80/TXSX01/04/02/2024"));
        row("a missing export date stays empty", "J10", QString());
        row("re-exported quantity", "K10", QStringLiteral("4"));
        row("re-export's tax", "M10", QStringLiteral("11"));
        row("re-export leaves L empty", "L10", QString());
        row("totals text quotes the declaration", "B11",
            QStringLiteral(
                "T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n c\u00f1a "
                "t\u00ea khai: 1/TNSX01 02/01/2023 *"));
        row("one year's totals", "M11", QStringLiteral("=SUM(M10:M10) *"));
        row("tax left of that year", "N11", QStringLiteral("92023 *"));
        row("another year is another declaration", "M13", QStringLiteral("=SUM(M12:M12) *"));
        row("section 2 runs the numbers on", "A14", QStringLiteral("3"));
        row("section 2 totals", "M15", QStringLiteral("=SUM(M14:M14) *"));
        row("unused raw material before the declaration's uses", "D16", QStringLiteral("NPL E"));
        row("the used raw material's re-exports", "D17", QStringLiteral("NPL C"));
        row("use row", "A18", QStringLiteral("6"));
        row("use row's actual import", "C18", QStringLiteral("03/01/2024"));
        row("use quantity", "K18", QStringLiteral("6"));
        row("stock above 0", "L18", QStringLiteral("5"));
        row("tax to pay at most 0 shows 0", "N18", QStringLiteral("0"));
        row("tax to pay", "N19", QStringLiteral("4"));
        row("stock below 0 leaves L empty", "L20", QString());
        row("same raw material again: no re-exports", "A21", QStringLiteral("7"));
        row("a single sub-row's stock is bold", "L21", QStringLiteral("5 *"));
        row("use row without exports", "F22", QString());
        row("declaration 3 totals", "M23", QStringLiteral("=SUM(M16:M22) *"));
        row("declaration 4", "A24", QStringLiteral("9"));
        row("declaration 4 totals", "M25", QStringLiteral("=SUM(M24:M24) *"));
        row("nothing under the last totals", "B26", QString());
    }
    void form05Layout()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        Form05Case c;
        const Lookups l = c.lookups.lookups();
        Plan plan = ThanhLyBCTT59::planBCTT59_05(c.source.source(), l);
        plan.end();
        QCOMPARE(shown(plan, cell), expected);
        QCOMPARE(merges(plan),
                 QStringList({QStringLiteral("B11:L11"), QStringLiteral("B13:L13"), QStringLiteral("B15:L15"),
                              QStringLiteral("A18:A20"), QStringLiteral("B18:B20"), QStringLiteral("C18:C20"),
                              QStringLiteral("D18:D20"), QStringLiteral("E18:E20"), QStringLiteral("B23:L23"),
                              QStringLiteral("B25:L25")}));
        // Only the last sub-row's stock is bold; each declaration's tax left is asked by its year.
        QVERIFY(!plan.at(18, "L")->bold);
        QVERIFY(plan.at(20, "L")->bold);
        QCOMPARE(c.lookups.asked,
                 QStringList({key(1, 2023), key(1, 2024), key(2, 2024), key(3, 2024), key(4, 2024)}));
    }

    void form05ALayout_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *cell, const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(cell) << expected;
        };
        row("own raw material's re-export first", "D10", QStringLiteral("NPL C"));
        row("use row", "A11", QStringLiteral("2"));
        row("no stock on the first sub-row", "L11", QString());
        row("no stock on the middle sub-row", "L12", QString());
        row("stock below 0 on the last sub-row shows 0", "L13", QStringLiteral("0 *"));
        row("no tax to pay", "N12", QString());
        row("one sub-row's stock", "L14", QStringLiteral("5 *"));
        row("declaration 3 totals", "M16", QStringLiteral("=SUM(M10:M15) *"));
        row("tax left", "N16", QStringLiteral("92024 *"));
        row("declaration 4", "A17", QStringLiteral("5"));
        row("declaration 4's stock", "L17", QStringLiteral("7 *"));
        row("declaration 4 totals", "M18", QStringLiteral("=SUM(M17:M17) *"));
    }
    void form05ALayout()
    {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        Form05Case c;
        const Lookups l = c.lookups.lookups();
        Plan plan = ThanhLyBCTT59::planBCTT59_05A(c.source.source(), l);
        plan.end();
        QCOMPARE(shown(plan, cell), expected);
        // Sections 1 and 2 and the unused raw materials are not this layout's.
        for (const Cell &cell : plan.cells()) {
            QVERIFY(cell.value.toString() != QLatin1String("NPL E"));
        }
    }

    void hooksLeadToTheForms()
    {
        for (const char *name : {"InBCTT59_04", "InBCTT59_05", "InBCTT59_05A"}) {
            QVERIFY2(DossierHooks::has(QLatin1String(name)), name);
        }
    }

    void rawMaterialLookups_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("sum");
        QTest::addColumn<double>("first");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s %s", k.constData(), name) << kind;
            };
            // Two lines of A1 on the office's declaration, P1 the first; the same number at another
            // office and another enterprise's declaration at HQ2 hold more.
            row("two lines") << QStringLiteral("HQ1") << QStringLiteral("A1") << 7.0 << 3.0
                             << QStringLiteral("V\u1ea3i") << QStringLiteral("Kil\u00abgam");
            row("the declaration of another office")
                << QStringLiteral("HQ3") << QStringLiteral("A1") << 100.0 << 100.0
                << QStringLiteral("V\u1ea3i") << QStringLiteral("Kil\u00abgam");
            row("another enterprise's declaration")
                << QStringLiteral("HQ2") << QStringLiteral("A1") << 0.0 << 0.0 << QStringLiteral("V\u1ea3i")
                << QStringLiteral("Kil\u00abgam");
            row("no line") << QStringLiteral("HQ1") << QStringLiteral("B2") << 0.0 << 0.0
                           << QStringLiteral("Ch\u1ec9") << QString();
            row("lines without quantity")
                << QStringLiteral("HQ1") << QStringLiteral("N0") << 0.0 << 0.0 << QString() << QString();
            row("an apostrophe") << QStringLiteral("HQ1") << QStringLiteral("A'2") << 5.0 << 5.0
                                 << QStringLiteral("D\u1ea7u") << QStringLiteral("C\u00b8i");
            row("another enterprise's raw material")
                << QStringLiteral("HQ1") << QStringLiteral("X9") << 0.0 << 0.0 << QString() << QString();
        }
    }
    void rawMaterialLookups()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(QString, office);
        QFETCH(QString, code);
        QFETCH(double, sum);
        QFETCH(double, first);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A1"), QStringLiteral("P1"), 3));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A1"), QStringLiteral("P2"), 4));
        QVERIFY(fx.line(10, QStringLiteral("HQ3"), QStringLiteral("A1"), QStringLiteral("P1"), 100));
        QVERIFY(fx.line(10, QStringLiteral("HQ2"), QStringLiteral("A1"), QStringLiteral("P1"), 1000,
                        QStringLiteral("DN2")));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("N0"), QStringLiteral("P3"), QVariant()));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A'2"), QStringLiteral("P'3"), 5));
        QVERIFY(fx.material(QStringLiteral("A1"), QStringLiteral("V\u1ea3i")));
        QVERIFY(fx.material(QStringLiteral("B2"), QStringLiteral("Ch\u1ec9"), QStringLiteral("XYZ")));
        QVERIFY(fx.material(QStringLiteral("A'2"), QStringLiteral("D\u1ea7u"), QStringLiteral("CAI")));
        QVERIFY(fx.material(QStringLiteral("X9"), QStringLiteral("Kh\u00e1c"), QStringLiteral("KG"),
                            QStringLiteral("DN2")));
        QVERIFY(fx.material(QStringLiteral("A1"), QStringLiteral("Kh\u00e1c"), QStringLiteral("CAI"),
                            QStringLiteral("DN1"), QStringLiteral("HQ2")));
        ScriptedDialogs dialogs;
        const QString type = QStringLiteral("NT59");
        const QString subCode = code == QLatin1String("A'2")  ? QStringLiteral("P'3")
                                : code == QLatin1String("N0") ? QStringLiteral("P3")
                                                              : QStringLiteral("P1");
        QCOMPARE(ThanhLyBCTT59::GetLuongNPLNhap(fx.dossier(), 10, type, 2024, office, code), sum);
        QCOMPARE(ThanhLyBCTT59::GetLuongNPLNhapMaphu(fx.dossier(), 10, type, 2024, office, code, subCode),
                 first);
        QCOMPARE(ThanhLyBCTT59::GetTenNPLByMa(fx.dossier(), code), name);
        QCOMPARE(ThanhLyBCTT59::GetTenDVTNPL(fx.dossier(), code), unit);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }

    void aNullNameIsReportedOnce()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        QVERIFY(fx.material(QStringLiteral("M1"), QVariant()));
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(ThanhLyBCTT59::GetTenNPLByMa(fx.dossier(), QStringLiteral("M1")), QString());
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY2(shownText.contains(QStringLiteral("Class:ThanhLyBCTT59\\Sub:GetTenNPLByMa()\\")),
                 qPrintable(shownText));
        // Its unit is still found.
        QCOMPARE(ThanhLyBCTT59::GetTenDVTNPL(fx.dossier(), QStringLiteral("M1")),
                 QStringLiteral("Kil\u00abgam"));
    }

    void aReportAsksEachKeyOnce()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        QVERIFY(fx.material(QStringLiteral("A1"), QStringLiteral("V\u1ea3i")));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A1"), QStringLiteral("P1"), 3));
        RawMaterialLookup lookup(fx.dossier());
        QCOMPARE(lookup.name(QStringLiteral("A1")), QStringLiteral("V\u1ea3i"));
        QCOMPARE(
            lookup.inspected(10, QStringLiteral("NT59"), 2024, QStringLiteral("HQ1"), QStringLiteral("A1")),
            3.0);
        // What the report already asked is not asked again.
        QVERIFY(fx.exec(QStringLiteral("UPDATE SNPL SET TEN_NPL1 = 'x'")));
        QVERIFY(fx.exec(QStringLiteral("UPDATE DHANGMDKH SET LUONG = 9")));
        QCOMPARE(lookup.name(QStringLiteral("A1")), QStringLiteral("V\u1ea3i"));
        QCOMPARE(
            lookup.inspected(10, QStringLiteral("NT59"), 2024, QStringLiteral("HQ1"), QStringLiteral("A1")),
            3.0);
        QCOMPARE(ThanhLyBCTT59::GetLuongNPLNhap(fx.dossier(), 10, QStringLiteral("NT59"), 2024,
                                                QStringLiteral("HQ1"), QStringLiteral("A1")),
                 9.0);
    }

    // Past its first look-ups a report's line sums are read at once: each still gives what its
    // own statement gives (other offices and enterprises apart, a line without a quantity, a
    // code with a quote, a declaration without the raw material).
    void manyLookUpsGiveWhatEachGives_data() { TestDatabase::addKindRows(); }
    void manyLookUpsGiveWhatEachGives()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A1"), QStringLiteral("P1"), 3.25));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A1"), QStringLiteral("P2"), 4));
        QVERIFY(fx.line(10, QStringLiteral("HQ3"), QStringLiteral("A1"), QStringLiteral("P1"), 100));
        QVERIFY(fx.line(11, QStringLiteral("HQ2"), QStringLiteral("A1"), QStringLiteral("P1"), 1000,
                        QStringLiteral("DN2")));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("N0"), QStringLiteral("P3"), QVariant()));
        QVERIFY(fx.line(10, QStringLiteral("HQ1"), QStringLiteral("A'2"), QStringLiteral("P'3"), 5));
        ScriptedDialogs dialogs;
        const QString type = QStringLiteral("NT59");
        RawMaterialLookup lookup(fx.dossier());
        for (int k = 0; k <= RawMaterialLookup::kLookUpsBeforeAll; ++k) {
            QCOMPARE(lookup.inspected(1000 + k, type, 2024, QStringLiteral("HQ1"), QStringLiteral("A1")),
                     0.0);
        }
        for (const char *office : {"HQ1", "HQ2", "HQ3"}) {
            for (const char *code : {"A1", "N0", "A'2", "Z9"}) {
                for (int sotk : {10, 11}) {
                    const QString o = QLatin1String(office);
                    const QString c = QLatin1String(code);
                    QCOMPARE(lookup.inspected(sotk, type, 2024, o, c),
                             ThanhLyBCTT59::GetLuongNPLNhap(fx.dossier(), sotk, type, 2024, o, c));
                }
            }
        }
        QCOMPARE(lookup.inspected(10, type, 2024, QStringLiteral("HQ1"), QStringLiteral("A1")), 7.25);
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }

    // Past its first look-ups a report reads the line sums of its batch's declarations (its stock
    // and its re-exports) at once, and past as many asked of other declarations the enterprise's
    // every sum: each key still gives what its own statement gives, whichever read holds it, and
    // only the batch's declarations with a line are held from the batch's read.
    void batchSumsGiveWhatEachGives_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("sotk");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("sum");
        QTest::addColumn<bool>("inBatch");
        const struct
        {
            const char *name;
            int sotk;
            int year;
            const char *office;
            const char *code;
            double sum;
            bool inBatch;
        } cases[] = {
            {"stock, two lines", 10, 2024, "HQ1", "A1", 7.25, true},
            {"stock, a line without quantity", 10, 2024, "HQ1", "N0", 0, true},
            {"stock, a raw material it has no line of", 10, 2024, "HQ1", "Z9", 0, true},
            {"stock carried from another year", 12, 2023, "HQ1", "A1", 6.829, true},
            {"a re-export's declaration", 20, 2024, "HQ1", "A1", 4, true},
            {"stock without inspected lines", 13, 2024, "HQ1", "A1", 0, false},
            {"another enterprise's declaration in the stock", 11, 2024, "HQ1", "A1", 0, false},
            {"the stock's number of another year", 10, 2023, "HQ1", "A1", 5, false},
            {"the stock's number at another office", 10, 2024, "HQ3", "A1", 100, false},
            {"a re-export of another office's import", 21, 2024, "HQ3", "A1", 9, false},
            {"another batch's stock", 31, 2024, "HQ1", "A1", 8, false},
            {"asked outside the batch", 30, 2024, "HQ1", "A1", 2.5, false},
        };
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            for (const auto &[routeName, route] :
                 {std::pair{"first look-ups", 0}, std::pair{"batch read", 1}, std::pair{"whole read", 2}}) {
                for (const auto &c : cases) {
                    QTest::addRow("%s %s: %s", qPrintable(kindName), routeName, c.name)
                        << kind << route << c.sotk << c.year << QString::fromLatin1(c.office)
                        << QString::fromLatin1(c.code) << c.sum << c.inBatch;
                }
            }
        }
    }
    void batchSumsGiveWhatEachGives()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, route);
        QFETCH(int, sotk);
        QFETCH(int, year);
        QFETCH(QString, office);
        QFETCH(QString, code);
        QFETCH(double, sum);
        QFETCH(bool, inBatch);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        const QString hq1 = QStringLiteral("HQ1");
        const QString a1 = QStringLiteral("A1");
        QVERIFY(fx.line(10, hq1, a1, QStringLiteral("P1"), 3.25));
        QVERIFY(fx.line(10, hq1, a1, QStringLiteral("P2"), 4));
        QVERIFY(fx.line(10, hq1, QStringLiteral("N0"), QStringLiteral("P3"), QVariant()));
        QVERIFY(fx.line(10, hq1, a1, QStringLiteral("P1"), 5, QStringLiteral("DN1"), 2023));
        QVERIFY(fx.line(10, QStringLiteral("HQ3"), a1, QStringLiteral("P1"), 100));
        QVERIFY(fx.line(11, hq1, a1, QStringLiteral("P1"), 1000, QStringLiteral("DN2")));
        QVERIFY(fx.line(12, hq1, a1, QStringLiteral("P1"), 6.829, QStringLiteral("DN1"), 2023));
        QVERIFY(fx.line(20, hq1, a1, QStringLiteral("P1"), 4));
        QVERIFY(fx.line(21, QStringLiteral("HQ3"), a1, QStringLiteral("P1"), 9));
        QVERIFY(fx.line(30, hq1, a1, QStringLiteral("P1"), 2.5));
        QVERIFY(fx.line(31, hq1, a1, QStringLiteral("P1"), 8));
        // Batch 3's stock and re-exports; declaration 31 is batch 2's stock.
        const auto stock = [&](int batch, int number, int stockYear) {
            return fx.exec(
                QStringLiteral("INSERT INTO DNPLNHAP_TL (MA_DV, LAN_TL, SOTK, MA_LH, MA_HQ, NAMDK, "
                               "MA_NPL) VALUES ('DN1', ?, ?, 'NT59', 'HQ1', ?, 'A1')"),
                {batch, number, stockYear});
        };
        QVERIFY(stock(3, 10, 2024));
        QVERIFY(stock(3, 11, 2024));
        QVERIFY(stock(3, 12, 2023));
        QVERIFY(stock(3, 13, 2024));
        QVERIFY(stock(2, 31, 2024));
        const auto reexport = [&](int number, const char *importOffice) {
            return fx.exec(
                QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQN, MA_NPL, SOTKN, MA_LHN, "
                               "NAMDKN) VALUES ('DN1', 3, ?, 'A1', ?, 'NT59', 2024)"),
                {QLatin1String(importOffice), number});
        };
        QVERIFY(reexport(20, "HQ1"));
        QVERIFY(reexport(21, "HQ3"));
        ScriptedDialogs dialogs;
        const QString type = QStringLiteral("NT59");
        const DossierKey dossier = fx.dossier(3);
        QCOMPARE(ThanhLyBCTT59::GetLuongNPLNhap(dossier, sotk, type, year, office, code), sum);

        RawMaterialLookup lookup(dossier);
        const auto ask = [&](int number) { return lookup.inspected(number, type, 2024, hq1, a1); };
        for (int k = 0; route > 0 && k < RawMaterialLookup::kLookUpsBeforeAll; ++k) {
            QCOMPARE(ask(1000 + k), 0.0);
        }
        // The look-up past the first ones reads the batch's sums; as many more outside it, every sum.
        for (int k = 0; route > 0 && k < (route == 2 ? RawMaterialLookup::kLookUpsBeforeAll + 1 : 1); ++k) {
            QCOMPARE(ask(2000 + k), 0.0);
        }
        // What a read holds no longer asks the database.
        QVERIFY(fx.exec(QStringLiteral("UPDATE DHANGMDKH SET LUONG = LUONG + 1000")));
        const double now = ThanhLyBCTT59::GetLuongNPLNhap(dossier, sotk, type, year, office, code);
        const bool held = route == 2 || (route == 1 && inBatch);
        const double answer = lookup.inspected(sotk, type, year, office, code);
        QVERIFY2(answer == (held ? sum : now), qPrintable(QString::number(answer, 'g', 17)));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
    }

    void form04Written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<int>("batch");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("golden");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s empty", k.constData()) << kind << 0 << 50000 << QStringLiteral("tt59-04-empty");
            QTest::addRow("%s short", k.constData()) << kind << 3 << 50000 << QStringLiteral("tt59-04-short");
            QTest::addRow("%s past row 37", k.constData())
                << kind << 8 << 50000 << QStringLiteral("tt59-04-long");
            QTest::addRow("%s continued", k.constData())
                << kind << 7 << 12 << QStringLiteral("tt59-04-continued");
        }
    }
    void form04Written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(int, batch);
        QFETCH(int, limit);
        QFETCH(QString, golden);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        const Form04Batch data(fx);
        setRowLimit(limit);
        ScriptedDialogs dialogs;
        QVERIFY(DossierHooks::get(QStringLiteral("InBCTT59_04"))(DossierCommands::currentDossier(batch), {}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    void form05Written_data()
    {
        QTest::addColumn<DatabaseKind>("kind");
        QTest::addColumn<bool>("enterpriseLayout");
        QTest::addColumn<int>("batch");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("copies");
        for (const auto &[kindName, kind] : TestDatabase::kinds()) {
            const QByteArray k = kindName.toLatin1();
            QTest::addRow("%s 05 empty", k.constData())
                << kind << false << 0 << QStringLiteral("tt59-05-empty") << false;
            QTest::addRow("%s 05 short", k.constData())
                << kind << false << 3 << QStringLiteral("tt59-05-short") << false;
            QTest::addRow("%s 05 past row 37", k.constData())
                << kind << false << 8 << QStringLiteral("tt59-05-long") << false;
            QTest::addRow("%s 05A short", k.constData())
                << kind << true << 3 << QStringLiteral("tt59-05a-short") << false;
            // The copies of the re-exports among the use rows use nothing: A, C of declaration 2
            // and E of declaration 3 are still only re-exported.
            QTest::addRow("%s 05 with re-export copies", k.constData())
                << kind << false << 3 << QStringLiteral("tt59-05-short") << true;
        }
    }
    void form05Written()
    {
        QFETCH(DatabaseKind, kind);
        QFETCH(bool, enterpriseLayout);
        QFETCH(int, batch);
        QFETCH(QString, golden);
        QFETCH(bool, copies);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        const Form05Batch data(fx, copies);
        ScriptedDialogs dialogs;
        const QString hook
            = enterpriseLayout ? QStringLiteral("InBCTT59_05A") : QStringLiteral("InBCTT59_05");
        QVERIFY(DossierHooks::get(hook)(DossierCommands::currentDossier(batch), {}));
        QVERIFY2(dialogs.messages().isEmpty(), qPrintable(dialogs.messages().join(QLatin1Char('\n'))));
        QVERIFY(!QApplication::overrideCursor());
        const QString dump = shownDump(dialogs);
        QCOMPARE(dump, GoldenFile::expected(QStringLiteral("reports/%1.txt").arg(golden), dump));
    }

    // Form 05's re-exports of a use declaration and form 04's of a raw material are read for the
    // whole batch at the first look-up: each key still gets its own rows in its own order, and
    // no row of another key, type, year, office, enterprise or batch, nor one without a type.
    void batchLookUpsGiveEachKeyItsRows_data() { TestDatabase::addKindRows(); }
    void batchLookUpsGiveEachKeyItsRows()
    {
        QFETCH(DatabaseKind, kind);
        PARV_TEST_DATABASE(db, kind, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        const auto summary = [&](const char *enterprise, int batch, const char *material, int sotk,
                                 const QVariant &type, int year) {
            return fx.exec(
                QStringLiteral("INSERT INTO DTLNPLTX_TH (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, "
                               "NAMDKN) VALUES (?, ?, 'HQ1', ?, ?, ?, ?)"),
                {QLatin1String(enterprise), batch, QLatin1String(material), sotk, type, year});
        };
        const QString nt = QStringLiteral("NT59");
        QVERIFY(summary("DN1", 3, "B", 5, nt, 2024));
        QVERIFY(summary("DN1", 3, "A", 5, nt, 2024));
        QVERIFY(summary("DN1", 3, "A", 6, nt, 2024));
        QVERIFY(summary("DN1", 3, "D", 5, QStringLiteral("XT59"), 2024));
        QVERIFY(summary("DN1", 3, "E", 5, nt, 2023));
        QVERIFY(summary("DN1", 3, "F", 5, QVariant(), 2024));
        QVERIFY(summary("DN1", 3, "K", 5, QStringLiteral(""), 2024));
        QVERIFY(summary("DN1", 3, "U", 5, nt, 2024));
        QVERIFY(summary("DN2", 3, "G", 5, nt, 2024));
        QVERIFY(summary("DN1", 4, "H", 5, nt, 2024));
        // U is used from declaration 5.
        QVERIFY(fx.exec(QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, "
                                       "NAMDKN, SOTKX) VALUES ('DN1', 3, 'HQ1', 'U', 5, 'NT59', 2024, 81)")));
        const auto reexport = [&](int batch, const char *office, const char *material, int sotk, int stt) {
            return fx.exec(QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQN, MA_NPL, SOTKN, STT) "
                                          "VALUES ('DN1', ?, ?, ?, ?, ?)"),
                           {batch, QLatin1String(office), QLatin1String(material), sotk, stt});
        };
        QVERIFY(reexport(3, "HQ1", "R2", 1, 2));
        QVERIFY(reexport(3, "HQ1", "R1", 2, 3));
        QVERIFY(reexport(3, "HQ1", "R2", 3, 1));
        QVERIFY(reexport(3, "HQ1", "R1", 4, 1));
        QVERIFY(reexport(3, "HQ2", "R1", 9, 1));
        QVERIFY(reexport(4, "HQ1", "R1", 8, 1));
        const ThanhLyBCTT59::Lookups lookups = ThanhLyBCTT59::Lookups::of(fx.dossier(3));
        const auto column = [](const SourceRows &rows, const char *name) {
            QStringList values;
            for (const SourceRow &row : rows) {
                values << row.value(QLatin1String(name)).toString();
            }
            return values.join(QLatin1Char(','));
        };
        const auto unusedOf = [&](int sotk, const QVariant &type, int year) {
            return column(lookups.unusedOf(SourceRow{{QStringLiteral("SOTKN"), sotk},
                                                     {QStringLiteral("MA_LHN"), type},
                                                     {QStringLiteral("NAMDKN"), year}}),
                          "MA_NPL");
        };
        QCOMPARE(unusedOf(5, nt, 2024), QStringLiteral("A,B"));
        QCOMPARE(unusedOf(6, nt, 2024), QStringLiteral("A"));
        QCOMPARE(unusedOf(5, QStringLiteral("XT59"), 2024), QStringLiteral("D"));
        QCOMPARE(unusedOf(5, nt, 2023), QStringLiteral("E"));
        QCOMPARE(unusedOf(5, QVariant(), 2024), QString());
        QCOMPARE(unusedOf(5, QStringLiteral(""), 2024), QStringLiteral("K"));
        QCOMPARE(unusedOf(7, nt, 2024), QString());
        QCOMPARE(column(lookups.reexportsOf(QStringLiteral("R2")), "SOTKN"), QStringLiteral("3,1"));
        QCOMPARE(column(lookups.reexportsOf(QStringLiteral("R1")), "SOTKN"), QStringLiteral("4,2"));
        QCOMPARE(column(lookups.reexportsOf(QStringLiteral("R9")), "SOTKN"), QString());
        // Used for nothing: no use row of the batch imported at the office, whichever office
        // settled it; another batch's, enterprise's or importing office's rows do not count.
        const auto useRow = [&](const char *enterprise, int batch, const char *office,
                                const char *importOffice, const char *material) {
            return fx.exec(QStringLiteral("INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQ, MA_HQN, MA_NPL) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {QLatin1String(enterprise), batch, QLatin1String(office),
                            QLatin1String(importOffice), QLatin1String(material)});
        };
        QVERIFY(useRow("DN1", 3, "HQ9", "HQ1", "R1"));
        QVERIFY(useRow("DN1", 4, "HQ1", "HQ1", "R2"));
        QVERIFY(useRow("DN2", 3, "HQ1", "HQ1", "R2"));
        QVERIFY(useRow("DN1", 3, "HQ1", "HQ2", "R2"));
        QCOMPARE(column(lookups.reexportsOnly(), "SOTKN"), QStringLiteral("3,1"));
    }

    void form05AWithoutUsesSaysSo()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        const Form05Batch data(fx);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(QStringLiteral("Kh\u00abng c\u00e3 npl n\u00b5o"), MsgResult::Ok);
        QCOMPARE(ThanhLyBCTT59::InBCTT59_05A(fx.dossier(0)), Outcome::Empty);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
    }

    void aFailingProcedureShowsNothing()
    {
        PARV_TEST_DATABASE(db, DatabaseKind::SQLite, TestDatabase::Contents::Schema);
        Tt59Fixture fx(db);
        const Form05Batch data(fx);
        ProcedureRegistry::setBody(QStringLiteral("BCTT59_05_TX"), [](ProcedureCall &) {
            throw Error(-1, QStringLiteral("BCTT59_05_TX"), QStringLiteral("refused"));
        });
        ScriptedDialogs dialogs;
        QString shownText;
        expectErrorWindow(dialogs, &shownText);
        QCOMPARE(ThanhLyBCTT59::InBCTT59_05(fx.dossier(3)), Outcome::Failed);
        QCOMPARE(dialogs.pending(), 0);
        QVERIFY(dialogs.openedDocuments().isEmpty());
        QVERIFY2(shownText.contains(QStringLiteral("Module:ThanhLyBCTT59\\Sub:InBCTT59_05()\\")),
                 qPrintable(shownText));
    }
};

PARV_TEST(Tt59ReportsTest)
#include "tst_tt59.moc"
