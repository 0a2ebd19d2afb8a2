#include "TaxSummary.h"

#include "clsThanhLyBCMoRongForm.h"

#include "MrExtended.h"
#include "common/GetDetailByKeyPro.h"
#include "common/PrintKit.h"
#include "platform/text/DayText.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "reports/frame/ReportRows.h"

// The settlement tax summary and the detail of import tax not collected.

namespace ExtendedTax {

using namespace ReportSheet;
using ReportRows::trimmed;
using SettlementReport::Form;
using SettlementReport::WhenEmpty;

namespace {

// The summary's amount columns in the procedure's order; E is the template's own.
const char *const kSummaryColumns[][2] = {
    {"TON_DAU_XNK", "D"},       {"TON_DAU_TTDB", "F"},
    {"TON_DAU_VAT", "G"},       {"TON_DAU_CLGIA", "H"},
    {"THUE_XNK_NOP", "I"},      {"THUE_TTDB_NOP", "J"},
    {"THUE_VAT_NOP", "K"},      {"THUE_CLGIA_NOP", "L"},
    {"THUE_XNK_HOAN", "M"},     {"THUE_TTDB_HOAN", "N"},
    {"THUE_VAT_HOAN", "O"},     {"THUE_CLGIA_HOAN", "P"},
    {"THUE_XNK_KHONGTHU", "Q"}, {"THUE_TTDB_KHONGTHU", "R"},
    {"THUE_VAT_KHONGTHU", "S"}, {"THUE_CLGIA_KHONGTHU", "T"},
    {"TON_XNK", "U"},           {"TON_TTDB", "V"},
    {"TON_VAT", "W"},           {"TON_CLGIA", "X"},
};

const char *const kTaxes[] = {"XNK", "TTDB", "VAT", "CLGIA"};

// The four taxes of a stage added up; `pattern` holds "%1" for the tax. A missing amount leaves
// the cell empty rather than counting as 0.
QVariant sumOfFour(const SourceRow &row, const char *pattern)
{
    double sum = 0;
    for (const char *tax : kTaxes) {
        const QString name = QString::fromLatin1(pattern).arg(QLatin1String(tax));
        const QVariant v = numberValue(row.value(name));
        if (v.isNull()) {
            return {};
        }
        sum += v.toDouble();
    }
    return sum;
}

QString sumFormula(const char *column, int first, int last)
{
    return QStringLiteral("=SUM(%1%2:%1%3)").arg(QLatin1String(column)).arg(first).arg(last);
}

QString dayText(const QVariant &value)
{
    const QVariant day = dateValue(value);
    return day.typeId() == QMetaType::QDate ? dayMonthYear(day.toDate()) : QString();
}

// A line's running number, import declaration and its registration date, columns A to C.
void declarationCells(Plan &plan, int row, int number, const SourceRow &r)
{
    plan.put(row, "A", number);
    plan.put(row, "B", trimmed(r.value(QStringLiteral("TKN_LH"))));
    plan.put(row, "C", dateValue(r.value(QStringLiteral("NGAY_DK"))));
}

QString textOf(const QVariant &value)
{
    return trimmed(value).toString();
}

} // namespace

int summaryTotalRow(int lines)
{
    return std::max(kSummaryFirstRow + lines, kSummaryLeastTotalRow);
}

Plan planSummary(const SourceRows &rows, const QString &enterpriseName, const QString &enterpriseCode)
{
    Plan plan(kSummaryFirstRow);
    plan.put(2, "B", Tcvn3::toUnicode(enterpriseName).trimmed().toUpper()).unicode = true;
    plan.put(3, "D", enterpriseCode).unicode = true;
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        declarationCells(plan, row, number++, r);
        for (const auto &[field, column] : kSummaryColumns) {
            plan.put(row, column, numberValue(r.value(QLatin1String(field))));
        }
        plan.nextRow();
    }
    // The sums always run over the template's whole frame, the rows left empty included.
    const int total = summaryTotalRow(int(rows.size()));
    for (const auto &[field, column] : kSummaryColumns) {
        plan.formula(total, column, sumFormula(column, kSummaryFirstRow, total - 1)).bold = true;
    }
    plan.put(total + 1, "B",
             QStringLiteral("Ghi ch\u00f3:Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p ch\u00de"
                            "u tr\u00b8ch nhi\u00d6m v\u00d2 c\u00ac s\u00eb ph\u00b8p l\u00fd, "
                            "t\u00ddnh ch\u00ddnh x\u00b8c,\u00ae\u00f3ng \u00ae\u00be"
                            "n c\u00f1a h\u00e5 s\u00ac thanh kho\u00b6n"));
    plan.put(total + 3, "C", QStringLiteral("Ng\u00ad\u00eai l\u00cbp bi\u00d3u"));
    plan.put(total + 3, "S", QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p"));
    plan.setRow(total);
    return plan;
}

QString exportsSql()
{
    // A declaration amended since keeps its earlier versions under the same key: the current
    // one alone is the schedule's declaration.
    return QStringLiteral(
        "SELECT A.SOTKX, A.NGAY_THX, B.NGAY_DK, C.Ten_VT, D.Ten_HQ FROM DDSTKXFIFO A "
        "INNER JOIN DTOKHAIMD B ON B.SOTK = A.SOTKX AND B.MA_LH = A.MA_LHX AND B.NAMDK = A.NAMDKX "
        "AND B.MA_HQ = A.MA_HQX AND (B.PhienBan_TK IS NULL OR B.PhienBan_TK = ?) "
        "INNER JOIN SLHINHMD C ON C.MA_LH = A.MA_LHX INNER JOIN SHAIQUAN D ON D.MA_HQ = A.MA_HQX "
        "WHERE A._DLanThanhLyID = ? ORDER BY A.DDSTKXFIFOID");
}

SourceRows exportRows(const DossierKey &dossier)
{
    return ReportRows::rowsOf(exportsSql(), {QStringLiteral("CT"), dossier.id}, QStringLiteral("DDSTKXFIFO"));
}

NotCollected planNotCollected(const SourceRows &rows, const SourceRows &exports, const QString &department,
                              const QString &office)
{
    NotCollected out;
    Plan &plan = out.plan;
    plan.put(1, "A", department);
    plan.put(2, "A", Tcvn3::toUnicode(office).trimmed().toUpper()).unicode = true;
    int number = 1;
    for (const SourceRow &r : rows) {
        const int row = plan.row();
        declarationCells(plan, row, number++, r);
        plan.put(row, "D", sumOfFour(r, "TON_DAU_%1"));
        plan.put(row, "E", sumOfFour(r, "TON_%1"));
        plan.put(row, "F", sumOfFour(r, "THUE_%1_KHONGTHU"));
        plan.nextRow();
    }
    const int total = plan.row();
    out.totalRow = total;
    for (const char *column : {"D", "E", "F"}) {
        plan.formula(total, column, sumFormula(column, plan.firstRow(), total - 1)).bold = true;
    }

    plan.put(total + 2, "A", QStringLiteral("II. T\u00ea khai xu\u00cat kh\u00c8u")).bold = true;
    const int heading = total + 3;
    out.headingRow = heading;
    const QList<QPair<const char *, QString>> headings = {
        {"A", QStringLiteral("STT")},
        {"B", QStringLiteral("S\u00e8/LH t\u00ea khai")},
        {"C", QStringLiteral("Ng\u00b5y \u00ae\u00a8ng k\u00fd")},
        {"D", QStringLiteral("Ng\u00b5y th\u00f9c xu\u00cat")},
        {"E", QStringLiteral("\u00a7\u00acn v\u00de H\u00b6i quan m\u00eb t\u00ea khai")},
    };
    for (const auto &[column, text] : headings) {
        plan.put(heading, column, text).bold = true;
    }
    plan.merge(heading, 5, heading, 6);
    int row = heading + 1;
    number = 1;
    for (const SourceRow &r : exports) {
        plan.put(row, "A", number++);
        // Number and type as the schedule writes them, a backslash between.
        plan.put(row, "B",
                 QString(textOf(r.value(QStringLiteral("SOTKX"))) + QLatin1Char('\\')
                         + textOf(r.value(QStringLiteral("Ten_VT")))));
        plan.put(row, "C", dateValue(r.value(QStringLiteral("NGAY_DK"))));
        // The export date stays the text it is written as.
        const QString exported = dayText(r.value(QStringLiteral("NGAY_THX")));
        if (!exported.isEmpty()) {
            plan.put(row, "D", exported).horizontal = Align::Centre;
        }
        plan.put(row, "E", trimmed(r.value(QStringLiteral("Ten_HQ"))));
        plan.merge(row, 5, row, 6);
        ++row;
    }
    out.lastRow = row - 1;

    plan.put(row, "B",
             QStringLiteral("Ghi ch\u00f3:S\u00e8 ti\u00d2n thu\u00d5 xin kh\u00abng thu d\u00f9a theo "
                            "s\u00e8 li\u00d6u m\u00c9u BC15 t\u00f9 khai b\u00b8o c\u00f1a doanh "
                            "nghi\u00d6p."))
        .italic
        = true;
    for (const auto &[column, text] : {std::pair{"B", QStringLiteral("Ng\u00ad\u00eai l\u00cbp bi\u00d3u")},
                                       std::pair{"E", QStringLiteral("Chi c\u00f4c tr\u00ad\u00ebng")}}) {
        Cell &caption = plan.put(row + 1, column, text);
        caption.bold = true;
        caption.horizontal = Align::Centre;
        const int first = columnNumber(QLatin1String(column));
        plan.merge(row + 1, first, row + 1, first + 1);
    }
    plan.setRow(total);
    return out;
}

Form formSummary()
{
    Form form = clsThanhLyBCMoRongForm::reportForm(QStringLiteral("InBC17"));
    form.procedure = QStringLiteral("BC17");
    form.templateName = QStringLiteral("BC17.xls");
    form.firstRow = kSummaryFirstRow;
    form.lastColumn = QStringLiteral("X");
    form.leastLastRow = kSummaryLeastTotalRow;
    form.rightFooter.clear();
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai ho\u00b5n thu\u00d5 n\u00b5o");
    return form;
}

Form formNotCollected()
{
    Form form = clsThanhLyBCMoRongForm::reportForm(QStringLiteral("InBC18"));
    form.procedure = QStringLiteral("BC18");
    form.templateName = QStringLiteral("BC18.xls");
    form.firstRow = 10;
    form.lastColumn = QStringLiteral("F");
    form.leastLastRow = 10; // the total line closes the block, however few the lines
    form.rightFooter.clear();
    form.whenEmpty = WhenEmpty::Message;
    form.emptyText = QStringLiteral("Kh\u00abng c\u00e3 t\u00ea khai kh\u00abng thu n\u00b5o");
    return form;
}

} // namespace ExtendedTax

using namespace ExtendedTax;

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBC17()
{
    const DossierKey batch = dossier();
    const QString name = batch.enterpriseName;
    const QString code = batch.enterprise;
    int total = 0;
    return SettlementReport::write(
        formSummary(), batch,
        [&](const SettlementReport::Source &source) {
            ReportSheet::Plan plan = planSummary(source.main, name, code);
            total = plan.row();
            return plan;
        },
        [&](WorkbookSheet &sheet, const ReportSheet::Plan &) {
            // Written here rather than planned: the place keeps the space the removed word
            // leaves, which a planned text would lose.
            sheet.Range(QStringLiteral("R%1").arg(total + 2))
                .setValue(Tcvn3::toUnicode(ThanhLyE_BC_MR::dateLine(ThanhLyE_BC_MR::footerOf(batch))));
        });
}

clsThanhLyBCMoRongForm::Outcome clsThanhLyBCMoRongForm::InBC18()
{
    const DossierKey batch = dossier();
    const QString office = batch.office;
    NotCollected layout;
    return SettlementReport::write(
        formNotCollected(), batch,
        [&](const SettlementReport::Source &source) {
            m_sql = exportsSql();
            layout = planNotCollected(source.main, exportRows(source.dossier), GetTenCucHQ(office),
                                      GetTenCCHQ(office));
            return layout.plan;
        },
        [&](WorkbookSheet &sheet, const ReportSheet::Plan &) {
            // Section II is ruled on its own, headings included, apart from section I's block.
            PrintKit::frame(sheet.Range(QStringLiteral("A%1:F%2").arg(layout.headingRow).arg(layout.lastRow)),
                            xl::Continuous, xl::Thin);
        });
}
