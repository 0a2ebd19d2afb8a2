#include "PrintKit.h"

#include "GetDetailByKeyPro.h"
#include "Global.h"
#include "NameLookups.h"
#include "TablePro.h"
#include "WorkbookOutput.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/DayText.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookPrintFinish.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <cmath>

// Every cell is written as the clerk would type it (numbers and day/month/year texts become
// numbers and dates, nothing ever becomes a formula), in Unicode; an empty field leaves its cell
// empty. Counters are plain ints: a long schedule never overflows them.

namespace PrintKit {

QString location(const char *owner, const char *member)
{
    return QStringLiteral("Class:") + QLatin1String(owner) + QStringLiteral("\\Sub:") + QLatin1String(member)
           + QStringLiteral("()\\");
}

QString enterprise()
{
    return Global::state().Key_MADNCurr.trimmed();
}

QString office()
{
    return Global::state().MaHQ.trimmed();
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

QString shown(const QVariant &value)
{
    return Tcvn3::toUnicode(text(value).trimmed()).trimmed();
}

namespace {

QDate dateOf(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed();
        const QDateTime moment = QDateTime::fromString(t, Qt::ISODate);
        return moment.isValid() ? moment.date() : QDate::fromString(t.left(10), Qt::ISODate);
    }
    return value.toDate();
}

bool blank(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

QString dateText(const QVariant &value)
{
    const QDate date = dateOf(value);
    return dayMonthYear(date);
}

QString numberText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        return shown(value);
    }
    // A whole number (a declaration's number, on every row of a year's report) is its digits, as
    // 'g' writes it below 15 digits, without the slow way 'g' takes to them.
    if (std::abs(number) < 1e15 && number == std::trunc(number)) {
        return QString::number(qint64(number));
    }
    return QString::number(number, 'g', 15);
}

QVariant cellValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        return shown(value);
    }
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        return dateText(value);
    }
    return value;
}

void put(WorkbookRange cell, const QVariant &value)
{
    if (!blank(value)) {
        cell.setValue(value);
    }
}

QString declarationText(const QVariant &number, const QVariant &type)
{
    return QString(numberText(number).trimmed() + QStringLiteral("/") + shown(type)).trimmed();
}

void fillPlaceholders(WorkbookRange cell, const QList<std::pair<QString, QString>> &replacements)
{
    QString value = cell.Text();
    for (const auto &[placeholder, by] : replacements) {
        value.replace(placeholder, by);
    }
    cell.setNumberFormat(QStringLiteral("@"));
    cell.setValue(value.trimmed());
}

QList<std::pair<QString, QString>> todayPlaceholders()
{
    const QDate today = QDate::currentDate();
    return {{QStringLiteral("(Ngay)"), QString::number(today.day())},
            {QStringLiteral("(Thang)"), QString::number(today.month())},
            {QStringLiteral("(Nam)"), QString::number(today.year())}};
}

QString placeAndDate(const QString &office)
{
    const QDate today = QDate::currentDate();
    return GetTenTinhHQ(office).remove(QStringLiteral("T\u00d8nh")) + QStringLiteral(", ng\u00b5y ")
           + QString::number(today.day()) + QStringLiteral(" th\u00b8ng ") + QString::number(today.month())
           + QStringLiteral(" n\u00a8m ") + QString::number(today.year());
}

void frame(WorkbookRange block, int insideStyle, int insideWeight)
{
    QList<WorkbookBorder::Line> lines{{xl::DiagonalDown, xl::LineStyleNone, xl::Thin},
                                      {xl::DiagonalUp, xl::LineStyleNone, xl::Thin}};
    for (int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical}) {
        lines.append({edge, xl::Continuous, xl::Thin});
    }
    lines.append({xl::InsideHorizontal, insideStyle, insideWeight});
    WorkbookBorder::setAll(block, lines);
}

WorkbookSheet &openTemplate(WorkbookApplication &excel, const QString &name)
{
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(name);
    return excel.Workbooks().Open(path, 0, true).Worksheets(1);
}

void copyBlock(WorkbookSheet &blocks, const QString &block, WorkbookSheet &page, const QString &at)
{
    blocks.Activate();
    blocks.Range(block).Copy();
    page.Activate();
    page.Range(at).Select();
    page.Paste();
}

void finish(WorkbookApplication &excel, WorkbookSheet &page, bool preview)
{
    page.Activate();
    excel.setCutCopyMode(false);
    page.Range(QStringLiteral("A1")).Select();
    WorkbookPrintFinish::apply(page.Parent());
    if (preview) {
        page.PrintPreview();
    } else {
        excel.setVisible(true);
    }
}

CellOf field(const char *name)
{
    const QString f = QLatin1String(name);
    return [f](const Recordset &rs) { return cellValue(rs.value(f)); };
}

CellOf dayOf(const char *name)
{
    const QString f = QLatin1String(name);
    return [f](const Recordset &rs) -> QVariant {
        const QString day = dateText(rs.value(f));
        return day.isEmpty() ? QVariant() : QVariant(day);
    };
}

CellOf typeShortName(const char *codeField)
{
    const QString f = QLatin1String(codeField);
    return [f](const Recordset &rs) { return cellValue(GetTenVTLHByMa(text(rs.value(f)).trimmed())); };
}

CellOf declarationAndType(const char *numberField, const char *typeField)
{
    const QString number = QLatin1String(numberField);
    const QString type = QLatin1String(typeField);
    return [number, type](const Recordset &rs) -> QVariant {
        return declarationText(rs.value(number), rs.value(type));
    };
}

QList<int> firstColumns(int n)
{
    QList<int> columns;
    for (int c = 1; c <= n; ++c) {
        columns << c;
    }
    return columns;
}

void writeList(WorkbookApplication &excel, const ListLayout &layout, Recordset &rows)
{
    Workbook &book = excel.Workbooks().Add();
    WorkbookSheet &sheet = book.Worksheets(1);
    if (!layout.sheetName.isEmpty()) {
        sheet.setName(layout.sheetName);
    }
    sheet.Activate();
    sheet.Range(layout.boldRange).Font().setBold(true);
    for (int c = 0; c < layout.columns.size(); ++c) {
        sheet.Cells(1, c + 1).setValue(Tcvn3::toUnicode(layout.columns.at(c).header));
    }
    int r = 2;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++r) {
        for (int c = 0; c < layout.columns.size(); ++c) {
            const ListColumn &column = layout.columns.at(c);
            // Set as a value of its type: a text beginning with "=" stays text.
            put(sheet.Cells(r, c + 1), column.serial  ? QVariant(r - 1)
                                       : column.value ? column.value(rows)
                                                      : QVariant());
        }
    }
    for (const int c : layout.fitted) {
        sheet.Columns(c).EntireColumn().AutoFit();
    }
    sheet.Range(QStringLiteral("A1")).Select();
    excel.setVisible(true);
}

void writeBatchList(const QString &sql, const QVariantList &params, const ListLayout &layout)
{
    const RecordsetPtr rows = OpenRs(sql, params);
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) { writeList(excel, layout, *rows); });
}

std::function<QList<QVariant>(const Recordset &)> cellsOf(const QList<CellOf> &columns)
{
    return [columns](const Recordset &rs) {
        QList<QVariant> cells;
        cells.reserve(columns.size());
        for (const CellOf &column : columns) {
            cells << column(rs);
        }
        return cells;
    };
}

bool printInPlace(const InPlacePrint &p)
{
    SetMouseWait();
    const RecordsetPtr rows = OpenRs(p.sql, p.params);
    if (!rows) {
        // OpenRs has reported the failure.
        SetMouseDefault();
        return false;
    }
    if (rows->recordCount() == 0) {
        SetMouseDefault();
        Dialogs::messageBox(p.nothingText, MsgStyle::Information, CommonText::notice);
        return false;
    }
    return RunWorkbookOutput(p.location, [&](WorkbookApplication &excel) {
        WorkbookSheet &sheet = openTemplate(excel, p.templateName);
        fillPlaceholders(sheet.Cells(p.headerRow, 1), {{QStringLiteral("(MaDN)"), p.enterprise}});
        fillPlaceholders(sheet.Cells(p.headerRow + 1, 1),
                         {{QStringLiteral("(TenDN)"), shown(p.enterpriseName)}});
        sheet.Activate();
        int row = p.firstRow;
        int serial = 1;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++row, ++serial) {
            put(sheet.Cells(row, 1), QString::number(serial));
            const QList<QVariant> cells = p.cells(*rows);
            for (int c = 0; c < cells.size(); ++c) {
                put(sheet.Cells(row, c + 2), cells.at(c));
            }
        }
        const int lastRow = std::max(row, p.leastLastRow);
        for (const QChar column : p.totals) {
            WorkbookRange total = sheet.Range(QStringLiteral("%1%2").arg(column).arg(lastRow));
            total.setFormula(QStringLiteral("=SUM(%1%2:%1%3)").arg(column).arg(p.firstRow).arg(lastRow - 1));
            total.Font().setBold(true);
        }
        frame(sheet.Range(QStringLiteral("A%1:%2%3").arg(p.firstRow).arg(p.lastColumn).arg(lastRow)),
              xl::Continuous, xl::Thin);

        WorkbookRange note = sheet.Range(QStringLiteral("B%1").arg(lastRow + 1));
        note.setHorizontalAlignment(xl::Left);
        note.Font().setItalic(true);
        note.setValue(Tcvn3::toUnicode(
            QStringLiteral("Ghi chó:Gi¸m ®èc doanh nghiÖp chÞu tr¸ch nhiÖm vÒ c¬ së ph¸p lý, tÝnh chÝnh x¸c, "
                           "®óng ®¾n cña hå s¬ thanh kho¶n")));
        const auto merged = [&sheet](const QString &range, const QString &tcvn3, bool bold) {
            WorkbookRange block = sheet.Range(range);
            block.Merge();
            block.setHorizontalAlignment(xl::Center);
            if (bold) {
                block.Font().setBold(true);
            } else {
                block.Font().setItalic(true);
            }
            block.setValue(Tcvn3::toUnicode(tcvn3));
        };
        merged(p.rightBlock.arg(lastRow + 2), placeAndDate(p.office), false);
        merged(QStringLiteral("B%1:C%1").arg(lastRow + 3),
               QStringLiteral("Ng\u00ad\u00eai l\u00cbp bi\u00d3u"), true);
        merged(p.rightBlock.arg(lastRow + 3), QStringLiteral("Gi\u00b8m \u00ae\u00e8c doanh nghi\u00d6p"),
               true);
        merged(p.rightBlock.arg(lastRow + 4), QStringLiteral("   (K\u00fd, ghi r\u00e2 h\u00e4 t\u00aan)"),
               false);
        finish(excel, sheet, true);
    });
}

} // namespace PrintKit
