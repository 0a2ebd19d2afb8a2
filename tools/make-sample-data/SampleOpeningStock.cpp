#include "SampleOpeningStock.h"

#include "SampleRandom.h"
#include "SampleYear.h"
#include "platform/core/Error.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <algorithm>
#include <cmath>

namespace SampleOpeningStock {

namespace {

QString cell(const char *column, int row)
{
    return QLatin1String(column) + QString::number(row);
}

Cell text(const QString &tcvn3)
{
    return {Tcvn3::toUnicode(tcvn3), Cell::Kind::Typed};
}

void write(WorkbookSheet &sheet, const Cells &cells)
{
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        WorkbookRange range = sheet.Range(it.key());
        switch (it->kind) {
        case Cell::Kind::Typed:
            range.setValue(it->value);
            break;
        case Cell::Kind::Text:
            range.setNumberFormat(QStringLiteral("@"));
            range.setValue(it->value);
            break;
        case Cell::Kind::Formula:
            range.setFormula(it->value.toString());
            break;
        }
    }
}

} // namespace

Cells importHeader(const QString &type, const QString &partner)
{
    return {
        {QStringLiteral("D5"), {type}},
        {QStringLiteral("E5"), text(partner)},
        {QStringLiteral("L5"), {QStringLiteral("CN")}},
        {QStringLiteral("M5"), {SampleYear::seaGate()}},
        {QStringLiteral("N5"), {QStringLiteral("CIF")}},
        {QStringLiteral("O5"), {QStringLiteral("TTR")}},
        {QStringLiteral("P5"), {QStringLiteral("USD")}},
        {QStringLiteral("AP5"), {QStringLiteral("1")}},
        {QStringLiteral("AX5"), {QStringLiteral("N")}},
    };
}

void addLine(Book &book, int layout, int row, int number, const QDate &date, const QString &code,
             const QString &name, const QString &unitName, double quantity, double h, double rate,
             double dutyRate, const QString &hsCode)
{
    Cells &g = book.goods;
    g[cell("A", row)] = {row - 4};
    g[cell("B", row)] = {number};
    g[cell("C", row)] = {date};
    g[cell("D", row)] = text(code);
    g[cell("E", row)] = text(name);
    g[cell("F", row)] = text(unitName);
    g[cell("G", row)] = {quantity};
    g[cell("H", row)] = {h};
    g[cell("I", row)] = {rate};
    g[cell("J", row)] = {dutyRate};
    if (layout == 1) {
        g[cell("K", row)] = {hsCode, Cell::Kind::Text};
    } else {
        g[cell("K", row)] = {0};
        g[cell("L", row)] = {10};
        g[cell("M", row)] = {hsCode, Cell::Kind::Text};
    }
}

Book fromYear(const SampleYear &year, int layout, int lines,
              const std::function<QString(const QString &unitCode)> &unitName)
{
    // Its own stream, so the year stays what it is for its seed.
    SampleRandom random(0x5107C000u + quint32(layout));
    Book book;
    const QList<SampleYear::Material> &materials = year.materials();
    const QList<SampleYear::Partner> &suppliers = year.suppliers();
    book.header = importHeader(SampleYear::importType(),
                               suppliers.isEmpty() ? QStringLiteral("Supplier") : suppliers.first().name);
    int row = 5;
    int number = 90001;
    const QDate first(SampleYear::kYear - 1, 10, 1);
    while (row - 5 < lines && !materials.isEmpty()) {
        const QDate date = first.addDays(random.below(80));
        const double rate = 23000 + 10 * random.below(100);
        const int count = std::min(lines - (row - 5), random.between(3, 10));
        for (int k = 0; k < count; ++k, ++row) {
            const SampleYear::Material &m = materials.at(random.below(int(materials.size())));
            const double quantity = std::round(random.between(10.0, 2000.0) * 100) / 100;
            const double price = std::round(m.priceUsd * 10000) / 10000;
            // Layout 1 gives the duty paid in dong, layout 2 the unit price.
            const double h = layout == 1 ? std::round(price * quantity * rate * m.duty / 100) : price;
            addLine(book, layout, row, number, date, m.code, m.name, unitName(m.unit), quantity, h, rate,
                    m.duty, m.hsCode);
        }
        ++number;
    }
    return book;
}

bool save(const Book &book, const QString &path, QString *error)
{
    try {
        WorkbookApplication application;
        Workbook &workbook = application.Workbooks().Add();
        write(workbook.Worksheets(1), book.goods);
        write(workbook.Worksheets(2), book.header);
        workbook.SaveAs(path);
        return true;
    } catch (const Error &e) {
        if (error) {
            *error = e.description();
        }
        return false;
    }
}

} // namespace SampleOpeningStock
