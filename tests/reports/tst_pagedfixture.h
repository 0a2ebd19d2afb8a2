#pragma once

#include "Sandbox.h"
#include "TestDatabase.h"
#include "common/core/GlobalState.h"
#include "platform/data/ProcedureRegistry.h"
#include "reports/circular59/ThanhLyBCTT59.h"
#include "reports/frame/SignatureFooter.h"
#include "reports/windows/frmInBCTKPgToPg.h"

#include <QDate>
#include <QHash>

// What the tests of the reports by raw-material groups share: the range answered by the test,
// form 04's rows planned from the test's own rows, and a batch of BC01 rows in a database.
namespace PagedReportTest {

using namespace ReportSheet;
using ReportRange::Choice;
using SettlementReport::Source;
using ThanhLyBCTT59::Form04Layout;
using ThanhLyBCTT59::Lookups;

inline QDate day(int d, int m = 1)
{
    return QDate(2024, m, d);
}

// The range a paged report gets, answered by the test; the dialog answers again afterwards.
class RangeAnswer
{
public:
    explicit RangeAnswer(Choice choice)
    {
        ReportRange::setAsker([this, choice](int total) {
            asked << total;
            return choice;
        });
    }
    ~RangeAnswer() { frmInBCTKPgToPg::install(); }
    RangeAnswer(const RangeAnswer &) = delete;
    RangeAnswer &operator=(const RangeAnswer &) = delete;

    QList<int> asked;
};

inline Form04Layout paged04()
{
    Form04Layout layout;
    layout.paged = true;
    layout.reexportsInBlock = true;
    return layout;
}

// Look-ups and sub-reports answering from the test's rows: a raw material's name "Vải " and its
// code (Unicode), its unit "kg", the inspected quantity 7; products of BC01_SUBREPORT by SOTK.
struct Case
{
    SourceRows main;
    SourceRows reexportsOnly;
    QHash<QString, SourceRows> reexportsOf; // by MA_NPL
    QHash<int, SourceRows> products;        // by SOTK

    Lookups lookups() const
    {
        Lookups l;
        l.reexportsOnly = [this] { return reexportsOnly; };
        l.reexportsOf = [this](const QVariant &code) { return reexportsOf.value(code.toString()); };
        l.typeName = [](const QVariant &code) { return QString(QStringLiteral("T") + code.toString()); };
        l.materialName
            = [](const QVariant &code) { return QString(QStringLiteral("V\u1ea3i ") + code.toString()); };
        l.unitName = [](const QVariant &) { return QStringLiteral("kg"); };
        l.inspected = [](const QVariant &, const QVariant &, const QVariant &, const QVariant &,
                         const QVariant &) { return 7.0; };
        return l;
    }
    Source source() const
    {
        Source s;
        s.batch = 3;
        s.main = main;
        s.fetch = [this](const QString &, const SettlementReport::Parameters &parameters) {
            for (const auto &[name, value] : parameters) {
                if (name == QLatin1String("@SOTK")) {
                    return products.value(value.toInt());
                }
            }
            return SourceRows{};
        };
        return s;
    }
    /// Form 04 by groups unless another layout is given.
    ThanhLyBCTT59::Form04Rows plan(int from, int to, Form04Layout layout = paged04()) const
    {
        layout.range = {true, from, to};
        const Lookups l = lookups();
        ThanhLyBCTT59::Form04Rows rows = ThanhLyBCTT59::planForm04(source(), l, layout);
        rows.plan.end();
        return rows;
    }
};

inline SourceRow reexport(const char *material, int sotkn, double nhap, double xuat)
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

inline SourceRow bc01(const char *material, int sotk, const QVariant &nhap)
{
    const QString code = QString::fromLatin1(material);
    return {{QStringLiteral("TEN_MA_NPL"), QString(code + QLatin1Char('/') + code)},
            {QStringLiteral("MA_NPL"), code},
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

inline SourceRow product(double ton, const QVariant &norm = 2, const QVariant &loss = 5)
{
    return {{QStringLiteral("TEN_MA_SP"), QStringLiteral("Ao/A1")},
            {QStringLiteral("SO_LH_TKX"), QStringLiteral("90/XSX01")},
            {QStringLiteral("NGAY_DKX"), day(5, 2)},
            {QStringLiteral("NGAY_THX"), day(6, 2)},
            {QStringLiteral("LUONG_SP"), 50},
            {QStringLiteral("DVT_SP"), QStringLiteral("c\u00b8i")},
            {QStringLiteral("DM_DON_VI"), norm},
            {QStringLiteral("TL_HH"), loss},
            {QStringLiteral("XUAT_TR275"), 100},
            {QStringLiteral("XUAT_NG275"), 20},
            {QStringLiteral("TON"), ton}};
}

// A cell of a plan as text: the formula, the number, the date or the text, then " *" when bold.
inline QString shown(const Plan &plan, const QString &address)
{
    int sheet = 0;
    QString cell = address;
    if (cell.contains(QLatin1Char('!'))) {
        sheet = cell.section(QLatin1Char('!'), 0, 0).toInt();
        cell = cell.section(QLatin1Char('!'), 1);
    }
    int i = 0;
    while (i < cell.size() && cell.at(i).isLetter()) {
        ++i;
    }
    const Cell *c = plan.at(sheet, cell.mid(i).toInt(), columnNumber(cell.left(i)));
    if (!c || c->value.isNull()) {
        return {};
    }
    const QVariant &v = c->value;
    QString text;
    if (v.typeId() == QMetaType::QDate) {
        text = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (v.typeId() == QMetaType::QString) {
        text = v.toString();
    } else {
        text = QString::number(v.toDouble(), 'g', 15);
    }
    return text + (c->bold ? QStringLiteral(" *") : QString());
}

inline QString ranges(const QList<Merge> &all)
{
    QStringList texts;
    for (const Merge &m : all) {
        texts << QStringLiteral("%1%2:%3%4")
                     .arg(columnLetters(m.firstColumn))
                     .arg(m.firstRow)
                     .arg(columnLetters(m.lastColumn))
                     .arg(m.lastRow);
    }
    return texts.join(QLatin1Char(' '));
}

// Raw materials A, A, B, C, C of one product each.
class TestProcedure
{
public:
    TestProcedure(const QString &name, const QString &key, const QStringList &columns)
        : m_name(name)
        , m_key(key)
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

    void add(int key, const QVariantList &values) { m_rows.append({key, values}); }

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
        for (const auto &[key, values] : m_rows) {
            if (call.value(m_key).toInt() != key) {
                continue;
            }
            QStringList cells;
            for (int c = 0; c < m_columns.size(); ++c) {
                cells << literal(values.value(c)) + QStringLiteral(" AS ") + m_columns.at(c);
            }
            // Each row keeps its place in the answer.
            cells << QString::number(selects.size()) + QStringLiteral(" AS ORDER_KEY");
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
        return QStringLiteral("SELECT * FROM (") + selects.join(QStringLiteral(" UNION ALL "))
               + QStringLiteral(") T ORDER BY ORDER_KEY");
    }

    QString m_name;
    QString m_key;
    QStringList m_columns;
    QList<std::pair<int, QVariantList>> m_rows;
    Procedure m_saved;
};

// Batch 3: re-exports of V1 (used for nothing), raw material C1 (one re-export, a main row with
// two products, one without NHAP) and K1 (one product). Batch 7: four raw materials of one
// product each; batch 8 fifteen. Enterprise "DN1" at office "HQ1" of "Tỉnh Bắc Ninh", a fixed day for the footer.
class PagedFixture : public Sandbox
{
public:
    explicit PagedFixture(TestDatabase &db)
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

        const auto row = [&](int batch, const char *material, int sotk, const QVariant &nhap) {
            const QString code = QString::fromLatin1(material);
            m_main.add(batch,
                       {QString(code + QStringLiteral("/Chi")), nhap, QStringLiteral("%1/NSXXK").arg(sotk),
                        day(2), day(3), QStringLiteral("kg"), QStringLiteral("DN1"), batch, code, sotk,
                        QStringLiteral("NT59"), 2024, QStringLiteral("HQ1")});
        };
        const auto product = [&](int sotk, double ton) {
            m_products.add(sotk, {QStringLiteral("\u00b8o/A1"), QStringLiteral("90/XSXXK"), day(5, 2),
                                  day(6, 2), 50, QStringLiteral("c\u00b8i"), 2, 5, 100, 20, ton});
        };
        row(3, "C1", 1, 200);
        row(3, "C1", 2, QVariant());
        row(3, "K1", 4, 10);
        product(1, 80);
        product(1, -5);
        product(4, 3);
        for (int k = 1; k <= 4; ++k) {
            const QByteArray code = "M" + QByteArray::number(k);
            row(7, code.constData(), 10 + k, k);
            product(10 + k, k);
        }
        // Batch 8: fifteen raw materials of one product each, past row 37.
        for (int k = 20; k < 35; ++k) {
            const QByteArray code = "L" + QByteArray::number(k);
            row(8, code.constData(), k, k);
            product(k, k);
        }
        const auto reexportRow = [&](const char *material, int sotk, double nhap, double xuat, int stt) {
            exec(QStringLiteral("INSERT INTO DTLNPLTX (MA_DV, LAN_TL, MA_HQN, MA_NPL, SOTKN, MA_LHN, "
                                "NAMDKN, NGAY_DKN, NGAY_THN, NHAP, SOTKX, MA_LHX, NGAY_DKX, XUAT, STT) "
                                "VALUES ('DN1', 3, 'HQ1', ?, ?, 'NT59', 2024, ?, ?, ?, 91, 'XT59', ?, ?, ?)"),
                 {QLatin1String(material), sotk, day(2), day(3), nhap, day(9, 2), xuat, stt});
        };
        reexportRow("V1", 5, 100, 40, 1);
        reexportRow("C1", 1, 200, 20, 1);
        for (const char *material : {"C1", "K1"}) {
            exec(QStringLiteral(
                     "INSERT INTO DTLNPLSD (MA_DV, LAN_TL, MA_HQN, MA_NPL) VALUES ('DN1', 3, 'HQ1', ?)"),
                 {QLatin1String(material)});
        }
        exec(
            QStringLiteral("INSERT INTO SNPL (MA_DV, MA_HQ, MA_NPL, Ten_NPL, TEN_NPL1, MA_DVT) "
                           "VALUES ('DN1', 'HQ1', 'V1', 'V1', ?, 'KG'), ('DN1', 'HQ1', 'C1', 'C1', ?, 'KG')"),
            {QStringLiteral("V\u1ea3i"), QStringLiteral("Ch\u1ec9")});
    }
    ~PagedFixture()
    {
        setSignatureClock({});
        setRowLimit(50000);
    }

private:
    TestProcedure m_main{QStringLiteral("BC01"),
                         QStringLiteral("@LANTL"),
                         {QStringLiteral("TEN_MA_NPL"), QStringLiteral("NHAP"), QStringLiteral("SO_LH_TKN"),
                          QStringLiteral("NGAY_DKN"), QStringLiteral("NGAY_THN"), QStringLiteral("DVT_NPL"),
                          QStringLiteral("MA_DV"), QStringLiteral("LAN_TL"), QStringLiteral("MA_NPL"),
                          QStringLiteral("SOTK"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                          QStringLiteral("MA_HQ")}};
    TestProcedure m_products{
        QStringLiteral("BC01_SUBREPORT"),
        QStringLiteral("@SOTK"),
        {QStringLiteral("TEN_MA_SP"), QStringLiteral("SO_LH_TKX"), QStringLiteral("NGAY_DKX"),
         QStringLiteral("NGAY_THX"), QStringLiteral("LUONG_SP"), QStringLiteral("DVT_SP"),
         QStringLiteral("DM_DON_VI"), QStringLiteral("TL_HH"), QStringLiteral("XUAT_TR275"),
         QStringLiteral("XUAT_NG275"), QStringLiteral("TON")}};
};

// The use rows of a form-04 workbook (numbered, with no re-export declaration in O): raw
// material, import declaration and quantity, down to the footer.
} // namespace PagedReportTest
