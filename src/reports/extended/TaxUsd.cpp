#include "TaxUsd.h"

#include "clsThanhLyBCMoRongForm.h"

#include "common/GetDetailByKeyPro.h"
#include "common/GlobalState.h"
#include "platform/text/Tcvn3.h"
#include "reports/version2/ReportRows.h"
#include "settlement/schedules/SchedulePrintSupport.h"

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

namespace {

constexpr int kFirstRow = 9;
constexpr int kTaxTotalsRow = 42;
constexpr int kExportsLastRow = 48;

QString dateLine(const Footer &footer)
{
    return footer.place + QStringLiteral(", ng\u00b5y ") + QString::number(footer.day.day())
           + QStringLiteral(" th\u00b8ng ") + QString::number(footer.day.month())
           + QStringLiteral(" n\u00a8m ") + QString::number(footer.day.year());
}

const QString kPreparedBy = QStringLiteral("Ng\u00ad\u00eai l\u00cbp bi\u00d3u");
const QString kDirector = QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p");

Form extendedForm(const QString &member, const QString &templateName)
{
    Form form;
    form.moduleKind = QStringLiteral("Class");
    form.module = QStringLiteral("clsThanhLyBCMoRongForm");
    form.operation = member;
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
    for (const char *column : {"D", "E", "I", "J", "N", "O"}) {
        plan.formula(t, column,
                     QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(kFirstRow).arg(t - 1))
            .bold
            = true;
    }
    plan.put(
        t + 1, "B",
        QStringLiteral("Ghi ch\u00f3:Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p ch\u00deu tr\u00b8ch "
                       "nhi\u00d6m v\u00d2 c\u00ac s\u00eb ph\u00b8p l\u00fd, t\u00ddnh ch\u00ddnh "
                       "x\u00b8c,\u00ae\u00f3ng \u00ae\u00ben c\u00f1a h\u00e5 s\u00ac thanh kho\u00b6n"));
    // The date line keeps the blank left where "T\u00d8nh" was.
    Cell &date = plan.put(t + 2, "K", dateLine(footer));
    date.italic = true;
    date.untrimmed = true;
    plan.put(t + 3, "C", kPreparedBy).bold = true;
    plan.put(t + 3, "L", kDirector).bold = true;
    plan.setRow(t);
    plan.end();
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

SourceRows relatedExportsRows(Tax tax, qint32 LAN_TL)
{
    return rowsOf(relatedExportsSql(tax),
                  {SchedulePrintSupport::enterprise(), LAN_TL, SchedulePrintSupport::office()},
                  QStringLiteral("DTLNPLSD"));
}

QString signatureHint()
{
    return QStringLiteral("   (K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan)");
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
    const int d = columnNumber(QStringLiteral("D"));
    const int e = columnNumber(QStringLiteral("E"));
    const auto merged = [&plan, d, e](int row, const QString &tcvn3, bool bold, bool italic) -> Cell & {
        Cell &cell = plan.put(row, d, tcvn3);
        cell.bold = bold;
        cell.italic = italic;
        cell.horizontal = Align::Centre;
        plan.merge(row, d, row, e);
        return cell;
    };
    plan.put(g + 1, "B",
             QStringLiteral("Ghi ch\u00f3:Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p ch\u00deu tr\u00b8ch "
                            "nhi\u00d6m v\u00d2 c\u00ac s\u00eb ph\u00b8p l\u00fd,"))
        .italic
        = true;
    plan.put(g + 2, "B",
             QStringLiteral("t\u00ddnh ch\u00ddnh x\u00b8c,\u00ae\u00f3ng \u00ae\u00ben c\u00f1a h\u00e5 "
                            "s\u00ac thanh kho\u00b6n"))
        .italic
        = true;
    // The date line keeps the blank left where "T\u00d8nh" was, the signature hint its indent.
    merged(g + 3, dateLine(footer), false, true).untrimmed = true;
    plan.put(g + 4, "B", kPreparedBy).bold = true;
    merged(g + 4, kDirector, true, false);
    merged(g + 5, signatureHint(), false, true).untrimmed = true;
    plan.setRow(g);
    plan.end();
    return plan;
}

Form formRelatedExports(Tax tax)
{
    const bool refunded = tax == Tax::Refunded;
    Form form = extendedForm(refunded ? QStringLiteral("InBCMR08") : QStringLiteral("InBCMR09"),
                             refunded ? QStringLiteral("BCMR08.xls") : QStringLiteral("BCMR09.xls"));
    form.mainRows = [tax](qint32 batch) { return relatedExportsRows(tax, batch); };
    form.header = {{QStringLiteral("C3"), {}, HeaderValue::EnterpriseCode}};
    form.lastColumn = QStringLiteral("E");
    form.leastLastRow = kExportsLastRow;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
    return form;
}

namespace {

SettlementReport::Outcome writeTaxUsd(qint32 LAN_TL)
{
    return SettlementReport::write(formBCMR07(), LAN_TL, [](const SettlementReport::Source &source) {
        return planTaxUsd(source.main, ThanhLyE_BC_MR::currentFooter());
    });
}

SettlementReport::Outcome writeRelatedExports(Tax tax, qint32 LAN_TL)
{
    return SettlementReport::write(
        formRelatedExports(tax), LAN_TL, [](const SettlementReport::Source &source) {
            // A batch's exports come from a few offices: each name asked once.
            QHash<QString, QString> names;
            const auto office = [&names](const QString &code) {
                auto it = names.find(code);
                if (it == names.end()) {
                    it = names.insert(code, GetTenCCHQ(code));
                }
                return *it;
            };
            return planRelatedExports(source.main, Global::state().Key_TenDNCurr, office,
                                      ThanhLyE_BC_MR::currentFooter());
        });
}

} // namespace

} // namespace ExtendedUsd

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR7()
{
    return ExtendedUsd::writeTaxUsd(Key_LAN_TL);
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR08()
{
    m_sql = ExtendedUsd::relatedExportsSql(ExtendedUsd::Tax::Refunded);
    return ExtendedUsd::writeRelatedExports(ExtendedUsd::Tax::Refunded, Key_LAN_TL);
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBCMR09()
{
    m_sql = ExtendedUsd::relatedExportsSql(ExtendedUsd::Tax::NotCollected);
    return ExtendedUsd::writeRelatedExports(ExtendedUsd::Tax::NotCollected, Key_LAN_TL);
}
