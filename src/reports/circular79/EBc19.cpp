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
#include "platform/text/Tcvn3.h"
#include "reports/frame/SettlementReport.h"
#include "reports/frame/Tt59Cells.h"

#include <memory>

namespace ThanhLyE_BC {

using namespace ReportSheet;
using SettlementReport::Outcome;

namespace Plans {

namespace {

constexpr int kFirstRow = 10;

const QString kTotal
    = QStringLiteral("T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n c\u00f1a "
                     "t\u00ea khai: ");

QString text(const QVariant &v)
{
    return ThanhLyBCTT59::Cells::plain(v).trimmed();
}

QString declarationKey(const SourceRow &row)
{
    QStringList key;
    for (const char *field : {"SOTKN", "MA_LHN", "NAMDKN", "MA_HQ"}) {
        key << text(row.value(QLatin1String(field)));
    }
    return key.join(QChar(0x1f));
}

class Report
{
public:
    Report(const DossierKey &dossier, const SourceRows &lines, const std::function<void(qsizetype)> &planned)
        : m_lines(lines)
        , m_planned(planned)
        , m_materials(dossier, lines)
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
            const QString key = declarationKey(r);
            if (!m_taxLeft.contains(key)) {
                m_taxLeft.insert(key, numberValue(r.value(QStringLiteral("THUE_TONG_TON"))));
            }
        }
    }

    Plan plan()
    {
        QString label;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const SourceRow &row = m_lines.at(i);
            if (i == 0) {
                label = declarationLabel(row);
            }
            line(row, label);
            if (i + 1 == m_lines.size() || declarationLabel(m_lines.at(i + 1)) != label) {
                total(row, label);
                if (i + 1 < m_lines.size()) {
                    label = declarationLabel(m_lines.at(i + 1));
                }
            }
            if (m_planned) {
                m_planned(i);
            }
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

    QString declarationLabel(const SourceRow &row)
    {
        return text(row.value(QStringLiteral("SOTKN"))) + QLatin1Char('/')
               + type(row.value(QStringLiteral("MA_LHN"))) + QLatin1Char(' ')
               + ThanhLyBCTT59::Cells::dayText(row.value(QStringLiteral("NGAY_DKN")));
    }

    void put(const char *column, const QVariant &value, bool unicode = false)
    {
        if (!value.isNull()) {
            m_plan.put(m_r, column, value).unicode = unicode;
        }
    }

    void line(const SourceRow &row, const QString &label)
    {
        const QVariant code = row.value(QStringLiteral("MA_NPL"));
        put("A", m_n);
        put("B", label.trimmed());
        put("C", dateValue(row.value(QStringLiteral("NGAY_THN"))));
        put("D", QString(m_materials.name(code.toString()) + QLatin1Char('/') + Tcvn3::toUnicode(text(code))),
            true);
        put("E", m_materials.unit(code.toString()));
        const QVariant imported = numberValue(row.value(QStringLiteral("NHAP")));
        put("F", imported);
        const QVariant price = numberValue(row.value(QStringLiteral("DGIA_TT")));
        const QVariant rate = numberValue(row.value(QStringLiteral("TYGIA_VND")));
        // The price in the declaration's currency; without a rate there is none.
        if (!price.isNull() && !rate.isNull() && rate.toDouble() != 0) {
            put("G", price.toDouble() / rate.toDouble());
        }
        put("H", rate);
        put("I", numberValue(row.value(QStringLiteral("TS_XNK"))));
        m_plan.formula(m_r, "J", QStringLiteral("=F%1*G%1*H%1*(I%1/100)").arg(m_r));
        if (!row.isNull(QStringLiteral("SOTKX"))) {
            put("K", QString(text(row.value(QStringLiteral("SOTKX"))) + QLatin1Char('/')
                             + type(row.value(QStringLiteral("MA_LHX"))) + QLatin1Char('/')
                             + ThanhLyBCTT59::Cells::dayText(row.value(QStringLiteral("NGAY_DKX")))));
            // A declaration the program does not hold is dated by its use.
            QVariant exported = dateValue(row.value(QStringLiteral("NGAY_THUC_XN")));
            if (exported.isNull()) {
                exported = dateValue(row.value(QStringLiteral("NGAY_THX")));
            }
            put("L", exported);
        }
        const QVariant used = numberValue(row.value(QStringLiteral("LUONG_SD")));
        put("M", used);
        const QVariant left = numberValue(row.value(QStringLiteral("NPL_TON")));
        if (!left.isNull() && left.toDouble() > 0) {
            put("N", used.isNull() ? imported : left);
        } else {
            put("N", 0);
        }
        const QVariant duty = numberValue(row.value(QStringLiteral("THUE_XNK")));
        if (!duty.isNull()) {
            put("O", Rounding::round(duty.toDouble(), 0, Rounding::Mode::HalfToEven));
        }
        const QVariant dutyLeft = numberValue(row.value(QStringLiteral("THUE_XNK_TON")));
        put("P", !dutyLeft.isNull() && dutyLeft.toDouble() > 0 ? dutyLeft : QVariant(0));
        ++m_r;
        ++m_n;
    }

    void total(const SourceRow &last, const QString &label)
    {
        m_plan.merge(m_r, columnNumber(QStringLiteral("B")), m_r, columnNumber(QStringLiteral("N")));
        Cell &b = m_plan.put(m_r, "B", QString(kTotal + label).trimmed());
        b.bold = true;
        b.horizontal = Align::Right;
        m_plan.formula(m_r, "O", QStringLiteral("=SUM(O%1:O%2)").arg(m_s).arg(m_r - 1)).bold = true;
        const QVariant left = m_taxLeft.value(declarationKey(last));
        if (!left.isNull()) {
            m_plan.put(m_r, "P", left).bold = true;
        }
        ++m_r;
        m_s = m_r;
    }

    const SourceRows &m_lines;
    const std::function<void(qsizetype)> &m_planned;
    MaterialNames m_materials;
    QHash<QString, QString> m_types;
    QHash<QString, QVariant> m_taxLeft;
    Plan m_plan{kFirstRow};
    int m_r = kFirstRow;
    int m_s = kFirstRow;
    int m_n = 1;
};

// Nulls first on every database.
QString nullsFirst(const char *column)
{
    return QStringLiteral("CASE WHEN T.%1 IS NULL THEN 0 ELSE 1 END, T.%1").arg(QLatin1String(column));
}

} // namespace

SourceRows bc19Lines(const DossierKey &dossier, const Part &part)
{
    QString sql = QStringLiteral(
        "SELECT T.SOTKN, T.MA_LHN, T.NAMDKN, T.MA_HQ, T.NGAY_DKN, T.NGAY_THN, T.MA_NPL, T.NHAP, T.DGIA_TT, "
        "T.TYGIA_VND, T.TS_XNK, T.SOTKX, T.MA_LHX, T.NGAY_DKX, T.NGAY_THX, T.LUONG_SD, T.NPL_TON, "
        "T.THUE_XNK, T.THUE_XNK_TON, D.NGAY_THUC_XN FROM ETLNPLSD_TH T "
        // The enterprise's export dates grouped once, not looked up line by line.
        "LEFT JOIN (SELECT SOTK, MA_LH, MA_HQ, NAMDK, MAX(NGAY_THUC_XN) AS NGAY_THUC_XN FROM DTOKHAIMD "
        "WHERE MA_DV = ? AND NGAY_THUC_XN IS NOT NULL GROUP BY SOTK, MA_LH, MA_HQ, NAMDK) D "
        "ON D.SOTK = T.SOTKX AND D.MA_LH = T.MA_LHX AND D.MA_HQ = T.MA_HQX AND D.NAMDK = T.NAMDKX "
        "WHERE T.LAN_TL = ? AND T.MA_DV = ? AND T.MA_HQ = ? AND (T.GHI_CHU IS NULL OR T.GHI_CHU <> ?)");
    QVariantList params{dossier.enterprise, dossier.number, dossier.enterprise, dossier.office,
                        QStringLiteral("DT")};
    if (part) {
        sql += QStringLiteral(" AND T.STT_TK >= ? AND T.STT_TK <= ?");
        params << part->from << part->to;
    }
    sql += QStringLiteral(" ORDER BY ") + nullsFirst("NGAY_THN") + QStringLiteral(", T.SOTKN, T.MA_NPL, ")
           + nullsFirst("NGAY_THX") + QStringLiteral(", ") + nullsFirst("SOTKX")
           + QStringLiteral(", T.ETLNPLSD_THID");
    // Read forward, not through a recordset: a year's lines are not held twice while read.
    return readRows(gConn(), sql, params);
}

Plan planBC19(const DossierKey &dossier, const SourceRows &lines,
              const std::function<void(qsizetype)> &planned)
{
    return Report(dossier, lines, planned).plan();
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
    form.mainRows = [ID](const DossierKey &dossier) {
        Plans::Part part;
        if (ID > 0) {
            part = PagedPlan::partOf(ID, dossier);
        }
        return Plans::bc19Lines(dossier, part);
    };
    return SettlementReport::write(form, dossier, [](const SettlementReport::Source &s) {
        return Plans::planBC19(s.dossier, s.main, [&s](qsizetype line) { s.release(line); });
    });
}

} // namespace ThanhLyE_BC
