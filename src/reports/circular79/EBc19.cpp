// BC19 per circular 79 on the second engine's results: per import declaration its raw materials
// with the exports that used them and the duty not collected or refunded, each declaration's run
// closed by its duty total and the tax left on it.
#include "EBcPlans.h"
#include "ThanhLyE_BC.h"

#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Error.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowReader.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/Tt59Cells.h"

#include <array>
#include <bit>
#include <limits>
#include <memory>

namespace ThanhLyE_BC {

using namespace ReportSheet;
using namespace ThanhLyBCTT59::Cells;
using SettlementReport::Outcome;

namespace Plans {

namespace {

constexpr int kFirstRow = 10;

const QString kTotal
    = QStringLiteral("T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n c\u00f1a "
                     "t\u00ea khai: ");

// The fields of a line, in the order the lines' statement reads them.
enum Field : quint8 {
    SOTKN,
    MA_LHN,
    NAMDKN,
    MA_HQ,
    NGAY_DKN,
    NGAY_THN,
    MA_NPL,
    NHAP,
    DGIA_TT,
    TYGIA_VND,
    TS_XNK,
    SOTKX,
    MA_LHX,
    NGAY_DKX,
    NGAY_THX,
    LUONG_SD,
    NPL_TON,
    THUE_XNK,
    THUE_XNK_TON,
    NGAY_THUC_XN,
    kFields
};

constexpr const char *kFieldNames[kFields]
    = {"SOTKN",    "MA_LHN",   "NAMDKN",    "MA_HQ",    "NGAY_DKN",     "NGAY_THN",    "MA_NPL",
       "NHAP",     "DGIA_TT",  "TYGIA_VND", "TS_XNK",   "SOTKX",        "MA_LHX",      "NGAY_DKX",
       "NGAY_THX", "LUONG_SD", "NPL_TON",   "THUE_XNK", "THUE_XNK_TON", "NGAY_THUC_XN"};

// A line's values by field, where they are held while the line is planned: a year's lines are
// not copied value by value.
struct Line
{
    std::array<const QVariant *, kFields> values{};
    const QVariant &operator[](Field f) const { return *values[f]; }
};

// The values of a row kept apart, with the line over them.
struct OwnLine
{
    std::array<QVariant, kFields> values;
    Line line;

    explicit OwnLine(const SourceRow &row)
    {
        for (int f = 0; f < kFields; ++f) {
            values[size_t(f)] = row.value(QLatin1String(kFieldNames[f]));
            line.values[size_t(f)] = &values[size_t(f)];
        }
    }
};

QString text(const QVariant &v)
{
    return ThanhLyBCTT59::Cells::plain(v).trimmed();
}

QString declarationKey(const QVariant &sotk, const QVariant &type, const QVariant &year,
                       const QVariant &office)
{
    return QStringList{text(sotk), text(type), text(year), text(office)}.join(QChar(0x1f));
}

// Nulls first on every database: said as such, the sort compares the column alone.
QString nullsFirst(const char *column)
{
    return QStringLiteral("T.%1 NULLS FIRST").arg(QLatin1String(column));
}

// The batch's lines, the part's declarations only when a part is given.
struct Lines
{
    QString where = QStringLiteral(
        " WHERE T.LAN_TL = ? AND T.MA_DV = ? AND T.MA_HQ = ? AND (T.GHI_CHU IS NULL OR T.GHI_CHU <> ?)");
    QVariantList params;
    QString enterprise;

    Lines(const DossierKey &dossier, const Part &part)
        : params{dossier.number, dossier.enterprise, dossier.office, QStringLiteral("DT")}
        , enterprise(dossier.enterprise)
    {
        if (part) {
            where += QStringLiteral(" AND T.STT_TK >= ? AND T.STT_TK <= ?");
            params << part->from << part->to;
        }
    }

    // The lines in the report's order, their fields those of Field.
    QString sql() const
    {
        return QStringLiteral(
                   "SELECT T.SOTKN, T.MA_LHN, T.NAMDKN, T.MA_HQ, T.NGAY_DKN, T.NGAY_THN, T.MA_NPL, T.NHAP, "
                   "T.DGIA_TT, T.TYGIA_VND, T.TS_XNK, T.SOTKX, T.MA_LHX, T.NGAY_DKX, T.NGAY_THX, T.LUONG_SD, "
                   "T.NPL_TON, T.THUE_XNK, T.THUE_XNK_TON, D.NGAY_THUC_XN FROM ETLNPLSD_TH T "
                   // The enterprise's export dates grouped once, not looked up line by line.
                   "LEFT JOIN (SELECT SOTK, MA_LH, MA_HQ, NAMDK, MAX(NGAY_THUC_XN) AS NGAY_THUC_XN FROM "
                   "DTOKHAIMD WHERE MA_DV = ? AND NGAY_THUC_XN IS NOT NULL GROUP BY SOTK, MA_LH, MA_HQ, "
                   "NAMDK) D ON D.SOTK = T.SOTKX AND D.MA_LH = T.MA_LHX AND D.MA_HQ = T.MA_HQX AND D.NAMDK = "
                   "T.NAMDKX")
               + where + QStringLiteral(" ORDER BY ") + nullsFirst("NGAY_THN")
               + QStringLiteral(", T.SOTKN, T.MA_NPL, ") + nullsFirst("NGAY_THX") + QStringLiteral(", ")
               + nullsFirst("SOTKX") + QStringLiteral(", T.ETLNPLSD_THID");
    }
    QVariantList sqlParams() const { return QVariantList{enterprise} + params; }
};

class Report
{
public:
    // The raw materials' names read for those of `materials` (MA_NPL).
    Report(const DossierKey &dossier, const SourceRows &materials)
        : m_materials(dossier, materials)
    {
        // The tax left on every declaration of the batch at once, the first row of each.
        const RecordsetPtr rows = Recordset::open(
            gConn(),
            QStringLiteral("SELECT SOTK AS SOTKN, MA_LH AS MA_LHN, NAMDK AS NAMDKN, MA_HQ, THUE_TONG_TON "
                           "FROM ETHUE_TL WHERE LAN_TL = ? AND MA_DV = ? ORDER BY ETHUE_TLID"),
            {dossier.number, dossier.enterprise});
        if (!rows) {
            throw gConn().lastError(QStringLiteral("ETHUE_TL"));
        }
        for (const SourceRow &r : readAll(*rows)) {
            const QString key
                = declarationKey(r.value(QStringLiteral("SOTKN")), r.value(QStringLiteral("MA_LHN")),
                                 r.value(QStringLiteral("NAMDKN")), r.value(QStringLiteral("MA_HQ")));
            if (!m_taxLeft.contains(key)) {
                m_taxLeft.insert(key, numberValue(r.value(QStringLiteral("THUE_TONG_TON"))));
            }
        }
    }

    // Asks the declaration types of `keys` (MA_LHN, and MA_LHX of the lines with an export)
    // ahead of the lines: nothing else may run on a PostgreSQL connection while a statement's
    // rows come.
    void knowTypes(const SourceRows &keys)
    {
        for (const SourceRow &key : keys) {
            type(key.value(QStringLiteral("MA_LHN")));
            if (!key.isNull(QStringLiteral("MA_LHX"))) {
                type(key.value(QStringLiteral("MA_LHX")));
            }
        }
    }

    // Each line as it comes; a declaration's run is closed by its total once the next line
    // shows another declaration, or at the end.
    void add(const Line &row)
    {
        // The lines of one declaration come one after another: its label is made once.
        const bool sameDeclaration = m_open && sameValue(row[SOTKN], m_labelKey[0])
                                     && sameValue(row[MA_LHN], m_labelKey[1])
                                     && sameValue(row[NGAY_DKN], m_labelKey[2]);
        const QString label = sameDeclaration ? m_label : declarationLabel(row);
        m_labelKey = {row[SOTKN], row[MA_LHN], row[NGAY_DKN]};
        if (m_open && label != m_label) {
            total();
        }
        if (!m_open) {
            m_label = label;
            m_open = true;
        }
        for (const Field f : {SOTKN, MA_LHN, NAMDKN, MA_HQ}) {
            m_last[size_t(f)] = row[f];
        }
        line(row, m_label);
    }

    Plan finish()
    {
        if (m_open) {
            total();
        }
        m_plan.setRow(m_r);
        // Moved, not copied: a year's plan is not held twice.
        return std::move(m_plan);
    }

private:
    QString type(const QVariant &code)
    {
        const QString c = code.toString().trimmed();
        auto found = m_types.constFind(c);
        return found != m_types.constEnd() ? *found : *m_types.insert(c, GetTenVTLHByMa(c));
    }

    // Whether two values of one field are one: both Null, or equal.
    static bool sameValue(const QVariant &a, const QVariant &b)
    {
        return a.isNull() == b.isNull() && (a.isNull() || a == b);
    }

    // A raw material's "name/code", made once for its lines.
    const QString &materialText(const QVariant &MA_NPL)
    {
        const QString code = MA_NPL.toString();
        auto found = m_materialTexts.constFind(code);
        if (found == m_materialTexts.cend()) {
            found = m_materialTexts.insert(code, m_materials.name(code) + QLatin1Char('/')
                                                     + Tcvn3::toUnicode(text(MA_NPL)));
        }
        return *found;
    }

    QString declarationLabel(const Line &row)
    {
        return text(row[SOTKN]) + QLatin1Char('/') + type(row[MA_LHN]) + QLatin1Char(' ')
               + ThanhLyBCTT59::Cells::dayText(row[NGAY_DKN]);
    }

    // Taken over, not copied: most values are made for their cell.
    QString exportText(const Line &row)
    {
        const auto made = [&] {
            return QString(text(row[SOTKX]) + QLatin1Char('/') + type(row[MA_LHX]) + QLatin1Char('/')
                           + ThanhLyBCTT59::Cells::dayText(row[NGAY_DKX]));
        };
        // Only a number, a stored type code and a typed day (or none) are kept; anything else is
        // made each time.
        const QVariant &number = row[SOTKX];
        const QVariant &code = row[MA_LHX];
        const QVariant &date = row[NGAY_DKX];
        const int numberType = number.typeId();
        const bool numeric = numberType == QMetaType::Int || numberType == QMetaType::LongLong
                             || numberType == QMetaType::Double;
        const bool typedDay = date.isNull()
                              || ((date.typeId() == QMetaType::QDate || date.typeId() == QMetaType::QDateTime)
                                  && date.toDate().isValid());
        if (!numeric || number.isNull() || code.typeId() != QMetaType::QString || code.isNull()
            || !typedDay) {
            return made();
        }
        const quint64 n = std::bit_cast<quint64>(number.toDouble());
        const qint64 day = date.isNull() ? std::numeric_limits<qint64>::min() : date.toDate().toJulianDay();
        const QString &type = *static_cast<const QString *>(code.constData());
        if (m_shownExports.empty()) {
            m_shownExports.resize(size_t(1) << kShownExportBits);
        }
        const quint64 place = (n ^ (quint64(day) * 0x100000001B3ull) ^ qHash(type)) * 0x9E3779B97F4A7C15ull;
        ShownExport &shown = m_shownExports[place >> (64 - kShownExportBits)];
        if (shown.text.isNull() || shown.number != n || shown.day != day || shown.type != type) {
            shown = {n, day, type, made()};
        }
        return shown.text;
    }

    void put(int column, QVariant value, bool unicode = false)
    {
        if (!value.isNull()) {
            m_plan.put(m_r, column, std::move(value)).unicode = unicode;
        }
    }

    void line(const Line &row, const QString &label)
    {
        const QString code = row[MA_NPL].toString();
        put(A, m_n);
        put(B, label.trimmed());
        put(C, dateValue(row[NGAY_THN]));
        put(D, materialText(row[MA_NPL]), true);
        put(E, m_materials.unit(code));
        const QVariant imported = numberValue(row[NHAP]);
        put(F, imported);
        const QVariant price = numberValue(row[DGIA_TT]);
        const QVariant rate = numberValue(row[TYGIA_VND]);
        // The price in the declaration's currency; without a rate there is none.
        if (!price.isNull() && !rate.isNull() && rate.toDouble() != 0) {
            put(G, price.toDouble() / rate.toDouble());
        }
        put(H, rate);
        put(I, numberValue(row[TS_XNK]));
        // Once a line of a year: joined, not parsed as a pattern each time.
        const QString n = QString::number(m_r);
        m_plan.formula(m_r, "J",
                       QLatin1String("=F") + n + QLatin1String("*G") + n + QLatin1String("*H") + n
                           + QLatin1String("*(I") + n + QLatin1String("/100)"));
        if (!row[SOTKX].isNull()) {
            put(K, exportText(row));
            // A declaration the program does not hold is dated by its use.
            QVariant exported = dateValue(row[NGAY_THUC_XN]);
            if (exported.isNull()) {
                exported = dateValue(row[NGAY_THX]);
            }
            put(L, exported);
        }
        const QVariant used = numberValue(row[LUONG_SD]);
        put(M, used);
        const QVariant left = numberValue(row[NPL_TON]);
        if (!left.isNull() && left.toDouble() > 0) {
            put(N, used.isNull() ? imported : left);
        } else {
            put(N, 0);
        }
        const QVariant duty = numberValue(row[THUE_XNK]);
        if (!duty.isNull()) {
            put(O, Rounding::round(duty.toDouble(), 0, Rounding::Mode::HalfToEven));
        }
        const QVariant dutyLeft = numberValue(row[THUE_XNK_TON]);
        put(P, !dutyLeft.isNull() && dutyLeft.toDouble() > 0 ? dutyLeft : QVariant(0));
        ++m_r;
        ++m_n;
    }

    // The run's total, with the tax left on the declaration of its last line.
    void total()
    {
        m_plan.merge(m_r, columnNumber(QStringLiteral("B")), m_r, columnNumber(QStringLiteral("N")));
        Cell &b = m_plan.put(m_r, "B", QString(kTotal + m_label).trimmed());
        b.bold = true;
        b.horizontal = Align::Right;
        m_plan.formula(m_r, "O", QStringLiteral("=SUM(O%1:O%2)").arg(m_s).arg(m_r - 1)).bold = true;
        const QVariant left
            = m_taxLeft.value(declarationKey(m_last[SOTKN], m_last[MA_LHN], m_last[NAMDKN], m_last[MA_HQ]));
        if (!left.isNull()) {
            m_plan.put(m_r, "P", left).bold = true;
        }
        ++m_r;
        m_s = m_r;
        m_open = false;
    }

    MaterialNames m_materials;
    QHash<QString, QString> m_types;
    QHash<QString, QVariant> m_taxLeft;
    Plan m_plan{kFirstRow};
    int m_r = kFirstRow;
    int m_s = kFirstRow;
    int m_n = 1;
    QHash<QString, QString> m_materialTexts;
    // K as made last for an export's number, day and type, each in the place they hash to: a
    // year's lines name a few thousand export declarations, each again and again.
    struct ShownExport
    {
        quint64 number = 0;
        qint64 day = 0;
        QString type;
        QString text;
    };
    static constexpr int kShownExportBits = 14;
    std::vector<ShownExport> m_shownExports;
    // The run being planned: its declaration's label and the key of its last line.
    bool m_open = false;
    QString m_label;
    // What the label of the line before was made of: SOTKN, MA_LHN and NGAY_DKN.
    std::array<QVariant, 3> m_labelKey;
    std::array<QVariant, MA_HQ + 1> m_last;
};

} // namespace

SourceRows bc19Lines(const DossierKey &dossier, const Part &part)
{
    const Lines lines(dossier, part);
    // Read forward, not through a recordset: a year's lines are not held twice while read.
    return readRows(gConn(), lines.sql(), lines.sqlParams());
}

SourceRows bc19Keys(const DossierKey &dossier, const Part &part)
{
    const Lines lines(dossier, part);
    return readRows(gConn(),
                    QStringLiteral("SELECT DISTINCT T.MA_NPL, T.MA_LHN, CASE WHEN T.SOTKX IS NULL THEN NULL "
                                   "ELSE T.MA_LHX END AS MA_LHX FROM ETLNPLSD_TH T")
                        + lines.where,
                    lines.params);
}

Plan planBC19(const DossierKey &dossier, const SourceRows &lines)
{
    Report report(dossier, lines);
    for (const SourceRow &row : lines) {
        const OwnLine own(row);
        report.add(own.line);
    }
    return report.finish();
}

Plan planBC19(const DossierKey &dossier, const Part &part, const SourceRows &keys)
{
    Report report(dossier, keys);
    report.knowTypes(keys);
    const Lines lines(dossier, part);
    Line line;
    // The lines' numbers are the table's own columns, typed by their declarations: none turns
    // real after its first rows, so nothing read needs widening afterwards.
    eachRow(gConn(), lines.sql(), lines.sqlParams(), QStringLiteral("Reading the rows of a report"),
            [&](const RowReader &row) {
                for (size_t f = 0; f < kFields; ++f) {
                    line.values[f] = &row.value(f);
                }
                report.add(line);
            });
    return report.finish();
}

} // namespace Plans

Outcome InBCTT79_19_E(const DossierKey &dossier, qint32 ID)
{
    SettlementReport::Form form;
    form.module = QStringLiteral("ThanhLyE_BC");
    form.operation = QStringLiteral("InBCTT79_19_E");
    form.templateName = QStringLiteral("BCTT79_19.xls");
    form.header
        = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), SettlementReport::HeaderValue::EnterpriseName},
           {QStringLiteral("B4"), QStringLiteral("(MaDN)"), SettlementReport::HeaderValue::EnterpriseCode}};
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("Q");
    form.leftFooter = QStringLiteral("B%1:D%1");
    form.rightFooter = QStringLiteral("I%1:L%1");
    form.preview = false;
    // The frame is handed what the lines look up, not the lines: those are planned as they are
    // read, so that a year's lines are never held beside its plan.
    const auto part = std::make_shared<Plans::Part>();
    form.mainRows = [ID, part](const DossierKey &dossier) {
        if (ID > 0) {
            *part = PagedPlan::partOf(ID, dossier);
        }
        return Plans::bc19Keys(dossier, *part);
    };
    return SettlementReport::write(form, dossier, [part](const SettlementReport::Source &s) {
        return Plans::planBC19(s.dossier, *part, s.main);
    });
}

} // namespace ThanhLyE_BC
