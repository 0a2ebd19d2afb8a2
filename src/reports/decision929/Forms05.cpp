#include "Forms05.h"

#include "common/ConnectionPro.h"
#include "common/Global.h"
#include "common/PrintKit.h"
#include "common/TablePro.h"
#include "common/core/constants.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/FormBase.h"
#include "platform/forms/WindowCatalog.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"
#include "reports/frame/TaxLeft.h"
#include "settlement/dossier/DossierCommands.h"

#include <QDate>
#include <QDateTime>

namespace ThanhLyBC929 {

using namespace ReportSheet;
using SettlementReport::Form;
using SettlementReport::HeaderValue;
using SettlementReport::Outcome;
using SettlementReport::Source;

namespace {

// The uses and re-exports of an import declaration's raw material, each a sub-row; the
// enterprise's layout reads two columns more.
const QString kTaxSubReport = QStringLiteral("BC929_05_SUB");
const QString kEnterpriseSubReport = QStringLiteral("BC929_05_CT_SUB");
const QString kUsdSubReport = QStringLiteral("BC929_05_USD_SUBREPORT");
// "Total tax not collected or refunded of the declaration: "
const QString kDeclarationTotal = QStringLiteral(
    "T\u00e6ng ti\u00d2n thu\u00d5 kh\u00abng thu/ \u00ae\u00ad\u00eec ho\u00b5n c\u00f1a t\u00ea khai: ");
// The totals rows never stand above this row.
constexpr int kLeastLastRow = 37;

QString field(const SourceRow &row, const char *name)
{
    const QVariant v = row.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant number(const SourceRow &row, const char *name)
{
    return numberValue(row.value(QLatin1String(name)));
}

QVariant date(const SourceRow &row, const char *name)
{
    return dateValue(row.value(QLatin1String(name)));
}

// What is left of the raw material: never below 0, a Null counting 0.
QVariant stock(const SourceRow &row)
{
    const QVariant v = number(row, "TON");
    return v.isNull() ? QVariant(0) : clampToZero(v);
}

// A re-export's sub-row: its quantity is no use in production, so the column of the quantity
// used stays empty and the notes say what was re-exported ("Re-exported 5").
bool isReexport(const SourceRow &sub)
{
    return !sub.isNull(QStringLiteral("LUONG_TX"));
}

void putUsed(Plan &plan, int row, const char *column, const SourceRow &sub)
{
    if (!isReexport(sub)) {
        plan.put(row, column, number(sub, "LUONG_SD"));
    }
}

void putReexported(Plan &plan, int row, const char *column, const SourceRow &sub)
{
    if (isReexport(sub)) {
        plan.put(row, column,
                 QString(QStringLiteral("T\u00b8i xu\u00cat ")
                         + QString::number(sub.number(QStringLiteral("LUONG_TX")), 'g', 15)));
    }
}

SettlementReport::Parameters subParameters(const SourceRow &main)
{
    return {{QStringLiteral("@MADV"), main.value(QStringLiteral("MA_DV"))},
            {QStringLiteral("@LANTL"), main.value(QStringLiteral("LAN_TL"))},
            {QStringLiteral("@MANPL"), main.value(QStringLiteral("MA_NPL"))},
            {QStringLiteral("@SOTK"), main.value(QStringLiteral("SOTKN"))},
            {QStringLiteral("@MALH"), main.value(QStringLiteral("MA_LHN"))},
            {QStringLiteral("@NAMDK"), main.value(QStringLiteral("NAMDKN"))},
            {QStringLiteral("@MAHQ"), main.value(QStringLiteral("MA_HQ"))}};
}

// Declarations compare value by value: number, type, year and office.
const QStringList kDeclarationKey{QStringLiteral("SOTKN"), QStringLiteral("MA_LHN"), QStringLiteral("NAMDKN"),
                                  QStringLiteral("MA_HQ")};

// The rows a sum covers from (sheet, row) to `last` on the plan's current sheet: whole sheets in
// between, each to the row before its end.
QList<SheetSum::Range> rangesFrom(const Plan &plan, int startSheet, int startRow, int last)
{
    QList<SheetSum::Range> ranges;
    for (const SheetEnd &e : plan.ends()) {
        if (e.sheet >= startSheet && e.sheet < plan.sheet()) {
            ranges.append({e.sheet, e.sheet == startSheet ? startRow : plan.firstRow(), e.end - 1});
        }
    }
    ranges.append({plan.sheet(), startSheet == plan.sheet() ? startRow : plan.firstRow(), last});
    return ranges;
}

// "=SUM(K10:K36)" over the rows on the totals row's sheet; rows on other sheets are added by the
// writer, which knows their names.
Cell &sum(Plan &plan, int row, const char *column, const QList<SheetSum::Range> &ranges, SheetSums *sums)
{
    QStringList parts;
    bool elsewhere = false;
    for (const SheetSum::Range &r : ranges) {
        if (r.last < r.first) {
            continue;
        }
        if (r.sheet == plan.sheet()) {
            parts << QStringLiteral("%1%2:%1%3").arg(QLatin1String(column)).arg(r.first).arg(r.last);
        } else {
            elsewhere = true;
        }
    }
    Cell &cell = plan.formula(row, column,
                              parts.isEmpty() ? QStringLiteral("=0")
                                              : QStringLiteral("=SUM(%1)").arg(parts.join(QLatin1Char(','))));
    if (elsewhere && sums) {
        sums->append({plan.sheet(), row, columnNumber(QLatin1String(column)), ranges});
    }
    return cell;
}

// The tax left as its number; the empty text stays an empty cell.
QVariant taxLeftValue(const QString &text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? QVariant(d) : (text.isEmpty() ? QVariant() : QVariant(text));
}

QString declarationCaption(const SourceRow &main)
{
    return kDeclarationTotal + field(main, "SO_NGAY_TKN");
}

QString taxLeftOf(const TaxLeft &taxLeft, const SourceRow &main)
{
    return taxLeft ? taxLeft(main.value(QStringLiteral("SOTKN")).toInt(), field(main, "MA_LHN"),
                             qint16(main.value(QStringLiteral("NAMDKN")).toInt()))
                   : QString();
}

// A declaration's run of main rows: where it began and the last main row seen.
struct Run
{
    bool open = false;
    int sheet = 0;
    int row = 0;
    SourceRow last;
};

// Forms 05 and 05A: one group per main row and one total of column K.
Plan planSingleTotal(const Source &source, bool dollars, SheetSums *sums)
{
    Plan plan(10);
    int n = 1;
    for (qsizetype m = 0; m < source.main.size(); ++m) {
        const SourceRow &main = source.main.at(m);
        const SourceRows subs = source.details(dollars ? kUsdSubReport : kTaxSubReport, subParameters(main));
        group(
            plan, int(subs.size()),
            [&](int row) {
                plan.put(row, "A", n);
                plan.put(row, "B", field(main, "SO_NGAY_TKN"));
                plan.put(row, "C", field(main, "TEN_MA_NPL"));
                plan.put(row, "D", field(main, "DVT_NPL"));
                if (dollars) {
                    plan.put(row, "E", number(main, "CIF"));
                    plan.put(row, "F", number(main, "TYGIA_USD"));
                }
            },
            [&](int row, int i) {
                const SourceRow &sub = subs.at(i);
                if (!dollars) {
                    plan.put(row, "E", number(sub, "CIF"));
                    plan.put(row, "F", number(sub, "TYGIA_VND"));
                }
                plan.put(row, "G", exportDeclarationText(sub));
                plan.put(row, "H", date(sub, "Ngay_THX"));
                putUsed(plan, row, "I", sub);
                plan.put(row, "K", number(sub, "TONG_THUE_HKT"));
                plan.put(row, "J", stock(sub));
                putReexported(plan, row, "M", sub);
            },
            dollars ? QList<int>{1, 2, 3, 4, 5, 6} : QList<int>{1, 2, 3, 4});
        ++n;
        // A year's rows are let go as they are planned, not held beside the whole plan.
        source.release(m);
    }
    const int total = std::max(plan.row(), kLeastLastRow);
    sum(plan, total, "K", rangesFrom(plan, 0, plan.firstRow(), total - 1), sums).bold = true;
    plan.setRow(total);
    return plan;
}

// Forms 05B and 05 in the enterprise's layout: a totals row after each run of one declaration.
struct DeclarationLayout
{
    QList<int> merged;                                            // main columns merged over the sub-rows
    std::function<void(Plan &, int row, const SourceRow &)> main; // main cells but A
    std::function<void(Plan &, int row, const SourceRow &, bool last)> sub;
    const char *captionEnd;     // the caption is merged from B to here
    QList<const char *> summed; // columns summed on the totals row
    const char *taxLeftColumn;
    QString subReport = kTaxSubReport; // the sub-report the rows are read from
};

Plan planPerDeclaration(const Source &source, const TaxLeft &taxLeft, const DeclarationLayout &layout,
                        SheetSums *sums)
{
    Plan plan(10);
    int n = 1;
    Run run;
    const auto closeRun = [&] {
        const int t = plan.row();
        plan.merge(t, 2, t, columnNumber(QLatin1String(layout.captionEnd)));
        Cell &caption = plan.put(t, "B", declarationCaption(run.last));
        caption.horizontal = Align::Right;
        caption.bold = true;
        for (const char *column : layout.summed) {
            sum(plan, t, column, rangesFrom(plan, run.sheet, run.row, t - 1), sums).bold = true;
        }
        plan.put(t, layout.taxLeftColumn, taxLeftValue(taxLeftOf(taxLeft, run.last))).bold = true;
        plan.nextRow();
        run.open = false;
    };
    for (qsizetype m = 0; m < source.main.size(); ++m) {
        const SourceRow &main = source.main.at(m);
        const SourceRows subs = source.details(layout.subReport, subParameters(main));
        group(
            plan, int(subs.size()),
            [&](int row) {
                if (!run.open) {
                    run = {true, plan.sheet(), row, {}};
                }
                plan.put(row, "A", n);
                layout.main(plan, row, main);
            },
            [&](int row, int i) { layout.sub(plan, row, subs.at(i), i == subs.size() - 1); }, layout.merged);
        run.last = main;
        ++n;
        if (m + 1 == source.main.size() || !sameKey(main, source.main.at(m + 1), kDeclarationKey)) {
            closeRun();
        }
        source.release(m);
    }
    return plan;
}

// Writes the sums that reach other sheets, now that the sheets have their names.
void writeSheetSums(WorkbookSheet &first, const SheetSums &sums)
{
    WorkbookSheets sheets = first.Parent().Worksheets();
    for (const SheetSum &s : sums) {
        QStringList parts;
        for (const SheetSum::Range &r : s.ranges) {
            if (r.last < r.first) {
                continue;
            }
            const QString column = columnLetters(s.column);
            QString part = QStringLiteral("%1%2:%1%3").arg(column).arg(r.first).arg(r.last);
            if (r.sheet != s.sheet) {
                QString name = sheets.Item(first.Index() + r.sheet).Name();
                name.replace(QLatin1Char('\''), QStringLiteral("''"));
                part = QLatin1Char('\'') + name + QStringLiteral("'!") + part;
            }
            parts << part;
        }
        sheets.Item(first.Index() + s.sheet)
            .Cells(s.row, s.column)
            .setFormula(QStringLiteral("=SUM(%1)").arg(parts.join(QLatin1Char(','))));
    }
}

using SumPlanner = std::function<Plan(const Source &, SheetSums *)>;

Outcome writeForm(const Form &form, const DossierKey &dossier, const SumPlanner &planner,
                  const SettlementReport::SheetWork &more = {})
{
    SheetSums sums;
    return SettlementReport::write(
        form, dossier,
        [&](const Source &source) {
            sums.clear();
            return planner(source, &sums);
        },
        [&](WorkbookSheet &sheet, const Plan &plan) {
            writeSheetSums(sheet, sums);
            if (more) {
                more(sheet, plan);
            }
        });
}

const QString kRateWindow = QStringLiteral("frmUpdateTyGiaUSD");

enum class Rates { Complete, Missing, Failed };

// Declarations in dollars take their own rate; what is still missing in the batch is counted.
Rates checkDollarRates(const DossierKey &dossier, qint32 *missing)
{
    const QString &office = dossier.office;
    const QString &enterprise = dossier.enterprise;
    const qint32 batch = dossier.number;
    if (!ExecuteSQL(QStringLiteral("UPDATE DTOKHAIMD SET TyGia_USD = TyGia_VND WHERE _XorN = ? AND MA_HQ = ? "
                                   "AND MA_DV = ? AND MA_NT = ? AND TyGia_USD IS NULL"),
                    {QStringLiteral("N"), office, enterprise, QStringLiteral("USD")})) {
        return Rates::Failed;
    }
    const RecordsetPtr rows = OpenRs(
        QStringLiteral("SELECT COUNT(*) AS n FROM DTOKHAIMD WHERE _XorN = ? AND MA_HQ = ? AND MA_DV = ? "
                       "AND TyGia_USD IS NULL AND _DToKhaiMDID IN (SELECT _DToKhaiMDID FROM DDSTKNFIFO "
                       "WHERE LAN_TL = ? AND MA_HQ = ? AND MA_DV = ?)"),
        {QStringLiteral("N"), office, enterprise, batch, office, enterprise});
    if (!rows) {
        return Rates::Failed;
    }
    *missing = rows->eof() ? 0 : rows->value(QStringLiteral("n")).toInt();
    return *missing > 0 ? Rates::Missing : Rates::Complete;
}

Form baseForm(const QString &operation)
{
    Form form;
    form.module = QStringLiteral("ThanhLyBC929");
    form.operation = operation;
    form.procedure = QStringLiteral("BC929_05");
    form.templateName = QStringLiteral("BCQD929_05.xls");
    form.header = {{QStringLiteral("B3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("B4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("M");
    form.leastLastRow = kLeastLastRow;
    form.rightFooter = QStringLiteral("I%1:L%1");
    return form;
}

} // namespace

QString exportDeclarationText(const SourceRow &row)
{
    const QString text = field(row, "SO_NGAY_TKX");
    if (!text.isEmpty()) {
        return text;
    }
    return QString(field(row, "SOTKX") + QLatin1Char('/') + field(row, "MA_LHX").left(3) + QLatin1Char('/')
                   + field(row, "NAMDKX"))
        .trimmed();
}

Form form05()
{
    return baseForm(QStringLiteral("InBC929_05"));
}

Form form05B()
{
    return baseForm(QStringLiteral("InBC929_05B"));
}

Form form05B_CT()
{
    Form form = baseForm(QStringLiteral("InBC929_05B_CT"));
    form.templateName = QStringLiteral("BCQD929_05_CTA.xls");
    form.header = {{QStringLiteral("C3"), QStringLiteral("(TenDN)"), HeaderValue::EnterpriseName},
                   {QStringLiteral("C4"), QStringLiteral("(MaDN)"), HeaderValue::EnterpriseCode}};
    form.lastColumn = QStringLiteral("R");
    form.finalCell = QStringLiteral("A10");
    return form;
}

Form form05A()
{
    Form form = baseForm(QStringLiteral("InBC929_05A"));
    form.procedure = QStringLiteral("BC929_05_USD");
    return form;
}

Plan plan05(const Source &source, SheetSums *sums)
{
    return planSingleTotal(source, false, sums);
}

Plan plan05A(const Source &source, SheetSums *sums)
{
    return planSingleTotal(source, true, sums);
}

Plan plan05B(const Source &source, const TaxLeft &taxLeft, SheetSums *sums)
{
    DeclarationLayout layout;
    layout.merged = {1, 2, 3, 4};
    layout.main = [](Plan &plan, int row, const SourceRow &main) {
        plan.put(row, "B", field(main, "SO_NGAY_TKN"));
        plan.put(row, "C", field(main, "TEN_MA_NPL"));
        plan.put(row, "D", field(main, "DVT_NPL"));
    };
    layout.sub = [](Plan &plan, int row, const SourceRow &sub, bool last) {
        plan.put(row, "E", number(sub, "CIF"));
        plan.put(row, "F", number(sub, "TYGIA_VND"));
        plan.put(row, "G", exportDeclarationText(sub));
        plan.put(row, "H", date(sub, "Ngay_THX"));
        putUsed(plan, row, "I", sub);
        plan.put(row, "K", number(sub, "TONG_THUE_HKT"));
        if (last) {
            plan.put(row, "J", stock(sub)).bold = true;
        }
        putReexported(plan, row, "M", sub);
    };
    layout.captionEnd = "J";
    layout.summed = {"K"};
    layout.taxLeftColumn = "L";
    return planPerDeclaration(source, taxLeft, layout, sums);
}

Plan plan05B_CT(const Source &source, const TaxLeft &taxLeft, SheetSums *sums)
{
    DeclarationLayout layout;
    layout.subReport = kEnterpriseSubReport;
    layout.merged = {1, 2, 3, 4, 5};
    layout.main = [](Plan &plan, int row, const SourceRow &main) {
        plan.put(row, "B", number(main, "SOTKN"));
        plan.put(row, "C", date(main, "NGAY_DKN"));
        plan.put(row, "D", field(main, "TEN_MA_NPL"));
        plan.put(row, "E", field(main, "DVT_NPL"));
    };
    layout.sub = [](Plan &plan, int row, const SourceRow &sub, bool last) {
        plan.put(row, "F", number(sub, "CIF"));
        plan.put(row, "G", number(sub, "TYGIA_VND"));
        plan.put(row, "H", number(sub, "TS_XNK"));
        plan.put(row, "I", number(sub, "SOTKX"));
        // Without its number and date the export declaration is named in place of its date.
        if (field(sub, "SO_NGAY_TKX").isEmpty()) {
            plan.put(row, "J", exportDeclarationText(sub));
        } else {
            plan.put(row, "J", date(sub, "NGAY_DKX"));
        }
        plan.put(row, "K", date(sub, "Ngay_THX"));
        putUsed(plan, row, "L", sub);
        plan.put(row, "N", number(sub, "TONG_THUE_HKT"));
        plan.formula(row, "P", QStringLiteral("=F%1*L%1").arg(row));
        plan.formula(row, "Q", QStringLiteral("=F%1*M%1").arg(row));
        if (last) {
            plan.put(row, "M", stock(sub)).bold = true;
        }
        putReexported(plan, row, "R", sub);
    };
    layout.captionEnd = "M";
    layout.summed = {"N", "P", "Q"};
    layout.taxLeftColumn = "O";
    return planPerDeclaration(source, taxLeft, layout, sums);
}

// The forms of the dossier the window hands its hooks.
Outcome write05(const DossierKey &dossier)
{
    return writeForm(form05(), dossier, plan05);
}

Outcome write05B(const DossierKey &dossier)
{
    TaxLeftLookup lookup(dossier);
    const TaxLeft taxLeft
        = [&](qint32 SOTK, const QString &MA_LH, qint16 NAMDK) { return lookup.total(SOTK, MA_LH, NAMDK); };
    return writeForm(form05B(), dossier,
                     [&](const Source &source, SheetSums *sums) { return plan05B(source, taxLeft, sums); });
}

Outcome write05B_CT(const DossierKey &dossier)
{
    TaxLeftLookup lookup(dossier);
    const TaxLeft taxLeft
        = [&](qint32 SOTK, const QString &MA_LH, qint16 NAMDK) { return lookup.total(SOTK, MA_LH, NAMDK); };
    return writeForm(form05B_CT(), dossier, [&](const Source &source, SheetSums *sums) {
        return plan05B_CT(source, taxLeft, sums);
    });
}

Outcome write05A(const DossierKey &dossier)
{
    qint32 missing = 0;
    switch (checkDollarRates(dossier, &missing)) {
    case Rates::Failed:
        return Outcome::Failed;
    case Rates::Missing:
        Dialogs::messageBox(QStringLiteral("C\u00e3 %1 t\u00ea khai \u00ae\u00ada v\u00b5o thanh l\u00fd "
                                           "nh\u00adng ch\u00ada c\u00e3 t\u00fb gi\u00b8 USD")
                                .arg(missing),
                            MsgStyle::Information, CommonText::notice);
        // The rates are typed in the dollar-rate window; the report is asked for again after.
        if (auto *window = qobject_cast<FormBase *>(WindowCatalog::create(kRateWindow))) {
            window->setProperty("Key_XorN", QStringLiteral("N"));
            window->setProperty("Key_LAN_TL", dossier.number);
            SetMouseWait(); // the window's load puts the pointer back
            window->showModal();
        }
        return Outcome::Empty;
    case Rates::Complete:
        break;
    }
    return writeForm(form05A(), dossier, plan05A, [](WorkbookSheet &sheet, const Plan &plan) {
        // The value column's heading says its currency on every sheet, the continuation sheets
        // being copies of the template's; the template's own heading is kept.
        WorkbookSheets sheets = sheet.Parent().Worksheets();
        for (int s = 0; s < plan.sheets(); ++s) {
            WorkbookRange heading = sheets.Item(sheet.Index() + s).Range(QStringLiteral("E8"));
            if (!heading.Text().isEmpty()) {
                heading.setValue(QString(heading.Text() + QStringLiteral(" (USD)")));
            }
        }
    });
}

Outcome InBC929_05(qint32 LAN_TL)
{
    return write05(DossierCommands::currentDossier(LAN_TL));
}

Outcome InBC929_05B(qint32 LAN_TL)
{
    return write05B(DossierCommands::currentDossier(LAN_TL));
}

Outcome InBC929_05B_CT(qint32 LAN_TL)
{
    return write05B_CT(DossierCommands::currentDossier(LAN_TL));
}

Outcome InBC929_05A(qint32 LAN_TL)
{
    return write05A(DossierCommands::currentDossier(LAN_TL));
}

} // namespace ThanhLyBC929
