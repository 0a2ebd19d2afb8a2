#include "EDtStock.h"

#include "EDtCells.h"
#include "reports/frame/AllocationRows.h"
#include "reports/frame/ReportRows.h"

#include "common/NameLookups.h"
#include "common/PrintKit.h"
#include "common/core/ProgramConnections.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "settlement/dossier/DossierCommands.h"

#include <memory>
#include <optional>

namespace ThanhLyE_BC_DT {

using namespace ReportSheet;
using ReportRows::rowsOf;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::WhenEmpty;

namespace {

constexpr int kStockRow = 7;
constexpr int kTotalsRow = 10;
constexpr int kExportRow = 7;
constexpr int kImportRow = 6;
constexpr int kLeastLastRow = 30;

// Colour indexes of the summaries' declaration rows.
constexpr int kWhite = 2;
constexpr int kBlack = 1;
constexpr int kGrey = 15;

QVariantList batchKey(const DossierKey &dossier)
{
    return {dossier.enterprise, dossier.office, dossier.number};
}

// A missing date sorts first, as the database the reports were made on sorts it.
QString dateOrder(const char *column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(QLatin1String(column));
}

const QChar kSeparator(u'\x1f');

QString declarationKey(const SourceRow &row)
{
    return row.value(QStringLiteral("SOTK")).toString() + kSeparator
           + row.value(QStringLiteral("MA_LH")).toString() + kSeparator
           + row.value(QStringLiteral("NAMDK")).toString();
}

// The declaration's number, "/" and its type's short name ("/" alone for a type without one).
QString declarationText(const SourceRow &row, const StockNames &names)
{
    return Cells::plain(row.value(QStringLiteral("SOTK"))) + QLatin1Char('/')
           + names.typeName(row.value(QStringLiteral("MA_LH"))).trimmed();
}

// The unit price in the declaration's currency; a missing price or rate, or a rate of 0, has
// none and leaves its cell empty rather than ending the report.
QVariant priceOf(const SourceRow &line)
{
    const QVariant price = Cells::number(line.value(QStringLiteral("DGIA_TT")));
    const QVariant rate = Cells::number(line.value(QStringLiteral("TYGIA_VND")));
    if (price.isNull() || rate.isNull() || rate.toDouble() == 0) {
        return {};
    }
    return price.toDouble() / rate.toDouble();
}

// Columns of a stock line in one layout, by the letters of the plain report's columns.
struct StockColumns
{
    const char *declaration;
    const char *date;
    const char *code;
    const char *name;
};

double putStockLine(Plan &plan, int row, const SourceRow &line, const StockNames &names,
                    const StockColumns &columns)
{
    const QVariant code = line.value(QStringLiteral("MA_NPL"));
    plan.put(row, columns.declaration, declarationText(line, names));
    plan.put(row, columns.date, dateValue(line.value(QStringLiteral("NGAY_DK"))));
    plan.put(row, columns.code, trimmed(code));
    plan.put(row, columns.name, names.materialName(code)).unicode = true;
    plan.put(row, "F", names.materialUnit(code));
    plan.put(row, "G", priceOf(line));
    plan.put(row, "H", Cells::number(line.value(QStringLiteral("TON"))));
    const QVariant duty = Cells::number(line.value(QStringLiteral("THUE_XNK")));
    plan.put(row, "I", duty);
    return duty.toDouble();
}

Form stockForm(const char *operation, const char *templateName)
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QLatin1String(operation);
    form.templateName = QLatin1String(templateName);
    form.lastColumn = QStringLiteral("I");
    form.leastLastRow = kLeastLastRow;
    form.copiedFooter = QStringLiteral("A22:I28");
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 NPL n\u00b5o");
    return form;
}

// The duty written goes into I22 of the footer sheet before the block is copied.
SettlementReport::SheetWork footerTotal(const std::shared_ptr<double> &duty)
{
    return [duty](WorkbookSheet &sheet, const Plan &) {
        sheet.Parent().Worksheets().Item(2).Range(QStringLiteral("I22")).setValue(*duty);
    };
}

Form summaryForm(const char *operation, const char *templateName)
{
    Form form;
    form.module = QStringLiteral("ThanhLyE_BC_DT");
    form.operation = QLatin1String(operation);
    form.templateName = QLatin1String(templateName);
    form.leastLastRow = kLeastLastRow;
    form.preview = false;
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 TK n\u00b5o");
    return form;
}

SourceRows exportDeclarations(const DossierKey &dossier)
{
    return rowsOf(QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THX FROM ENPLXUAT_TL "
                                 "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                                 "GROUP BY SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THX ORDER BY ")
                      + dateOrder("NGAY_THX") + QStringLiteral(", SOTK, MA_LH, NAMDK, NGAY_DK"),
                  batchKey(dossier), QStringLiteral("ENPLXUAT_TL"));
}

SourceRows importDeclarations(const DossierKey &dossier)
{
    return rowsOf(QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THN_THX, "
                                 "SUM(THUE_XNK_TDAU) AS THUE_XNK_TDAU FROM ENPLNHAP_TL "
                                 "WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                                 "GROUP BY SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THN_THX ORDER BY ")
                      + dateOrder("NGAY_THN_THX") + QStringLiteral(", SOTK, MA_LH, NAMDK, NGAY_DK"),
                  batchKey(dossier), QStringLiteral("ENPLNHAP_TL"));
}

// The declarations with their lines, the lines of all of them read at once.
Summary joined(const SourceRows &declarations, const SourceRows &lines)
{
    QHash<QString, SourceRows> byDeclaration;
    for (const SourceRow &line : lines) {
        byDeclaration[declarationKey(line)].append(line);
    }
    Summary summary;
    summary.reserve(declarations.size());
    for (const SourceRow &declaration : declarations) {
        summary.append({declaration, byDeclaration.value(declarationKey(declaration))});
    }
    return summary;
}

Summary withExportLines(const DossierKey &dossier, const SourceRows &declarations)
{
    // Every declared line of the batch's export declarations at the office, goods of any kind.
    const QVariantList key = batchKey(dossier);
    const SourceRows lines = rowsOf(
        QStringLiteral("SELECT H.SOTK, H.MA_LH, H.NAMDK, H.STTHANG, H.MA_NPL_SP, H.LUONG FROM DHANGMDDK H "
                       "INNER JOIN (SELECT SOTK, MA_LH, NAMDK FROM ENPLXUAT_TL WHERE MA_DV = ? AND MA_HQ = ? "
                       "AND LAN_TL = ? GROUP BY SOTK, MA_LH, NAMDK) X ON X.SOTK = H.SOTK "
                       "AND X.MA_LH = H.MA_LH AND X.NAMDK = H.NAMDK WHERE H.MA_HQ = ? "
                       "ORDER BY H.STTHANG, H.DHangMDDKID"),
        key + QVariantList{dossier.office}, QStringLiteral("DHANGMDDK"));
    return joined(declarations, lines);
}

Summary withImportLines(const DossierKey &dossier, const SourceRows &declarations)
{
    // Lines alike in every column read are one line.
    const SourceRows lines = rowsOf(
        QStringLiteral("SELECT DISTINCT SOTK, MA_LH, NAMDK, MA_NPL, MA_PHU, LUONG, TON_DAU, THUE_XNK_TDAU "
                       "FROM ENPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? AND LAN_TL = ? "
                       "ORDER BY MA_NPL, MA_PHU, LUONG, TON_DAU, THUE_XNK_TDAU"),
        batchKey(dossier), QStringLiteral("ENPLNHAP_TL"));
    return joined(declarations, lines);
}

Shade shadeOf(const Plan &plan, int row, int first, int last, double size, int font, int interior)
{
    Shade s;
    s.sheet = plan.sheet();
    s.row = row;
    s.firstColumn = first;
    s.lastColumn = last;
    s.fontSize = size;
    s.fontColour = font;
    s.interior = interior;
    s.bold = true;
    return s;
}

SettlementReport::SheetWork shadesOf(const std::shared_ptr<QList<Shade>> &shades, bool zeroFooterTotal)
{
    return [shades, zeroFooterTotal](WorkbookSheet &sheet, const Plan &) {
        Cells::applyShades(sheet, *shades);
        if (zeroFooterTotal) {
            // The footer sheet's total cell is set, though the block copied starts below it.
            sheet.Parent().Worksheets().Item(2).Range(QStringLiteral("I22")).setValue(0);
        }
    };
}

Outcome writeSummary(const Form &form, const DossierKey &dossier, bool exports)
{
    const auto shades = std::make_shared<QList<Shade>>();
    return SettlementReport::write(
        form, dossier,
        [shades, exports](const SettlementReport::Source &source) {
            const StockNames names = StockNames::of(source.dossier);
            SummarySheet sheet = exports
                                     ? planExportSummary(withExportLines(source.dossier, source.main), names)
                                     : planImportSummary(withImportLines(source.dossier, source.main), names);
            *shades = sheet.shades;
            return sheet.plan;
        },
        shadesOf(shades, exports));
}

} // namespace

StockNames StockNames::of(const DossierKey &dossier)
{
    struct Known
    {
        explicit Known(const DossierKey &dossier)
            : names(dossier)
        {}
        std::optional<Cells::MaterialNames> materials;
        std::optional<QHash<QString, QString>> products;
        AllocationRows::Names names;
    };
    const auto known = std::make_shared<Known>(dossier);
    StockNames n;
    n.materialName = [known, dossier](const QVariant &code) {
        if (!known->materials) {
            known->materials.emplace(dossier, QStringLiteral("ENPLNHAP_TL"));
        }
        return known->materials->name(code);
    };
    n.materialUnit = [known, dossier](const QVariant &code) {
        if (!known->materials) {
            known->materials.emplace(dossier, QStringLiteral("ENPLNHAP_TL"));
        }
        return known->materials->unit(code);
    };
    n.typeName = [known](const QVariant &type) { return known->names.type(type); };
    n.productName = [known, dossier](const QVariant &code) {
        if (!known->products) {
            QHash<QString, QString> names;
            const SourceRows rows = rowsOf(
                QStringLiteral(
                    "SELECT MA_SP, TEN_SP1, Ten_SP FROM SSP WHERE MA_DV = ? AND MA_HQ = ? ORDER BY SPID"),
                {dossier.enterprise, dossier.office}, QStringLiteral("SSP"));
            for (const SourceRow &r : rows) {
                const QString sp = r.value(QStringLiteral("MA_SP")).toString();
                if (names.contains(sp)) {
                    continue;
                }
                // A name not yet kept in Unicode is shown from the stored one.
                const QString unicode = r.value(QStringLiteral("TEN_SP1")).toString();
                names.insert(sp, unicode.trimmed().isEmpty()
                                     ? Tcvn3::toUnicode(r.value(QStringLiteral("Ten_SP")).toString())
                                     : unicode);
            }
            known->products = std::move(names);
        }
        return known->products->value(code.toString());
    };
    return n;
}

SourceRows stockLines(const DossierKey &dossier, bool byMaterial)
{
    const QString order
        = byMaterial
              ? QString(QStringLiteral("MA_NPL, ") + dateOrder("NGAY_THN_THX") + QStringLiteral(", SOTK"))
              : QString(dateOrder("NGAY_THN_THX") + QStringLiteral(", SOTK, MA_NPL"));
    return rowsOf(QStringLiteral("SELECT SOTK, MA_LH, NAMDK, MA_HQ, NGAY_DK, NGAY_THN_THX, MA_NPL, DGIA_TT, "
                                 "TYGIA_VND, TON, THUE_XNK FROM ENPLNHAP_TL WHERE MA_DV = ? AND MA_HQ = ? "
                                 "AND LAN_TL = ? AND TON > 0 ORDER BY ")
                      + order + QStringLiteral(", ENPLNHAP_TLID"),
                  batchKey(dossier), QStringLiteral("ENPLNHAP_TL"));
}

StockSheet planStock(const SourceRows &lines, const StockNames &names)
{
    StockSheet out{Plan(kStockRow)};
    Plan &plan = out.plan;
    int number = 0;
    for (const SourceRow &line : lines) {
        const int row = plan.line();
        plan.put(row, "A", ++number);
        out.duty += putStockLine(plan, row, line, names, {"B", "C", "D", "E"});
        plan.nextRow();
    }
    plan.end();
    return out;
}

StockSheet planStockTotals(const SourceRows &lines, const StockNames &names,
                           const ReportRange::Choice &choice)
{
    StockSheet out{Plan(kTotalsRow)};
    Plan &plan = out.plan;
    const QList<int> groups = ReportRange::groupNumbers(lines);
    int first = plan.row(); // of the raw material being written
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int group = groups.at(i);
        if (!choice.contains(group)) {
            continue;
        }
        const SourceRow &line = lines.at(i);
        const int row = plan.row();
        out.duty += putStockLine(plan, row, line, names, {"D", "E", "B", "C"});
        plan.nextRow();
        if (i + 1 < lines.size() && groups.at(i + 1) == group) {
            continue;
        }
        // The raw material's total directly under its last line, whatever follows.
        const int total = plan.row();
        plan.put(total, "A", group).bold = true;
        plan.put(total, "B",
                 QString(line.value(QStringLiteral("MA_NPL")).toString().trimmed()
                         + QStringLiteral(" (Total)")))
            .bold
            = true;
        plan.formula(total, "H", QStringLiteral("=SUM(H%1:H%2)").arg(first).arg(row)).bold = true;
        plan.formula(total, "I", QStringLiteral("=SUM(I%1:I%2)").arg(first).arg(row)).bold = true;
        first = plan.nextRow();
    }
    plan.end();
    return out;
}

Form formBCNPLTON_TL_E_DT()
{
    Form form = stockForm("InBCNPLTON_TL_E_DT", "BCNPLTON_TL.xls");
    form.mainRows = [](const DossierKey &dossier) { return stockLines(dossier, false); };
    form.header = {{QStringLiteral("D2"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("D3"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("D4"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kStockRow;
    return form;
}

Form formBCNPLTON_TL_E_DT_TONG()
{
    Form form = stockForm("InBCNPLTON_TL_E_DT_TONG", "BCNPLTON_TL_TONG.xls");
    form.mainRows = [](const DossierKey &dossier) { return stockLines(dossier, true); };
    form.header = {{QStringLiteral("C4"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("C5"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("C6"), {}, HeaderValue::EnterpriseAddress},
                   {QStringLiteral("C8"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kTotalsRow;
    form.paged = true;
    return form;
}

Outcome InBCNPLTON_TL_E_DT(const DossierKey &dossier)
{
    const auto duty = std::make_shared<double>(0);
    return SettlementReport::write(
        formBCNPLTON_TL_E_DT(), dossier,
        [duty](const SettlementReport::Source &source) {
            StockSheet sheet = planStock(source.main, StockNames::of(source.dossier));
            *duty = sheet.duty;
            return sheet.plan;
        },
        footerTotal(duty));
}

Outcome InBCNPLTON_TL_E_DT_TONG(const DossierKey &dossier)
{
    const auto duty = std::make_shared<double>(0);
    const SettlementReport::SheetWork total = footerTotal(duty);
    return SettlementReport::write(
        formBCNPLTON_TL_E_DT_TONG(), dossier,
        [duty](const SettlementReport::Source &source) {
            // The frame asked for the range over these same lines: the numbers shown are the
            // numbers written.
            StockSheet sheet = planStockTotals(source.main, StockNames::of(source.dossier),
                                               source.range.value_or(ReportRange::Choice{}));
            *duty = sheet.duty;
            return sheet.plan;
        },
        [total, name = dossier.officeName](WorkbookSheet &sheet, const Plan &plan) {
            WorkbookRange office = sheet.Range(QStringLiteral("C7"));
            office.setNumberFormat(QStringLiteral("@"));
            office.setValue(PrintKit::shown(name));
            total(sheet, plan);
        });
}

Summary exportSummary(const DossierKey &dossier)
{
    return withExportLines(dossier, exportDeclarations(dossier));
}

Summary importSummary(const DossierKey &dossier)
{
    return withImportLines(dossier, importDeclarations(dossier));
}

SummarySheet planExportSummary(const Summary &summary, const StockNames &names)
{
    SummarySheet out{Plan(kExportRow), {}};
    Plan &plan = out.plan;
    int number = 0;
    for (const SummaryDeclaration &d : summary) {
        int row = plan.line();
        plan.put(row, "A", ++number);
        plan.put(row, "B", declarationText(d.declaration, names));
        plan.put(row, "C", dateValue(d.declaration.value(QStringLiteral("NGAY_DK"))));
        plan.put(row, "D", dateValue(d.declaration.value(QStringLiteral("NGAY_THX"))));
        out.shades << shadeOf(plan, row, 1, 1, 8, kWhite, kBlack) << shadeOf(plan, row, 2, 7, 8, 0, kGrey);
        plan.nextRow();
        int line = 0;
        for (const SourceRow &goods : d.lines) {
            row = plan.line();
            const QVariant code = goods.value(QStringLiteral("MA_NPL_SP"));
            plan.put(row, "A", ++line);
            // A re-exported raw material is no product: its name stays empty.
            plan.put(row, "E", names.productName(code)).unicode = true;
            plan.put(row, "F", trimmed(code));
            plan.put(row, "G", Cells::number(goods.value(QStringLiteral("LUONG"))));
            plan.nextRow();
        }
    }
    plan.end();
    return out;
}

SummarySheet planImportSummary(const Summary &summary, const StockNames &names)
{
    const QString tax = QStringLiteral("T-NK");
    SummarySheet out{Plan(kImportRow), {}};
    Plan &plan = out.plan;
    int number = 0;
    for (const SummaryDeclaration &d : summary) {
        const SourceRow &head = d.declaration;
        int row = plan.line();
        plan.put(row, "A", ++number);
        plan.put(row, "B", QString(QStringLiteral("S\u00e8 TK: ") + declarationText(head, names)));
        plan.put(row, "C",
                 QString(QStringLiteral("Ng\u00b5y TK: ")
                         + Cells::dateText(head.value(QStringLiteral("NGAY_DK")))));
        plan.put(row, "D",
                 QString(QStringLiteral("N.Nh\u00cbp: ")
                         + Cells::dateText(head.value(QStringLiteral("NGAY_THN_THX")))));
        plan.put(row, "E", tax);
        plan.put(row, "F", Cells::number(head.value(QStringLiteral("THUE_XNK_TDAU"))));
        out.shades << shadeOf(plan, row, 1, 1, 8, kWhite, kBlack) << shadeOf(plan, row, 2, 6, 0, 0, kGrey);
        plan.nextRow();
        int line = 0;
        for (const SourceRow &stock : d.lines) {
            row = plan.line();
            const QVariant code = stock.value(QStringLiteral("MA_NPL"));
            plan.put(row, "A", ++line);
            plan.put(row, "B",
                     QString(Tcvn3::toUnicode(code.toString().trimmed()) + QLatin1Char(' ')
                             + names.materialName(code))
                         .trimmed())
                .unicode
                = true;
            plan.put(row, "C", Cells::number(stock.value(QStringLiteral("TON_DAU"))));
            plan.put(row, "E", tax);
            plan.put(row, "F", Cells::number(stock.value(QStringLiteral("THUE_XNK_TDAU"))));
            plan.nextRow();
        }
    }
    plan.end();
    return out;
}

Form formBCTHTKXUAT_TL_E_DT()
{
    Form form = summaryForm("InBCTHTKXUAT_TL_E_DT", "BTHTKXUAT_TL.xls");
    form.mainRows = [](const DossierKey &dossier) { return exportDeclarations(dossier); };
    form.header = {{QStringLiteral("D2"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("D3"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("D4"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kExportRow;
    form.lastColumn = QStringLiteral("G");
    form.copiedFooter = QStringLiteral("A23:I28");
    return form;
}

Form formBCTHTKNHAP_TL_E_DT_DAU()
{
    Form form = summaryForm("InBCTHTKNHAP_TL_E_DT_DAU", "BTHTKNHAP_TL.xls");
    form.mainRows = [](const DossierKey &dossier) { return importDeclarations(dossier); };
    form.header = {{QStringLiteral("C2"), {}, HeaderValue::EnterpriseName},
                   {QStringLiteral("C3"), {}, HeaderValue::EnterpriseCode},
                   {QStringLiteral("C4"), {}, HeaderValue::BatchNumber}};
    form.firstRow = kImportRow;
    form.lastColumn = QStringLiteral("F");
    return form;
}

Outcome InBCTHTKXUAT_TL_E_DT(const DossierKey &dossier)
{
    return writeSummary(formBCTHTKXUAT_TL_E_DT(), dossier, true);
}

Outcome InBCTHTKNHAP_TL_E_DT_DAU(const DossierKey &dossier)
{
    return writeSummary(formBCTHTKNHAP_TL_E_DT_DAU(), dossier, false);
}

} // namespace ThanhLyE_BC_DT
