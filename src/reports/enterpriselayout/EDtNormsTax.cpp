#include "EDtNormsTax.h"

#include "EDtCells.h"
#include "reports/frame/AllocationRows.h"
#include "reports/frame/ReportRows.h"

#include "common/NameLookups.h"
#include "common/core/ProgramConnections.h"
#include "platform/core/Rounding.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"

#include <QSet>

#include <algorithm>
#include <memory>

namespace ThanhLyE_BC_DT {

using namespace ReportSheet;
using ReportRows::rowsOf;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kNormFirstRow = 2;
constexpr int kBlockWidth = 4;
constexpr int kBlocksPerBand = 3;

constexpr int kRefundFirstRow = 8;
constexpr int kRefundLeastTotalRow = 47;
constexpr int kLedgerFirstRow = 6;
constexpr int kLedgerLeastTotalRow = 30;

// Colour indexes of the product's header cells.
constexpr int kBlack = 1;
constexpr int kWhite = 2;
constexpr int kGrey = 15;

QString text(const SourceRow &row, const char *field)
{
    return row.value(QLatin1String(field)).toString();
}

// The products of the batch's export declarations, grouped once rather than per declaration.
const QString kBatchProducts = QStringLiteral(
    "SELECT H.MA_NPL_SP AS MA_SP FROM DHANGMDTH H INNER JOIN (SELECT _DToKhaiMDID FROM DDSTKXFIFO "
    "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? GROUP BY _DToKhaiMDID) B "
    "ON B._DToKhaiMDID = H._DToKhaiMDID WHERE H.MA_NPL_SP IS NOT NULL GROUP BY H.MA_NPL_SP");

std::function<QString(const QString &)> typeNames(const DossierKey &dossier)
{
    const auto names = std::make_shared<AllocationRows::Names>(dossier);
    return [names](const QString &code) { return names->type(code); };
}

// The signature lines under a tax summary: the dotted place and the date of today over `left`
// and `right`, rows r + 2 and r + 3 fitted.
void taxFooter(WorkbookSheet &sheet, int total, const QString &left, const QString &right)
{
    SignatureLines lines;
    lines.place = QStringLiteral("..........");
    lines.keepTemplateFonts = true;
    writeSignatureLines(sheet, total + 2, left, right, lines);
}

} // namespace

// ---- the norm summary ----

QVariant normWithLoss(const QVariant &DM_SD, const QVariant &TL_HH)
{
    const QVariant norm = Cells::number(DM_SD);
    if (norm.isNull()) {
        return {};
    }
    const QVariant loss = Cells::number(TL_HH);
    return norm.toDouble() * (1 + (loss.isNull() ? 0.0 : loss.toDouble()) / 100);
}

NormSheet planNorms(const QList<NormProduct> &products)
{
    NormSheet out;
    Plan &plan = out.plan;
    plan = Plan(kNormFirstRow);
    int header = kNormFirstRow;
    int position = 1;
    int ordinal = 1;
    int &deepest = out.deepest;
    deepest = kNormFirstRow;
    for (const NormProduct &p : products) {
        const int first = (position - 1) * kBlockWidth + 1;
        plan.put(header, first, ordinal);
        out.shades.append({.row = header,
                           .firstColumn = first,
                           .lastColumn = first,
                           .fontSize = 8,
                           .fontColour = kWhite,
                           .interior = kBlack,
                           .bold = true});
        Cell &name
            = plan.put(header, first + 1,
                       QString(Tcvn3::toUnicode(p.code) + QStringLiteral(" (") + p.name + QLatin1Char(')')));
        name.unicode = true;
        name.bold = true;
        out.shades.append(
            {.row = header, .firstColumn = first + 1, .lastColumn = first + 3, .interior = kGrey});
        int row = header;
        for (const NormLine &line : p.lines) {
            ++row;
            plan.put(row, first, line.material);
            plan.put(row, first + 1, line.materialName).unicode = true;
            plan.put(row, first + 2, normWithLoss(line.norm, line.loss));
            plan.put(row, first + 3, 0.0);
        }
        deepest = std::max(deepest, row);
        ++ordinal;
        if (++position > kBlocksPerBand) {
            position = 1;
            header = deepest + 1;
        }
    }
    plan.setRow(deepest);
    plan.end();
    return out;
}

SourceRows exportedProducts(const DossierKey &dossier)
{
    return rowsOf(kBatchProducts + QStringLiteral(" ORDER BY H.MA_NPL_SP"),
                  {dossier.enterprise, dossier.office, dossier.number}, QStringLiteral("DDSTKXFIFO"));
}

QList<NormProduct> normProducts(const SourceRows &products, const DossierKey &dossier)
{
    const QString dv = dossier.enterprise;
    const QString hq = dossier.office;
    // Names of the whole catalogue, norms of the batch's products: three statements in all.
    QHash<QString, QString> productNames;
    for (const SourceRow &r : rowsOf(QStringLiteral("SELECT MA_SP, TEN_SP1, Ten_SP FROM SSP WHERE MA_DV = ? "
                                                    "AND MA_HQ = ? ORDER BY SPID"),
                                     {dv, hq}, QStringLiteral("SSP"))) {
        const QString code = text(r, "MA_SP");
        if (!productNames.contains(code)) {
            // A product whose Unicode name is not filled yet is called by its stored one.
            productNames.insert(code, ReportRows::shownName(r.value(QStringLiteral("TEN_SP1")),
                                                            r.value(QStringLiteral("Ten_SP")))
                                          .toString()
                                          .trimmed());
        }
    }
    QHash<QString, QString> materialNames;
    for (const SourceRow &r :
         rowsOf(QStringLiteral("SELECT MA_NPL, TEN_NPL1, Ten_NPL FROM SNPL WHERE MA_DV = ? "
                               "AND MA_HQ = ? ORDER BY NPLID"),
                {dv, hq}, QStringLiteral("SNPL"))) {
        const QString code = text(r, "MA_NPL");
        if (!materialNames.contains(code)) {
            materialNames.insert(code, ReportRows::shownName(r.value(QStringLiteral("TEN_NPL1")),
                                                             r.value(QStringLiteral("Ten_NPL")))
                                           .toString()
                                           .trimmed());
        }
    }
    QHash<QString, QList<NormLine>> lines;
    for (const SourceRow &r :
         rowsOf(QStringLiteral("SELECT N.MA_SP, N.MA_NPL, N.DM_SD, N.TL_HH FROM DDINHMUC N "
                               "INNER JOIN (")
                    + kBatchProducts
                    + QStringLiteral(") P ON P.MA_SP = N.MA_SP WHERE N.MA_DV = ? "
                                     "AND N.MA_HQ = ? ORDER BY N.MA_SP, N.DinhMucID"),
                {dv, hq, dossier.number, dv, hq}, QStringLiteral("DDINHMUC"))) {
        const QString material = text(r, "MA_NPL");
        lines[text(r, "MA_SP")].append({material, materialNames.value(material),
                                        r.value(QStringLiteral("DM_SD")), r.value(QStringLiteral("TL_HH"))});
    }
    QList<NormProduct> out;
    for (const SourceRow &r : products) {
        const QString code = text(r, "MA_SP");
        out.append({code, productNames.value(code), lines.value(code)});
    }
    return out;
}

namespace {

Form normForm()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QStringLiteral("InBCTHDINHMUC_SP_E_DT");
    form.mainRows = [](const DossierKey &dossier) { return exportedProducts(dossier); };
    form.templateName = QStringLiteral("BTHDINHMUC_SP.xls");
    form.header = {{QStringLiteral("A1"), {}, HeaderValue::EnterpriseName}};
    form.firstRow = kNormFirstRow;
    form.lastColumn = QStringLiteral("L");
    form.leastLastRow = 0;
    form.rightFooter.clear();
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 TK n\u00b5o");
    return form;
}

} // namespace

Outcome InBCTHDINHMUC_SP_E_DT(const DossierKey &dossier)
{
    const auto planned = std::make_shared<NormSheet>();
    return SettlementReport::write(
        normForm(), dossier,
        [planned](const SettlementReport::Source &source) {
            *planned = planNorms(normProducts(source.main, source.dossier));
            // Handed over, not shared: the frame lets its cells go as it writes them.
            return std::move(planned->plan);
        },
        [planned](WorkbookSheet &sheet, const Plan &) { Cells::applyShades(sheet, planned->shades); });
}

// ---- tax refunded or not collected ----

SourceRows refundRows(const DossierKey &dossier, bool ledger)
{
    const QString groups = ledger ? QStringLiteral("SOTKN, MA_LHN, NGAY_DKN, MA_HQ, MA_DV, NAMDKN")
                                  : QStringLiteral("SOTKN, MA_LHN, NGAY_DKN");
    // A missing tax of one kind (no excise on the declaration) counts 0 rather than emptying the
    // declaration's whole sum.
    return rowsOf(
        QStringLiteral("SELECT ") + groups
            + QStringLiteral(", COALESCE(SUM(THUE_XNK), 0) + COALESCE(SUM(THUE_TTDB), 0) "
                             "+ COALESCE(SUM(THUE_VAT), 0) + COALESCE(SUM(THUE_CLGIA), 0) AS TONGTHUEHOAN "
                             "FROM ETLNPLSD_TH WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? "
                             "AND LUONG_SD > 0 GROUP BY ")
            + groups
            // Undated declarations first on either database; the rest of the key only makes ties
            // come out alike.
            + QStringLiteral(
                " ORDER BY CASE WHEN NGAY_DKN IS NULL THEN 0 ELSE 1 END, NGAY_DKN, SOTKN, MA_LHN")
            + (ledger ? QStringLiteral(", NAMDKN, MA_HQ") : QString()),
        {dossier.enterprise, dossier.number, dossier.office}, QStringLiteral("ETLNPLSD_TH"));
}

QString declarationLabel(const SourceRow &row, const std::function<QString(const QString &)> &typeName)
{
    return Cells::plain(row.value(QStringLiteral("SOTKN"))) + QLatin1Char('/')
           + typeName(text(row, "MA_LHN"));
}

Plan planRefund(const SourceRows &rows, const std::function<QString(const QString &)> &typeName)
{
    Plan plan(kRefundFirstRow);
    double total = 0;
    int n = 0;
    for (const SourceRow &r : rows) {
        const int row = kRefundFirstRow + n;
        plan.put(row, "A", ++n);
        plan.put(row, "B", declarationLabel(r, typeName));
        plan.put(row, "C", dateValue(r.value(QStringLiteral("NGAY_DKN"))));
        const QVariant tax = Cells::number(r.value(QStringLiteral("TONGTHUEHOAN")));
        plan.put(row, "D", tax);
        total += tax.toDouble();
    }
    const int r = std::max(kRefundFirstRow + n, kRefundLeastTotalRow);
    plan.merge(r, 1, r, 3);
    plan.put(r, "A", QStringLiteral("T\u00e6ng thu\u00d5 \u00ae\u00ad\u00eec ho\u00b5n/ kh\u00abng thu")).bold
        = true;
    plan.put(r, "D", Rounding::round(total, 0, Rounding::Mode::HalfToEven)).bold = true;
    plan.setRow(r);
    plan.end();
    return plan;
}

QString LedgerLookups::key(const QVariant &SOTK, const QVariant &MA_LH, const QVariant &NAMDK,
                           const QVariant &MA_HQ)
{
    return QString::number(SOTK.toLongLong()) + QChar(0x1f) + MA_LH.toString().trimmed() + QChar(0x1f)
           + QString::number(NAMDK.toInt()) + QChar(0x1f) + MA_HQ.toString().trimmed();
}

void LedgerLookups::set(qint32 SOTK, const QString &MA_LH, qint32 NAMDK, const QString &MA_HQ,
                        const LedgerValues &values)
{
    m_values.insert(key(SOTK, MA_LH, NAMDK, MA_HQ), values);
}

LedgerValues LedgerLookups::of(const SourceRow &row) const
{
    return m_values.value(key(row.value(QStringLiteral("SOTKN")), row.value(QStringLiteral("MA_LHN")),
                              row.value(QStringLiteral("NAMDKN")), row.value(QStringLiteral("MA_HQ"))));
}

LedgerLookups LedgerLookups::read(const DossierKey &dossier)
{
    const QString dv = dossier.enterprise;
    const auto keyOf = [](const SourceRow &r) {
        return key(r.value(QStringLiteral("SOTK")), r.value(QStringLiteral("MA_LH")),
                   r.value(QStringLiteral("NAMDK")), r.value(QStringLiteral("MA_HQ")));
    };
    LedgerLookups out;
    // The expressions of the look-ups one by one, each grouped by declaration for the batch.
    for (const SourceRow &r :
         rowsOf(QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ, "
                               "SUM(LUONG*DGIA_TT*COALESCE(TS_XNK,0)/100) "
                               "+ SUM(LUONG*DGIA_TT*(100+COALESCE(TS_XNK,0))*COALESCE(TS_TTDB,0)/10000) "
                               "+ "
                               "SUM(LUONG*DGIA_TT*(10000+100*COALESCE(TS_XNK,0)+(100+COALESCE(TS_XNK,0))*"
                               "COALESCE(TS_TTDB,0))"
                               "*COALESCE(TS_VAT,0)/1000000) "
                               "+ SUM(LUONG*DGIA_TT*COALESCE(TYLE_THUKHAC,0)/100) AS THUE_BD, "
                               "SUM(LUONG*DGIA_TT/NULLIF(TYGIA_VND,0)) AS TG_USD, SUM(TON_DAU*DGIA_TT) AS TG "
                               "FROM ENPLNHAP_TL WHERE MA_DV = ? AND LAN_TL = ? GROUP BY MA_DV, LAN_TL, "
                               "SOTK, MA_LH, MA_HQ, NAMDK"),
                {dv, dossier.number}, QStringLiteral("ENPLNHAP_TL"))) {
        LedgerValues &v = out.at(keyOf(r));
        v.initialTax = Cells::number(r.value(QStringLiteral("THUE_BD")));
        v.valueUsd = Cells::number(r.value(QStringLiteral("TG_USD")));
        v.stockValue = Cells::number(r.value(QStringLiteral("TG")));
    }
    QSet<QString> taxed;
    for (const SourceRow &r :
         rowsOf(QStringLiteral(
                    "SELECT SOTK, MA_LH, NAMDK, MA_HQ, THUE_TONG_TON_DAU, THUE_TONG_TON FROM ETHUE_TL "
                    "WHERE MA_DV = ? AND LAN_TL = ? ORDER BY ETHUE_TLID"),
                {dv, dossier.number}, QStringLiteral("ETHUE_TL"))) {
        const QString k = keyOf(r);
        if (taxed.contains(k)) {
            continue;
        }
        taxed.insert(k);
        LedgerValues &v = out.at(k);
        v.taxAtStart = Cells::number(r.value(QStringLiteral("THUE_TONG_TON_DAU")));
        v.taxLeft = Cells::number(r.value(QStringLiteral("THUE_TONG_TON")));
    }
    // The contract of each declaration the summary lists, whatever the batch it came in.
    QSet<QString> contracted;
    for (const SourceRow &r :
         rowsOf(QStringLiteral(
                    "SELECT D.SOTK, D.MA_LH, D.NAMDK, D.MA_HQ, D.SO_HD FROM DTOKHAIMD D INNER JOIN "
                    "(SELECT SOTKN, MA_LHN, NAMDKN, MA_HQ FROM ETLNPLSD_TH WHERE MA_DV = ? AND LAN_TL = ? "
                    "AND MA_HQ = ? AND LUONG_SD > 0 GROUP BY SOTKN, MA_LHN, NAMDKN, MA_HQ) K "
                    "ON K.SOTKN = D.SOTK AND K.MA_LHN = D.MA_LH AND K.NAMDKN = D.NAMDK AND K.MA_HQ = D.MA_HQ "
                    "WHERE D.MA_DV = ? ORDER BY D._DToKhaiMDID"),
                {dv, dossier.number, dossier.office, dv}, QStringLiteral("DTOKHAIMD"))) {
        const QString k = keyOf(r);
        if (contracted.contains(k)) {
            continue;
        }
        contracted.insert(k);
        const QVariant contract = r.value(QStringLiteral("SO_HD"));
        out.at(k).contract = contract.isNull() ? QVariant() : QVariant(contract.toString());
    }
    return out;
}

Plan planLedger(const SourceRows &rows, const std::function<QString(const QString &)> &typeName,
                const LedgerLookups &values)
{
    Plan plan(kLedgerFirstRow);
    int n = 0;
    for (const SourceRow &r : rows) {
        const int row = kLedgerFirstRow + n;
        const LedgerValues v = values.of(r);
        plan.put(row, "A", ++n);
        plan.put(row, "B",
                 QString(declarationLabel(r, typeName) + QLatin1Char('(')
                         + Cells::dateText(r.value(QStringLiteral("NGAY_DKN"))) + QLatin1Char(')')));
        plan.put(row, "C", v.contract.isNull() ? QVariant() : QVariant(v.contract.toString().trimmed()));
        plan.put(row, "D", v.valueUsd);
        plan.put(row, "E", v.initialTax);
        if (!v.initialTax.isNull() && !v.taxAtStart.isNull()) {
            plan.put(row, "G", v.initialTax.toDouble() - v.taxAtStart.toDouble());
        }
        // Nothing settled before this batch: the tax at the start is the initial tax, shown as 0.
        const bool untouched = !v.taxAtStart.isNull() && v.taxAtStart == v.initialTax;
        plan.put(row, "I", untouched ? QVariant(0.0) : v.taxAtStart);
        plan.put(row, "L", v.stockValue);
        plan.put(row, "M", Cells::number(r.value(QStringLiteral("TONGTHUEHOAN"))));
        plan.put(row, "P", v.taxLeft);
    }
    const int r = std::max(kLedgerFirstRow + n, kLedgerLeastTotalRow);
    plan.merge(r, 1, r, 3);
    plan.put(r, "A", QStringLiteral("T\u00e6ng")).bold = true;
    for (const char *column : {"D", "E", "G", "I", "L", "M", "P"}) {
        const QString c = QLatin1String(column);
        plan.formula(r, column, QStringLiteral("=SUM(%1%2:%1%3)").arg(c).arg(kLedgerFirstRow).arg(r - 1)).bold
            = true;
    }
    plan.setRow(r);
    plan.end();
    return plan;
}

namespace {

Form refundForm()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QStringLiteral("InBC_THU_HKT");
    form.mainRows = [](const DossierKey &dossier) { return refundRows(dossier, false); };
    form.templateName = QStringLiteral("BCTT79_19_DT_THUE_HKT.xls");
    form.header = {{QStringLiteral("C3"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("C4"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("C5"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kRefundFirstRow;
    form.lastColumn = QStringLiteral("D");
    form.leastLastRow = kRefundLeastTotalRow;
    // The footer has its own dotted place, written below.
    form.rightFooter.clear();
    form.preview = true;
    form.whenEmpty = WhenEmpty::Silent;
    form.finalCell = QStringLiteral("A1");
    return form;
}

Form ledgerForm()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QStringLiteral("InBC_THU_HKT3");
    form.mainRows = [](const DossierKey &dossier) { return refundRows(dossier, true); };
    form.templateName = QStringLiteral("BangLKCTTKXN.xls");
    form.firstRow = kLedgerFirstRow;
    form.lastColumn = QStringLiteral("P");
    form.leastLastRow = kLedgerLeastTotalRow;
    form.rightFooter.clear();
    form.preview = false;
    form.whenEmpty = WhenEmpty::Silent;
    form.finalCell = QStringLiteral("A2");
    return form;
}

} // namespace

Outcome InBC_THU_HKT(const DossierKey &dossier)
{
    return SettlementReport::write(
        refundForm(), dossier,
        [](const SettlementReport::Source &source) {
            return planRefund(source.main, typeNames(source.dossier));
        },
        [](WorkbookSheet &sheet, const Plan &plan) {
            taxFooter(sheet, plan.ends().constLast().end, QStringLiteral("A%1:C%1"), QStringLiteral("D%1"));
        });
}

Outcome InBC_THU_HKT3(const DossierKey &dossier)
{
    return SettlementReport::write(
        ledgerForm(), dossier,
        [](const SettlementReport::Source &source) {
            return planLedger(source.main, typeNames(source.dossier), LedgerLookups::read(source.dossier));
        },
        [](WorkbookSheet &sheet, const Plan &plan) {
            const int total = plan.ends().constLast().end;
            taxFooter(sheet, total, QStringLiteral("B%1:D%1"), QStringLiteral("L%1"));
            // This form's seal hints stand without the leading blanks of the other footers.
            sheet.Range(QStringLiteral("B%1").arg(total + 4))
                .setValue(Tcvn3::toUnicode(
                    QStringLiteral("(K\u00fd t\u00aan, \u00ae\u00e3ng d\u00cau c\u00abng ch\u00f8c)")));
            sheet.Range(QStringLiteral("L%1").arg(total + 4))
                .setValue(Tcvn3::toUnicode(
                    QStringLiteral("(K\u00fd, \u00ae\u00e3ng d\u00cau, ghi r\u00e2 h\u00e4, t\u00aan)")));
        });
}

} // namespace ThanhLyE_BC_DT
