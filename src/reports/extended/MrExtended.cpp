#include "MrExtended.h"

#include "reports/frame/AllocationRows.h"
#include "reports/frame/ReportRows.h"

#include "common/GetDetailByKeyPro.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "reports/frame/SignatureFooter.h"
#include "settlement/dossier/DossierCommands.h"

#include <memory>

namespace ThanhLyE_BC_MR {

using namespace ReportSheet;
using ReportRows::number;
using ReportRows::rowsOf;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kFirstRow = 9;

QVariant day(const SourceRow &row, const char *field)
{
    return dateValue(row.value(QLatin1String(field)));
}

// A difference the program computes, as its fifteen-digit text gives it (no 0.19999999999999998
// from 0.3 - 0.1).
double shown(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

// "SOTK/short type name" (TCVN3).
QString declaration(const SourceRow &row, const Names &names)
{
    return trimmed(row.value(QStringLiteral("SOTK"))).toString() + QLatin1Char('/')
           + names.type(row.value(QStringLiteral("MA_LH")));
}

const QString kPreparedBy = QStringLiteral("Ng\u00ad\u00eai l\u00cbp bi\u00d3u");
const QString kDirector = QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p");
const QString kSignHint = QStringLiteral("   (K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan)");

// A date line or signature hint, its leading blanks kept when the footer keeps them.
Cell &footerLine(Cell &cell, FooterBlanks blanks)
{
    cell.untrimmed = blanks == FooterBlanks::Kept;
    return cell;
}

// The sums of the batch's rows of one schedule per import declaration and raw material.
QString scheduleSum(const QString &table, const QString &quantity, const QString &alias)
{
    return QStringLiteral("LEFT JOIN (SELECT LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL, SUM(%2) AS %2 "
                          "FROM %1 WHERE LAN_TL = ? AND MA_DV = ? "
                          "GROUP BY LAN_TL, MA_DV, SOTK, MA_LH, NAMDK, MA_HQ, MA_NPL) %3 "
                          "ON %3.LAN_TL = A.LAN_TL AND %3.MA_DV = A.MA_DV AND %3.SOTK = A.SOTK "
                          "AND %3.MA_LH = A.MA_LH AND %3.NAMDK = A.NAMDK AND %3.MA_HQ = A.MA_HQ "
                          "AND %3.MA_NPL = A.MA_NPL ")
        .arg(table, quantity, alias);
}

const QString kStockKey
    = QStringLiteral("MA_DV, LAN_TL, MA_NPL, SOTK, MA_LH, MA_HQ, NAMDK, NGAY_DK, NGAY_THN_THX");

QString keyOfA()
{
    return QStringLiteral("A.MA_DV, A.LAN_TL, A.MA_NPL, A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, A.NGAY_DK, "
                          "A.NGAY_THN_THX");
}

QVariantList stockKey(const DossierKey &dossier)
{
    return {dossier.enterprise, dossier.number, dossier.office};
}

QVariantList scheduleKey(const DossierKey &dossier)
{
    return {dossier.number, dossier.enterprise};
}

} // namespace

Names namesOf(const DossierKey &dossier)
{
    const auto names = std::make_shared<AllocationRows::Names>(dossier);
    return {[names](const QVariant &code) { return names->material(code); },
            [names](const QVariant &code) { return names->materialUnit(code); },
            [names](const QVariant &code) { return names->type(code); }};
}

Footer footerOf(const DossierKey &dossier)
{
    return {GetTenTinhHQ(dossier.office).remove(QStringLiteral("T\u00d8nh")), signatureDay()};
}

QString dateLine(const Footer &footer)
{
    return footer.place + QStringLiteral(", ng\u00b5y ") + QString::number(footer.day.day())
           + QStringLiteral(" th\u00b8ng ") + QString::number(footer.day.month())
           + QStringLiteral(" n\u00a8m ") + QString::number(footer.day.year());
}

void refundFooter(Plan &plan, int t, const Footer &footer, FooterBlanks blanks)
{
    plan.put(
        t + 1, "B",
        QStringLiteral("Ghi ch\u00f3:Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p ch\u00deu tr\u00b8ch "
                       "nhi\u00d6m v\u00d2 c\u00ac s\u00eb ph\u00b8p l\u00fd, t\u00ddnh ch\u00ddnh "
                       "x\u00b8c,\u00ae\u00f3ng \u00ae\u00ben c\u00f1a h\u00e5 s\u00ac thanh kho\u00b6n"));
    footerLine(plan.put(t + 2, "K", dateLine(footer)), blanks).italic = true;
    plan.put(t + 3, "C", kPreparedBy).bold = true;
    plan.put(t + 3, "L", kDirector).bold = true;
    plan.setRow(t);
    plan.end();
}

void useFooter(Plan &plan, int t, const Footer &footer, FooterBlanks blanks)
{
    plan.put(
            t + 1, "B",
            QStringLiteral("Ghi ch\u00f3:Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p ch\u00deu tr\u00b8ch "
                           "nhi\u00d6m v\u00d2 c\u00ac s\u00eb ph\u00b8p l\u00fd,t\u00ddnh ch\u00ddnh "
                           "x\u00b8c,\u00ae\u00f3ng \u00ae\u00ben c\u00f1a h\u00e5 s\u00ac thanh kho\u00b6n"))
        .italic
        = true;
    footerLine(ReportRows::centred(plan, t + 2, "K", "O", dateLine(footer)), blanks).italic = true;
    plan.put(t + 3, "C", kPreparedBy).bold = true;
    ReportRows::centred(plan, t + 3, "K", "O", kDirector).bold = true;
    footerLine(ReportRows::centred(plan, t + 4, "K", "O", kSignHint), blanks).italic = true;
    plan.setRow(t);
    plan.end();
}

void listFooter(Plan &plan, int g, const Footer &footer)
{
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
    footerLine(ReportRows::centred(plan, g + 3, "D", "E", dateLine(footer)), FooterBlanks::Kept).italic
        = true;
    plan.put(g + 4, "B", kPreparedBy).bold = true;
    ReportRows::centred(plan, g + 4, "D", "E", kDirector).bold = true;
    footerLine(ReportRows::centred(plan, g + 5, "D", "E", kSignHint), FooterBlanks::Kept).italic = true;
}

// Machine report 05

QString machine05Sql()
{
    return QStringLiteral("SELECT ") + keyOfA()
           + QStringLiteral(
                 ", A.TON_DAU, COALESCE(C.LUONG_TX, 0) AS LUONG_TX, "
                 "COALESCE(D.LUONG_HUY, 0) AS LUONG_HUY, COALESCE(E.LUONG_NT, 0) AS LUONG_NT, A.TON "
                 "FROM (SELECT %1, SUM(TON_DAU) AS TON_DAU, SUM(TON) AS TON FROM ENPLNHAP_TL "
                 "WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? GROUP BY %1) A ")
                 .arg(kStockKey)
           + scheduleSum(QStringLiteral("DNPLTXMAN"), QStringLiteral("LUONG_TX"), QStringLiteral("C"))
           + scheduleSum(QStringLiteral("DNPLXHMAN"), QStringLiteral("LUONG_HUY"), QStringLiteral("D"))
           + scheduleSum(QStringLiteral("DNPLNTMAN"), QStringLiteral("LUONG_NT"), QStringLiteral("E"))
           + QStringLiteral(
               "ORDER BY A.MA_NPL, A.NGAY_DK, A.SOTK, A.NAMDK, A.MA_LH, A.MA_HQ, A.NGAY_THN_THX");
}

SourceRows machine05Rows(const DossierKey &dossier)
{
    return rowsOf(machine05Sql(),
                  stockKey(dossier) + scheduleKey(dossier) + scheduleKey(dossier) + scheduleKey(dossier),
                  QStringLiteral("ENPLNHAP_TL"));
}

Plan planMachine05(const SourceRows &rows, qint32 LAN_TL, const QString &enterprise, const QString &code,
                   const Names &names)
{
    Plan plan(kFirstRow);
    plan.put(3, "B", QString(enterprise.trimmed() + QStringLiteral("  M\u00b7 XNK:") + code));
    plan.put(4, "B",
             QString(QStringLiteral("H\u00e5 s\u00ac thanh l\u00fd s\u00e8:") + QString::number(LAN_TL)));
    int sequence = 1;
    qsizetype i = 0;
    while (i < rows.size()) {
        // A material's rows are the adjacent ones of exactly its code.
        const QString material = rows.at(i).value(QStringLiteral("MA_NPL")).toString();
        const int first = plan.row();
        int r = first;
        for (; i < rows.size() && rows.at(i).value(QStringLiteral("MA_NPL")).toString() == material;
             ++i, ++r) {
            const SourceRow &row = rows.at(i);
            plan.put(r, "C", number(row, "SOTK"));
            plan.put(r, "D", day(row, "NGAY_DK"));
            plan.put(r, "E", day(row, "NGAY_THN_THX"));
            plan.put(r, "F", number(row, "TON_DAU"));
            plan.put(r, "G", names.unit(material));
            plan.put(r, "H",
                     shown(row.number(QStringLiteral("TON_DAU")) - row.number(QStringLiteral("LUONG_TX"))
                           - row.number(QStringLiteral("LUONG_HUY")) - row.number(QStringLiteral("LUONG_NT"))
                           - row.number(QStringLiteral("TON"))));
            plan.put(r, "I", number(row, "LUONG_TX"));
            plan.put(r, "J", number(row, "LUONG_HUY"));
            plan.put(r, "K", number(row, "LUONG_NT"));
            plan.put(r, "L", number(row, "TON"));
        }
        const int total = r;
        const QString named
            = QString(names.material(material) + QLatin1Char('/') + Tcvn3::toUnicode(material));
        plan.put(first, "A", sequence++);
        plan.put(first, "B", named.trimmed()).unicode = true;
        plan.merge(total, columnNumber(QStringLiteral("B")), total, columnNumber(QStringLiteral("E")));
        Cell &label = plan.put(total, "B", QString(Tcvn3::toUnicode(QStringLiteral("C\u00e9ng:")) + named));
        label.unicode = true;
        label.bold = true;
        label.horizontal = Align::Right;
        for (const char *column : {"F", "H", "I", "J", "K", "L"}) {
            plan.formula(
                    total, column,
                    QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(first).arg(total - 1))
                .bold
                = true;
        }
        plan.setRow(total + 1);
        // The next material, or only the frame and the footer after the last, on the next sheet.
        if (plan.row() > rowLimit()) {
            plan.newSheet();
            sequence = 1;
        }
    }
    plan.end();
    return plan;
}

Form formBCMAY_05()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_MR");
    form.operation = QStringLiteral("BCMAY_05");
    form.mainRows = [](const DossierKey &dossier) { return machine05Rows(dossier); };
    form.templateName = QStringLiteral("BCMAY05.xls");
    // B3 and B4 come with the rows: a continuation sheet is the template's, without them.
    form.header.clear();
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("L");
    form.leastLastRow = 37;
    form.leftFooter = QStringLiteral("B%1:D%1");
    form.rightFooter = QStringLiteral("H%1:L%1");
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    return form;
}

Outcome BCMAY_05(const DossierKey &dossier)
{
    return SettlementReport::write(formBCMAY_05(), dossier, [](const SettlementReport::Source &source) {
        return planMachine05(source.main, source.dossier.number, source.dossier.enterpriseName,
                             source.dossier.enterprise, namesOf(source.dossier));
    });
}

// BCMR11

// What the run took off the batch's stock lines other than for production, per raw material,
// import declaration and dates of the lines: the detail rows copy the line's key and dates.
QString deductedSum(const UsedTables &tables)
{
    QStringList parts;
    for (const QString &table : {tables.reExported, tables.destroyed, tables.taxPaid}) {
        parts << QStringLiteral("SELECT MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
                                "NGAY_THN, LUONG_SD FROM %1 WHERE LAN_TL = ? AND MA_DV = ?")
                     .arg(table);
    }
    return QStringLiteral("LEFT JOIN (SELECT MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, "
                          "NGAY_THN, SUM(LUONG_SD) AS LUONG_SD FROM (")
           + parts.join(QStringLiteral(" UNION ALL "))
           + QStringLiteral(
               ") D GROUP BY MA_DV, LAN_TL, MA_HQ, MA_NPL, SOTKN, MA_LHN, NAMDKN, NGAY_DKN, NGAY_THN) X "
               "ON X.MA_DV = A.MA_DV AND X.LAN_TL = A.LAN_TL AND X.MA_HQ = A.MA_HQ AND X.MA_NPL = A.MA_NPL "
               "AND X.SOTKN = A.SOTK AND X.MA_LHN = A.MA_LH AND X.NAMDKN = A.NAMDK "
               // Lines without a date are grouped together above: their deductions count too.
               "AND (X.NGAY_DKN = A.NGAY_DK OR (X.NGAY_DKN IS NULL AND A.NGAY_DK IS NULL)) "
               "AND (X.NGAY_THN = A.NGAY_THN_THX OR (X.NGAY_THN IS NULL AND A.NGAY_THN_THX IS NULL)) ");
}

QString usedByDeclarationSql(const UsedTables &tables)
{
    return QStringLiteral("SELECT ") + keyOfA()
           + QStringLiteral(", A.TON_DAU, A.DGIA_TT, A.TS_XNK, A.TYGIA_VND, A.TON, "
                            "COALESCE(B.LUONG, 0) AS LUONG_CTL, COALESCE(X.LUONG_SD, 0) AS LUONG_TRU "
                            "FROM (SELECT %1, SUM(TON_DAU) AS TON_DAU, SUM(TON) AS TON, "
                            "MAX(DGIA_TT) AS DGIA_TT, MAX(TS_XNK) AS TS_XNK, MAX(TYGIA_VND) AS TYGIA_VND "
                            "FROM %2 WHERE MA_DV = ? AND LAN_TL = ? AND MA_HQ = ? GROUP BY %1) A ")
                 .arg(kStockKey, tables.stock)
           + scheduleSum(tables.pending, QStringLiteral("LUONG"), QStringLiteral("B"))
           + deductedSum(tables)
           // The declaration's number orders; the rest only keeps a number's rows in one order.
           + QStringLiteral(
               "ORDER BY A.SOTK, A.NAMDK, A.MA_LH, A.MA_HQ, A.MA_NPL, A.NGAY_DK, A.NGAY_THN_THX");
}

SourceRows usedByDeclarationRows(const DossierKey &dossier, const UsedTables &tables)
{
    return rowsOf(usedByDeclarationSql(tables),
                  stockKey(dossier) + scheduleKey(dossier) + scheduleKey(dossier) + scheduleKey(dossier)
                      + scheduleKey(dossier),
                  tables.stock);
}

Plan planUsedByDeclaration(const SourceRows &rows, const Names &names, const Footer &footer)
{
    Plan plan(kFirstRow);
    int sequence = 1;
    for (const SourceRow &row : rows) {
        const int r = plan.row();
        const QVariant material = row.value(QStringLiteral("MA_NPL"));
        plan.put(r, "A", sequence++);
        plan.put(r, "B", declaration(row, names));
        plan.put(r, "C", day(row, "NGAY_DK"));
        plan.put(r, "D", day(row, "NGAY_THN_THX"));
        plan.put(r, "E", trimmed(material));
        plan.put(r, "F", names.material(material)).unicode = true;
        plan.put(r, "G", names.unit(material));
        plan.put(r, "H", number(row, "TON_DAU"));
        plan.put(r, "I", number(row, "LUONG_CTL"));
        // Used in production: what the lines gave less what they were re-exported, destroyed and
        // paid tax on, which no export used.
        plan.put(r, "J",
                 shown(row.number(QStringLiteral("TON_DAU")) - row.number(QStringLiteral("TON"))
                       - row.number(QStringLiteral("LUONG_TRU"))));
        plan.put(r, "K", number(row, "TON"));
        plan.put(r, "L", number(row, "DGIA_TT"));
        plan.put(r, "M", number(row, "TS_XNK"));
        plan.put(r, "N", number(row, "TYGIA_VND"));
        plan.formula(r, "O", QStringLiteral("=J%1*L%1*M%1/100").arg(r));
        plan.formula(r, "P", QStringLiteral("=K%1*L%1*M%1/100").arg(r));
        plan.nextRow();
    }
    const int t = std::max(plan.row(), 36);
    ReportRows::sums(plan, t, kFirstRow, {"O", "P"});
    useFooter(plan, t, footer, FooterBlanks::Trimmed);
    return plan;
}

Form formBCMR10()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_MR");
    form.operation = QStringLiteral("InBCMR10_V2");
    form.mainRows = [](const DossierKey &dossier) { return usedByDeclarationRows(dossier); };
    form.templateName = QStringLiteral("BCMR10.xls");
    // Report 11 of the template of report 10.
    form.bookName = QStringLiteral("BCMR11");
    form.header = {{QStringLiteral("C3"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("C4"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("P");
    form.leastLastRow = 36;
    form.rightFooter.clear();
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai n\u00b5o");
    return form;
}

Outcome InBCMR10_V2(const DossierKey &dossier)
{
    return SettlementReport::write(formBCMR10(), dossier, [](const SettlementReport::Source &source) {
        return planUsedByDeclaration(source.main, namesOf(source.dossier), footerOf(source.dossier));
    });
}

// BCMR07

TaxSplit splitTax(double T, std::optional<double> paid)
{
    if (!paid) {
        return {std::nullopt, T};
    }
    if (*paid < T) {
        return {*paid, shown(T - *paid)};
    }
    return {T, 0};
}

QString refundSql()
{
    return QStringLiteral(
        "SELECT A.MA_DV, A.LAN_TL, A.SOTK, A.MA_LH, A.MA_HQ, A.NAMDK, A.THUE_TONG_TON_DAU, A.THUE_TONG_TON, "
        "B.TYGIA_VND, B.MA_NT, B.TYGIA_USD, B.NGAY_DK, B.SO_HD, B.NGAY_HD, P.THUE_HOAN "
        "FROM ETHUE_TL A INNER JOIN DTOKHAIMD B ON B.SOTK = A.SOTK AND B.MA_LH = A.MA_LH "
        "AND B.MA_HQ = A.MA_HQ AND B.NAMDK = A.NAMDK "
        // BK09's tax paid summed once per declaration of the batch; a row missing one of the four
        // amounts does not count.
        "LEFT JOIN (SELECT SOTK, MA_LH, NAMDK, MA_HQ, SUM(NOP_NK + NOP_VAT + NOP_TTDB + NOP_CLGIA) AS "
        "THUE_HOAN "
        "FROM DCHITIETNT WHERE LAN_TL = ? AND MA_DV = ? GROUP BY SOTK, MA_LH, NAMDK, MA_HQ) P "
        "ON P.SOTK = A.SOTK AND P.MA_LH = A.MA_LH AND P.NAMDK = A.NAMDK AND P.MA_HQ = A.MA_HQ "
        "WHERE A.MA_DV = ? AND A.LAN_TL = ? AND A.MA_HQ = ? AND (B.PhienBan_TK = ? OR B.PhienBan_TK IS NULL) "
        "ORDER BY A.SOTK, A.NAMDK, A.MA_LH, A.MA_HQ");
}

SourceRows refundRows(const DossierKey &dossier)
{
    return rowsOf(refundSql(), scheduleKey(dossier) + stockKey(dossier) + QVariantList{QStringLiteral("CT")},
                  QStringLiteral("ETHUE_TL"));
}

Plan planRefund(const SourceRows &rows, const Names &names, const Footer &footer)
{
    Plan plan(kFirstRow);
    int sequence = 1;
    for (const SourceRow &row : rows) {
        const int r = plan.row();
        plan.put(r, "A", sequence++);
        plan.put(r, "B", declaration(row, names));
        plan.put(r, "C", day(row, "NGAY_DK"));
        plan.put(r, "D", trimmed(row.value(QStringLiteral("SO_HD"))));
        plan.put(r, "E", day(row, "NGAY_HD"));
        plan.put(r, "F", number(row, "THUE_TONG_TON_DAU"));
        const double tax = shown(row.number(QStringLiteral("THUE_TONG_TON_DAU"))
                                 - row.number(QStringLiteral("THUE_TONG_TON")));
        const QVariant paid = number(row, "THUE_HOAN");
        const TaxSplit split
            = splitTax(tax, paid.isNull() ? std::nullopt : std::optional<double>(paid.toDouble()));
        const QVariant currency = row.value(QStringLiteral("MA_NT"));
        // The dollar rate of a dollar declaration is its own; the case counts.
        const bool dollars = currency.toString() == QLatin1String("USD");
        const QVariant usdRate = dollars ? number(row, "TYGIA_VND") : number(row, "TYGIA_USD");
        const auto block = [&](const QVariant &amount, const char *a, const char *nt, const char *vnd,
                               const char *usd, const char *inUsd) {
            plan.put(r, a, amount);
            plan.put(r, nt, trimmed(currency)).bold = !dollars;
            plan.put(r, vnd, number(row, "TYGIA_VND"));
            plan.put(r, usd, usdRate);
            plan.formula(r, inUsd,
                         QStringLiteral("=%1%3/%2%3").arg(QLatin1String(a), QLatin1String(usd)).arg(r));
        };
        if (split.refunded) {
            block(*split.refunded, "G", "H", "I", "J", "K");
        }
        if (split.uncollected > 0) {
            block(split.uncollected, "L", "M", "N", "O", "P");
        }
        plan.put(r, "Q", number(row, "THUE_TONG_TON"));
        plan.nextRow();
    }
    const int t = std::max(plan.row(), 42);
    ReportRows::sums(plan, t, kFirstRow, {"F", "G", "K", "L", "P", "Q"});
    refundFooter(plan, t, footer, FooterBlanks::Trimmed);
    return plan;
}

Form formBCMR07A()
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_MR");
    form.operation = QStringLiteral("InBCMR7_V2");
    form.mainRows = [](const DossierKey &dossier) { return refundRows(dossier); };
    form.templateName = QStringLiteral("BCMR07A.xls");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode},
                   {QStringLiteral("B4"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName}};
    form.firstRow = kFirstRow;
    form.lastColumn = QStringLiteral("Q");
    form.leastLastRow = 42;
    form.rightFooter.clear();
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o");
    return form;
}

Outcome InBCMR7_V2(const DossierKey &dossier)
{
    return SettlementReport::write(formBCMR07A(), dossier, [](const SettlementReport::Source &source) {
        return planRefund(source.main, namesOf(source.dossier), footerOf(source.dossier));
    });
}

} // namespace ThanhLyE_BC_MR
