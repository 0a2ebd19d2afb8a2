#include "TrackingPrints.h"

#include "RuledList.h"
#include "common/GetDetailByKeyPro.h"
#include "common/core/GlobalState.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "tracking/deadlines/TrackingFigures.h"

namespace TrackingPrints {

namespace {

using RuledList::tcvn3;
using RuledList::text;
using RuledList::typed;

QString unicode(const QString &tcvn3Text)
{
    return Tcvn3::toUnicode(tcvn3Text.trimmed()).trimmed();
}

QVariant field(const Recordset &row, const char *name)
{
    return row.value(QLatin1String(name));
}

WorkbookRange cell(WorkbookSheet &sheet, const char *column, int row)
{
    return sheet.Range(QLatin1String(column) + QString::number(row));
}

QString settlementText(const QVariant &letter)
{
    const QString l = letter.isNull() ? QString() : letter.toString().trimmed();
    if (l.isEmpty()) {
        return QStringLiteral("Ch\u00ada thanh lý");
    }
    if (l == QLatin1String("L")) {
        return QStringLiteral("§ang thanh lý");
    }
    if (l == QLatin1String("H")) {
        return QStringLiteral("§· thanh lý xong");
    }
    return {};
}

// The instance table: what each print's template and table are.
enum class Instance { DeclarationList, OwingTax, SmallTax, StockAfter };

RuledList::Print instance(Instance which, const QString &location)
{
    switch (which) {
    case Instance::DeclarationList:
        return {.templateName = QStringLiteral("BCToKhaiList.xls"),
                .location = location,
                .nothingFound = QStringLiteral("Kh«ng cã sè liÖu"),
                .firstRow = 7,
                .columns = 7,
                .leastLastRow = 50};
    case Instance::OwingTax:
        return {.templateName = QStringLiteral("BCTKDenHanNT.xls"),
                .location = QStringLiteral("Class:clsToKhaiPhaiNopThueForm\\Sub:InBC()\\"),
                .nothingFound = QStringLiteral("Kh«ng cã tê khai nµo"),
                .firstRow = 9,
                .columns = 10,
                .leastLastRow = 25,
                .rowsBelowEntries = 0};
    case Instance::SmallTax:
        return {.templateName = QStringLiteral("BCTKTHUETONNHO.xls"),
                .location = QStringLiteral("Class:clsToKhaiTonNhoForm\\Sub:InBC()\\"),
                .nothingFound = QStringLiteral("Kh«ng cã sè liÖu"),
                .firstRow = 10,
                .columns = 9,
                .leastLastRow = 50};
    case Instance::StockAfter:
        return {.templateName = QStringLiteral("BCNPLTON.xls"),
                .location = QStringLiteral("Class:clsNPLTonTLForm\\Sub:InBC()\\"),
                .nothingFound = QStringLiteral("Kh«ng cã NPL ©n nµo"),
                .firstRow = 7,
                .columns = 5,
                .leastLastRow = 43};
    }
    return {};
}

// "(THANGNAM)" of the owing-tax title: the month after the print's month, as "M-YYYY".
QString nextMonth()
{
    const QDate next = RuledList::today().addMonths(1);
    return QStringLiteral("%1-%2").arg(next.month()).arg(next.year());
}

void owingTaxFooter(WorkbookSheet &sheet, int last)
{
    const GlobalState &g = Global::state();
    const int total = last + 1;
    WorkbookRange sum = cell(sheet, "J", total);
    sum.setFormula(QStringLiteral("=SUM(J8:J%1)").arg(last));
    sum.Font().setBold(true);
    WorkbookRange caption = sheet.Range(QStringLiteral("A%1:I%1").arg(total));
    caption.Merge();
    text(caption, Tcvn3::toUnicode(QStringLiteral("Tæng céng:")));
    caption.Font().setBold(true);

    const QDate day = RuledList::today();
    const QString place = GetTenTinhHQ(g.MaHQ.trimmed()).remove(QStringLiteral("T\u00d8nh"))
                          + QStringLiteral(", ngµy ") + QString::number(day.day()) + QStringLiteral(" th¸ng ")
                          + QString::number(day.month()) + QStringLiteral(" n¨m ")
                          + QString::number(day.year());
    WorkbookRange dated = sheet.Range(QStringLiteral("G%1:J%1").arg(last + 3));
    dated.Merge();
    dated.setHorizontalAlignment(xl::Center);
    text(dated, Tcvn3::toUnicode(place));
    dated.Font().setItalic(true);
    WorkbookRange name = sheet.Range(QStringLiteral("B%1:F%1").arg(last + 4));
    name.Merge();
    text(name, unicode(g.Key_TenDNCurr).toUpper());
    name.Font().setBold(true);
    WorkbookRange office = sheet.Range(QStringLiteral("G%1:J%1").arg(last + 4));
    office.Merge();
    office.setHorizontalAlignment(xl::Center);
    text(office, unicode(QStringLiteral("bé ph©n thanh lý hoµn thuÕ")).toUpper());
    office.Font().setBold(true);
}

} // namespace

bool declarationList(const QString &title, const Recordset &list, const QString &location)
{
    RuledList::Print p = instance(Instance::DeclarationList, location);
    p.header = [&title](WorkbookSheet &sheet) {
        const GlobalState &g = Global::state();
        // The title's leading blanks stay: they place it in the merged heading.
        text(sheet.Range(QStringLiteral("B1")), Tcvn3::toUnicode(title).toUpper());
        text(sheet.Range(QStringLiteral("D2")), g.Key_MADNCurr.trimmed());
        text(sheet.Range(QStringLiteral("D3")), Tcvn3::toUnicode(g.Key_TenDNCurr.trimmed()));
        typed(sheet.Range(QStringLiteral("D4")), RuledList::today());
    };
    p.entry = [](WorkbookSheet &sheet, const Recordset &row, int r, int number) {
        typed(cell(sheet, "A", r), number);
        typed(cell(sheet, "B", r), field(row, "SOTK"));
        text(cell(sheet, "C", r), field(row, "MA_LH").toString().trimmed());
        typed(cell(sheet, "D", r), RuledList::day(field(row, "NGAY_DK")));
        text(cell(sheet, "E", r), Tcvn3::toUnicode(settlementText(field(row, "THANH_LY"))));
        typed(cell(sheet, "F", r), field(row, "SoNgay"));
        typed(cell(sheet, "G", r), field(row, "TongTienThue"));
        return 1;
    };
    return RuledList::print(p, list);
}

bool owingTax(const Recordset &list, const std::function<qint32()> &latestBatch)
{
    RuledList::Print p = instance(Instance::OwingTax, {});
    p.header = [](WorkbookSheet &sheet) {
        const GlobalState &g = Global::state();
        text(sheet.Range(QStringLiteral("B1")), unicode(g.Key_TenDN).toUpper());
        text(sheet.Range(QStringLiteral("E4")), unicode(g.Key_TenDNCurr).toUpper());
        WorkbookRange title = sheet.Range(QStringLiteral("C6"));
        text(title, title.Text().replace(QStringLiteral("(THANGNAM)"), nextMonth()));
    };
    std::optional<qint32> latest;
    p.entry = [&latest, &latestBatch, &p](WorkbookSheet &sheet, const Recordset &row, int r, int number) {
        if (field(row, "IsNhanHS").toInt() != -1) {
            return 0;
        }
        if (!latest) {
            latest = latestBatch ? latestBatch() : TrackingFigures::latestBatch(p.location);
        }
        const TrackingFigures::Owed owed = TrackingFigures::taxOwed(row, *latest);
        if (!owed.owes) {
            return 0;
        }
        typed(cell(sheet, "A", r), number);
        typed(cell(sheet, "B", r), field(row, "SOTK"));
        text(cell(sheet, "C", r), field(row, "MA_LH").toString().trimmed());
        typed(cell(sheet, "D", r), RuledList::day(field(row, "NGAY_DK")));
        typed(cell(sheet, "E", r), RuledList::day(field(row, "Ngay_TH")));
        typed(cell(sheet, "F", r), field(row, "SoNgay"));
        typed(cell(sheet, "J", r), owed.tax);
        int line = r;
        for (const TrackingFigures::OwedLine &l : owed.lines) {
            text(cell(sheet, "G", line), unicode(l.code) + QLatin1Char('/') + unicode(l.name));
            typed(cell(sheet, "H", line), l.quantity);
            text(cell(sheet, "I", line), Tcvn3::toUnicode(l.unit));
            ++line;
        }
        const int taken = std::max<int>(1, int(owed.lines.size()));
        if (taken > 1) {
            for (const char *column : {"A", "B", "C", "D", "E", "F", "J"}) {
                WorkbookRange merged = sheet.Range(
                    QStringLiteral("%1%2:%1%3").arg(QLatin1String(column)).arg(r).arg(r + taken - 1));
                merged.Merge();
                merged.setVerticalAlignment(xl::Center);
            }
        }
        return taken;
    };
    p.rule = [](WorkbookSheet &sheet, int first, int last) {
        WorkbookRange block = sheet.Range(QStringLiteral("A%1:J%2").arg(first).arg(last + 1));
        block.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        block.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        for (const int edge :
             {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical}) {
            block.Borders(edge).set(xl::Continuous, xl::Thin);
        }
        block.Borders(xl::InsideHorizontal).set(xl::Dot, xl::Hairline);
        // A solid line above the total row.
        sheet.Range(QStringLiteral("A%1:J%2").arg(last).arg(last + 1))
            .Borders(xl::InsideHorizontal)
            .set(xl::Continuous, xl::Thin);
    };
    p.below = owingTaxFooter;
    return RuledList::print(p, list);
}

bool smallTax(const SmallTaxHeading &heading, const Recordset &list)
{
    RuledList::Print p = instance(Instance::SmallTax, {});
    p.header = [&heading](WorkbookSheet &sheet) {
        const GlobalState &g = Global::state();
        text(sheet.Range(QStringLiteral("D3")), g.Key_MADNCurr.trimmed());
        text(sheet.Range(QStringLiteral("D4")), Tcvn3::toUnicode(g.Key_TenDNCurr.trimmed()));
        typed(sheet.Range(QStringLiteral("D5")), heading.batch);
        typed(sheet.Range(QStringLiteral("D6")), heading.startDate);
        typed(sheet.Range(QStringLiteral("F7")), heading.threshold);
    };
    p.entry = [](WorkbookSheet &sheet, const Recordset &row, int r, int number) {
        typed(cell(sheet, "A", r), number);
        typed(cell(sheet, "B", r), field(row, "SOTK"));
        text(cell(sheet, "C", r), field(row, "MA_LH").toString().trimmed());
        typed(cell(sheet, "D", r), RuledList::day(field(row, "NGAY_DK")));
        typed(cell(sheet, "E", r), field(row, "Ton"));
        typed(cell(sheet, "F", r), field(row, "TON_XNK"));
        typed(cell(sheet, "G", r), field(row, "TON_TTDB"));
        typed(cell(sheet, "H", r), field(row, "TON_VAT"));
        typed(cell(sheet, "I", r), field(row, "TON_CLGIA"));
        return 1;
    };
    return RuledList::print(p, list);
}

bool stockAfter(qint32 batch, const Recordset &list)
{
    RuledList::Print p = instance(Instance::StockAfter, {});
    p.header = [batch](WorkbookSheet &sheet) {
        const GlobalState &g = Global::state();
        text(sheet.Range(QStringLiteral("C2")), g.Key_MADNCurr.trimmed());
        text(sheet.Range(QStringLiteral("C3")), Tcvn3::toUnicode(g.Key_TenDNCurr.trimmed()));
        typed(sheet.Range(QStringLiteral("C4")), batch);
    };
    p.entry = [](WorkbookSheet &sheet, const Recordset &row, int r, int number) {
        typed(cell(sheet, "A", r), number);
        text(cell(sheet, "B", r), field(row, "Ma_NPL").toString().trimmed());
        text(cell(sheet, "C", r), unicode(field(row, "Ten_NPL").toString()));
        typed(cell(sheet, "D", r), field(row, "TON"));
        text(cell(sheet, "E", r), unicode(field(row, "Ten_DVT").toString()));
        return 1;
    };
    return RuledList::print(p, list);
}

} // namespace TrackingPrints
