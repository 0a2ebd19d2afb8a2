#include "WorkbookDump.h"

#include "Workbook.h"
#include "WorkbookData.h"
#include "WorkbookNumberFormat.h"

#include <QStringList>

namespace {

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString number(double value)
{
    return WorkbookNumberFormat::general(value);
}

QString colorText(const WorkbookColor &color)
{
    switch (color.kind) {
    case WorkbookColor::Kind::None:
    case WorkbookColor::Kind::Auto:
        return QStringLiteral("auto");
    default:
        break;
    }
    return QString::number(color.resolvedRgb(), 16).rightJustified(6, QLatin1Char('0')).toUpper();
}

QString lineText(const QString &side, const WorkbookLine &line)
{
    QString text = side + QLatin1Char(' ') + line.style;
    if (line.color.isSet() && line.color.kind != WorkbookColor::Kind::Auto) {
        text += QLatin1Char(' ') + colorText(line.color);
    }
    return text;
}

// The formats of a style that differ from the default one.
QStringList formatParts(const WorkbookCellStyle &style, const WorkbookCellStyle &base)
{
    QStringList parts;
    const WorkbookFontStyle &f = style.font;
    QStringList font;
    if (f.name != base.font.name || f.size != base.font.size) {
        font << f.name << number(f.size);
    }
    if (f.bold) {
        font << QStringLiteral("bold");
    }
    if (f.italic) {
        font << QStringLiteral("italic");
    }
    if (!f.underline.isEmpty()) {
        font << QStringLiteral("underline ") + f.underline;
    }
    if (f.strike) {
        font << QStringLiteral("strike");
    }
    if (colorText(f.color) != colorText(base.font.color)) {
        font << QStringLiteral("colour ") + colorText(f.color);
    }
    if (!font.isEmpty()) {
        parts << QStringLiteral("font ") + font.join(QLatin1Char(' '));
    }
    if (style.fill.pattern != QLatin1String("none")) {
        parts << QStringLiteral("fill ") + style.fill.pattern + QLatin1Char(' ')
                     + colorText(style.fill.foreground);
    }
    if (style.numberFormat != base.numberFormat) {
        parts << QStringLiteral("format ") + quoted(style.numberFormat);
    }
    const WorkbookAlignment &a = style.alignment;
    QStringList align;
    if (!a.horizontal.isEmpty()) {
        align << QStringLiteral("h ") + a.horizontal;
    }
    if (!a.vertical.isEmpty()) {
        align << QStringLiteral("v ") + a.vertical;
    }
    if (a.wrap) {
        align << QStringLiteral("wrap");
    }
    if (a.rotation) {
        align << QStringLiteral("rotation ") + QString::number(a.rotation);
    }
    if (!align.isEmpty()) {
        parts << QStringLiteral("align ") + align.join(QLatin1Char(' '));
    }
    const WorkbookBorderStyle &b = style.border;
    QStringList lines;
    for (const auto &[name, line] :
         {std::pair{QStringLiteral("left"), &b.left}, std::pair{QStringLiteral("top"), &b.top},
          std::pair{QStringLiteral("bottom"), &b.bottom}, std::pair{QStringLiteral("right"), &b.right}}) {
        if (line->isSet()) {
            lines << lineText(name, *line);
        }
    }
    if (b.diagonal.isSet()) {
        lines << lineText(b.diagonalDown && b.diagonalUp ? QStringLiteral("diagonals")
                          : b.diagonalDown               ? QStringLiteral("diagonal-down")
                                                         : QStringLiteral("diagonal-up"),
                          b.diagonal);
    }
    if (!lines.isEmpty()) {
        parts << QStringLiteral("border ") + lines.join(QStringLiteral(", "));
    }
    return parts;
}

QString valueText(const WorkbookValue &value)
{
    switch (value.kind) {
    case WorkbookValue::Kind::Number:
        return QStringLiteral("number ") + number(value.number);
    case WorkbookValue::Kind::Text:
        return QStringLiteral("text ") + quoted(value.text);
    case WorkbookValue::Kind::Boolean:
        return value.number != 0 ? QStringLiteral("boolean TRUE") : QStringLiteral("boolean FALSE");
    case WorkbookValue::Kind::Error:
        return QStringLiteral("error ") + value.text;
    case WorkbookValue::Kind::Empty:
        break;
    }
    return QStringLiteral("blank");
}

void dumpSheet(QStringList &out, const WorkbookData &data, int index)
{
    const WorkbookSheetData &sheet = *data.sheets[size_t(index)];
    const WorkbookCellStyle &base = data.styles.defaultStyle();
    QString title = QStringLiteral("sheet ") + quoted(sheet.name);
    if (index == data.activeSheet) {
        title += QStringLiteral(" active");
    }
    if (sheet.visibility != WorkbookSheetData::Visibility::Visible) {
        title += QStringLiteral(" hidden");
    }
    if (sheet.view == xl::PageBreakPreview) {
        title += QStringLiteral(" page-break preview");
    } else if (sheet.view == xl::PageLayoutView) {
        title += QStringLiteral(" page layout");
    }
    out << title;
    for (const auto &[column, settings] : sheet.columns) {
        if (settings.isDefault()) {
            continue;
        }
        QString line = QStringLiteral("  column ") + WorkbookAddress::columnLetters(column);
        if (settings.width >= 0) {
            line += QStringLiteral(" width ") + number(settings.width);
        }
        if (settings.hidden) {
            line += QStringLiteral(" hidden");
        }
        if (settings.style >= 0) {
            line += QStringLiteral(" | ")
                    + formatParts(data.styles.at(settings.style), base).join(QStringLiteral(" | "));
        }
        out << line;
    }
    for (const auto &[row, rowData] : sheet.rows) {
        if (rowData.height >= 0 || rowData.hidden || rowData.style >= 0) {
            QString line = QStringLiteral("  row ") + QString::number(row);
            if (rowData.height >= 0) {
                line += QStringLiteral(" height ") + number(rowData.height);
            }
            if (rowData.hidden) {
                line += QStringLiteral(" hidden");
            }
            if (rowData.style >= 0) {
                line += QStringLiteral(" | ")
                        + formatParts(data.styles.at(rowData.style), base).join(QStringLiteral(" | "));
            }
            out << line;
        }
    }
    WorkbookData::Evaluation evaluation(data);
    sheet.forEachRow([&](int row, const WorkbookRowData &rowData) {
        for (const WorkbookCell &cell : rowData.cells) {
            const WorkbookCellStyle &style = data.styles.at(cell.style);
            QStringList parts;
            QString content
                = QStringLiteral("  ") + WorkbookAddress::cellName(row, cell.column) + QLatin1Char(' ');
            const WorkbookValue value = evaluation.value(index, row, cell.column);
            if (cell.hasFormula()) {
                content += QStringLiteral("=") + cell.formula() + QStringLiteral(" -> ");
            }
            content += valueText(value);
            if (value.kind == WorkbookValue::Kind::Number || value.kind == WorkbookValue::Kind::Boolean) {
                content += QStringLiteral(" shows ")
                           + quoted(WorkbookNumberFormat::text(value, style.numberFormat));
            }
            parts << content;
            parts << formatParts(style, base);
            out << parts.join(QStringLiteral(" | "));
        }
    });
    for (const WorkbookRect &merge : sheet.merges) {
        out << QStringLiteral("  merged ") + WorkbookAddress::name(merge);
    }
    if (sheet.autoFilter) {
        out << QStringLiteral("  filter ") + WorkbookAddress::name(*sheet.autoFilter);
    }
    const WorkbookPageSetupData &page = sheet.pageSetup;
    const WorkbookPageSetupData defaults;
    QStringList setup;
    if (page.orientation) {
        setup << (page.orientation == 2 ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    }
    if (page.paperSize) {
        setup << QStringLiteral("paper ") + QString::number(page.paperSize);
    }
    if (page.left != defaults.left || page.right != defaults.right || page.top != defaults.top
        || page.bottom != defaults.bottom || page.header != defaults.header
        || page.footer != defaults.footer) {
        setup << QStringLiteral("margins %1 %2 %3 %4 %5 %6")
                     .arg(number(page.left), number(page.right), number(page.top), number(page.bottom),
                          number(page.header), number(page.footer));
    }
    if (page.fitToPage) {
        setup << QStringLiteral("fit %1x%2").arg(page.fitToWidth).arg(page.fitToHeight);
    } else if (page.scale != 100) {
        setup << QStringLiteral("zoom %1").arg(page.scale);
    }
    if (page.centerHorizontally) {
        setup << QStringLiteral("centred across");
    }
    if (page.centerVertically) {
        setup << QStringLiteral("centred down");
    }
    if (page.printTitleRows) {
        setup << QStringLiteral("title rows %1:%2")
                     .arg(page.printTitleRows->first)
                     .arg(page.printTitleRows->second);
    }
    if (page.printArea) {
        setup << QStringLiteral("area ") + WorkbookAddress::name(*page.printArea);
    }
    if (!page.headerText.isEmpty()) {
        setup << QStringLiteral("header ") + quoted(page.headerText);
    }
    if (!page.footerText.isEmpty()) {
        setup << QStringLiteral("footer ") + quoted(page.footerText);
    }
    if (!setup.isEmpty()) {
        out << QStringLiteral("  page ") + setup.join(QStringLiteral(", "));
    }
    QStringList breaks;
    for (int row : sheet.rowBreaks) {
        breaks << QStringLiteral("row ") + QString::number(row);
    }
    for (int column : sheet.columnBreaks) {
        breaks << QStringLiteral("column ") + WorkbookAddress::columnLetters(column);
    }
    if (!breaks.isEmpty()) {
        out << QStringLiteral("  breaks ") + breaks.join(QStringLiteral(", "));
    }
}

} // namespace

QString WorkbookDump::text(const Workbook &workbook)
{
    QStringList out;
    const WorkbookData &data = workbook.data();
    const WorkbookCellStyle &base = data.styles.defaultStyle();
    out << QStringLiteral("workbook font ") + base.font.name + QLatin1Char(' ') + number(base.font.size)
               + (data.calculation == xl::CalculationManual ? QStringLiteral(" calculation manual")
                  : data.calculation == xl::CalculationSemiautomatic
                      ? QStringLiteral(" calculation semiautomatic")
                      : QString());
    for (int i = 0; i < int(data.sheets.size()); ++i) {
        dumpSheet(out, data, i);
    }
    for (const WorkbookDefinedName &name : data.names) {
        out << QStringLiteral("name ") + quoted(name.name)
                   + (name.localSheet >= 0 ? QStringLiteral(" of sheet %1").arg(name.localSheet + 1)
                                           : QString())
                   + QStringLiteral(" = ") + name.formula;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
