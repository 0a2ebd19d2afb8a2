#include "TaxUsd.h"

#include "clsThanhLyBCMoRongForm.h"

#include "common/GetDetailByKeyPro.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/ReportRows.h"

#include <QHash>

// Tax not collected or refunded in US dollars, and the export declarations behind it.

namespace ExtendedUsd {

using namespace ReportSheet;
using ReportRows::number;
using ReportRows::rowsOf;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::WhenEmpty;
using ThanhLyE_BC_MR::Footer;
using ThanhLyE_BC_MR::FooterBlanks;

namespace {

constexpr int kFirstRow = 9;
constexpr int kTaxTotalsRow = 42;
constexpr int kExportsLastRow = 48;

Form extendedForm(const QString &member, const QString &templateName)
{
    Form form = clsThanhLyBCMoRongForm::reportForm(member);
    form.templateName = templateName;
    form.firstRow = kFirstRow;
    form.rightFooter.clear(); // the plans write their own footers
    form.preview = true;
    form.whenEmpty = WhenEmpty::Message;
    return form;
}

bool isDollars(const SourceRow &row)
{
    // Exactly as stored: "usd" or "USD " is another currency.
    return row.value(QStringLiteral("Ma_NT")).toString() == QLatin1String("USD");
}

} // namespace

// BCMR07

QVariant dollarRate(const SourceRow &row)
{
    const char *field = isDollars(row) ? "TyGia_VND" : "TYGIA_USD";
    const QVariant rate = number(row, field);
    return rate.isNull() || rate.toDouble() <= 0 ? QVariant(1) : rate;
}

Plan planTaxUsd(const SourceRows &rows, const Footer &footer)
{
    Plan plan(kFirstRow);
    int sequence = 1;
    for (const SourceRow &row : rows) {
        const int r = plan.row();
        plan.put(r, "A", sequence++);
        plan.put(r, "B", trimmed(row.value(QStringLiteral("TKN_LH"))));
        plan.put(r, "C", dateValue(row.value(QStringLiteral("NGAY_DK"))));
        plan.put(r, "D", number(row, "TON_DAU"));
        const bool dollars = isDollars(row);
        const auto block = [&](const char *amount, const char *field, const char *currency, const char *vnd,
                               const char *usd, const char *inUsd) {
            plan.put(r, amount, number(row, field));
            if (row.number(QLatin1String(field)) <= 0) {
                return;
            }
            plan.put(r, currency, trimmed(row.value(QStringLiteral("Ma_NT")))).bold = !dollars;
            plan.put(r, vnd, number(row, "TyGia_VND"));
            plan.put(r, usd, dollarRate(row));
            plan.formula(r, inUsd,
                         QStringLiteral("=%1%3/%2%3").arg(QLatin1String(amount), QLatin1String(usd)).arg(r));
        };
        block("E", "HOAN", "F", "G", "H", "I");
        block("J", "KHONG_THU", "K", "L", "M", "N");
        plan.put(r, "O", number(row, "TON_CUOI"));
        plan.nextRow();
    }
    const int t = std::max(plan.row(), kTaxTotalsRow);
    ReportRows::sums(plan, t, kFirstRow, {"D", "E", "I", "J", "N", "O"});
    // The date line keeps the blank left where "TØnh" was.
    ThanhLyE_BC_MR::refundFooter(plan, t, footer, FooterBlanks::Kept);
    return plan;
}

Form formBCMR07()
{
    Form form = extendedForm(QStringLiteral("InBCMR7"), QStringLiteral("BCMR07.xls"));
    form.procedure = QStringLiteral("BCMR7");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("B4"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName}};
    form.lastColumn = QStringLiteral("O");
    form.leastLastRow = kTaxTotalsRow;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o");
    return form;
}

// BCMR08 and BCMR09

QString relatedExportsSql(Tax tax)
{
    const QString stage = tax == Tax::Refunded ? QStringLiteral("HOAN") : QStringLiteral("KHONGTHU");
    // The summary of the line's import declaration in this batch of this enterprise; the plain
    // sum, so a Null amount fails the test.
    return QStringLiteral("SELECT DISTINCT A.SOTKX, A.MA_LHX, A.NAMDKX, A.MA_HQX, A.NGAY_DKX, C.TEN_VT "
                          "FROM DTLNPLSD A INNER JOIN DTLNPLTH_TH B ON B.MA_DV = A.MA_DV "
                          "AND B.LAN_TL = A.LAN_TL AND B.MA_HQ = A.MA_HQ AND B.SOTK = A.SOTKN "
                          "AND B.MA_LH = A.MA_LHN AND B.NAMDK = A.NAMDKN "
                          "INNER JOIN SLHINHMD C ON C.MA_LH = A.MA_LHX "
                          "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? AND A.SOTKX IS NOT NULL "
                          "AND (B.THUE_XNK_%1 + B.THUE_TTDB_%1 + B.THUE_VAT_%1 + B.THUE_CLGIA_%1) > 0 "
                          "ORDER BY A.NGAY_DKX, A.SOTKX, A.MA_LHX, A.NAMDKX, A.MA_HQX")
        .arg(stage);
}

SourceRows relatedExportsRows(Tax tax, const DossierKey &dossier)
{
    return rowsOf(relatedExportsSql(tax), {dossier.enterprise, dossier.number, dossier.office},
                  QStringLiteral("DTLNPLSD"));
}

Plan planRelatedExports(const SourceRows &rows, const QString &enterprise,
                        const std::function<QString(const QString &)> &office, const Footer &footer)
{
    Plan plan(kFirstRow);
    plan.put(4, "C", Tcvn3::toUnicode(enterprise).toUpper()).unicode = true;
    int sequence = 1;
    for (const SourceRow &row : rows) {
        const int r = plan.row();
        plan.put(r, "A", sequence++);
        plan.put(r, "B",
                 QString(row.value(QStringLiteral("SOTKX")).toString() + QLatin1Char('/')
                         + row.value(QStringLiteral("TEN_VT")).toString())
                     .trimmed());
        plan.put(r, "C", dateValue(row.value(QStringLiteral("NGAY_DKX"))));
        plan.put(r, "D", office(row.value(QStringLiteral("MA_HQX")).toString()).trimmed());
        plan.nextRow();
    }
    const int g = std::max(plan.row(), kExportsLastRow);
    ThanhLyE_BC_MR::listFooter(plan, g, footer);
    plan.setRow(g);
    plan.end();
    return plan;
}

Form formRelatedExports(Tax tax)
{
    const bool refunded = tax == Tax::Refunded;
    Form form = extendedForm(refunded ? QStringLiteral("InBCMR08") : QStringLiteral("InBCMR09"),
                             refunded ? QStringLiteral("BCMR08.xls") : QStringLiteral("BCMR09.xls"));
    form.mainRows = [tax](const DossierKey &dossier) { return relatedExportsRows(tax, dossier); };
    form.header = {{QStringLiteral("C3"), {}, HeaderValue::EnterpriseCode}};
    form.lastColumn = QStringLiteral("E");
    form.leastLastRow = kExportsLastRow;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
    return form;
}

namespace {

SettlementReport::Outcome writeTaxUsd(const DossierKey &dossier)
{
    return SettlementReport::write(formBCMR07(), dossier, [](const SettlementReport::Source &source) {
        return planTaxUsd(source.main, ThanhLyE_BC_MR::footerOf(source.dossier));
    });
}

SettlementReport::Outcome writeRelatedExports(Tax tax, const DossierKey &dossier)
{
    return SettlementReport::write(
        formRelatedExports(tax), dossier, [](const SettlementReport::Source &source) {
            // A batch's exports come from a few offices: each name asked once.
            QHash<QString, QString> names;
            const auto office = [&names](const QString &code) {
                auto it = names.find(code);
                if (it == names.end()) {
                    it = names.insert(code, GetTenCCHQ(code));
                }
                return *it;
            };
            return planRelatedExports(source.main, source.dossier.enterpriseName, office,
                                      ThanhLyE_BC_MR::footerOf(source.dossier));
        });
}

} // namespace

} // namespace ExtendedUsd

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR7()
{
    return ExtendedUsd::writeTaxUsd(dossier());
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR08()
{
    m_sql = ExtendedUsd::relatedExportsSql(ExtendedUsd::Tax::Refunded);
    return ExtendedUsd::writeRelatedExports(ExtendedUsd::Tax::Refunded, dossier());
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR09()
{
    m_sql = ExtendedUsd::relatedExportsSql(ExtendedUsd::Tax::NotCollected);
    return ExtendedUsd::writeRelatedExports(ExtendedUsd::Tax::NotCollected, dossier());
}
