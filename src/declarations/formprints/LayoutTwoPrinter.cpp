#include "LayoutTwoPrinter.h"

#include "clsInTKNHapvaXuat.h"
#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "common/core/constants.h"
#include "common/mdFormatNumber.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/core/Rounding.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookRange.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <QDate>
#include <QDateTime>

void clsInTKNHapvaXuat::FillMDN(const QString &colfrom, qint16 rowfrom, const QString &MDNGC,
                                WorkbookSheet &wsPL)
{
    LayoutTwo::fillBoxes(wsPL, colfrom, rowfrom, MDNGC);
}

namespace LayoutTwo {

QString templateName(const Form &form)
{
    return form.baseName + QStringLiteral(".xls");
}

QString copyName(const Form &form, const QVariant &sotk)
{
    return form.baseName + QLatin1Char('_') + plain(sotk) + QStringLiteral(".xls");
}

bool print(const Form &form, qint32 key, const Fill &fill)
{
    return print(form, QStringLiteral("SELECT * FROM DToKhaiMD WHERE _DToKhaiMDID = ?"), key, fill);
}

bool print(const Form &form, const QString &declarationSql, qint32 key, const Fill &fill)
{
    const RecordsetPtr declaration = OpenRs(declarationSql, {key});
    if (!declaration) {
        return false; // told by OpenRs
    }
    if (declaration->recordCount() == 0) {
        Dialogs::messageBox(
            QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
            MsgStyle::Exclamation, CommonText::notice);
        return false;
    }
    WorkbookPrintFrame frame;
    frame.templateName = templateName(form);
    frame.copyName = copyName(form, declaration->value(QStringLiteral("SOTK")));
    frame.location = form.location;
    frame.notices = PrintNotices::Form;
    return WorkbookPrint::run(frame, [&](WorkbookApplication &excel, Workbook &book) {
        Sheets sheets{};
        for (int i = 0; i < int(sheets.size()); ++i) {
            sheets[size_t(i)] = &book.Worksheets(i + 1);
        }
        sheets[0]->Activate();
        if (!fill(excel, book, sheets, *declaration)) {
            return false;
        }
        book.Sheets(3).setVisible(false);
        excel.Range(QStringLiteral("A1")).Select();
        book.Save();
        sheets[0]->Activate();
        return true;
    });
}

QString plain(const QVariant &value)
{
    return plainText(value);
}

QString text(const QVariant &value)
{
    return TCVN3ToUnicodeTrim(value);
}

QString name(const QVariant &value)
{
    return text(value).remove(QLatin1Char('\r'));
}

QString number(const QVariant &value, std::optional<int> decimals)
{
    return FormatNumberVN(plain(value), decimals);
}

QString date(const QVariant &value, const QString &format)
{
    if (value.isNull()) {
        return {};
    }
    const QDateTime at = value.toDateTime();
    return at.isValid() ? at.toString(format) : QString();
}

QString lookup(const QString &table, const QString &keyColumn, const QString &resultColumn,
               const QVariant &code)
{
    return TCVN3ToUnicodeTrim(
        GetValueByKey(keyColumn, resultColumn, table, code.isNull() ? QString() : code));
}

double wholeUnits(const QVariant &value)
{
    return value.isNull() ? 0.0 : Rounding::round(value.toDouble(), 0, Rounding::Mode::HalfToEven);
}

void put(WorkbookApplication &excel, const QString &address, const QVariant &value)
{
    excel.Range(address).setValue(value);
}

void writeReceipt(WorkbookApplication &excel, const QString &address, const QString &number)
{
    WorkbookRange receipt = excel.Range(address);
    receipt.setValue(text(QString(QStringLiteral("S\u00e8 TN K\u00a7T:") + number)));
    receipt.Font().setSize(10);
    receipt.setHorizontalAlignment(xl::Right);
    receipt.setVerticalAlignment(xl::Bottom);
}

QString dateLine(const QDate &day)
{
    return text(QStringLiteral("Ng\u00b5y %1 th\u00b8ng %2 n\u00a8m %3")
                    .arg(day.day())
                    .arg(day.month())
                    .arg(day.year()));
}

void writeImportPapers(WorkbookApplication &excel, const std::function<QVariant(const char *column)> &column)
{
    const struct
    {
        int row;
        const char *originals;
        const char *copies;
    } papers[] = {{44, "_CT_HDTM_BC", "_CT_HDTM_BS"},
                  {45, "_CT_HDonTM_BC", "_CT_HDonTM_BS"},
                  {46, "_CT_BK_BC", "_CT_BK_BS"},
                  {47, "_CT_VD_BC", "_CT_VD_BS"}};
    for (const auto &p : papers) {
        put(excel, QStringLiteral("J%1").arg(p.row), plain(column(p.originals)));
        put(excel, QStringLiteral("O%1").arg(p.row), plain(column(p.copies)));
    }
}

QString packageText(const QVariant &packages, const QList<PackagePart> &parts)
{
    QString first;
    if (!packages.isNull()) {
        first = QStringLiteral("S\u00e8 ki\u00d6n: ") + number(packages);
    }
    QString rest;
    for (const PackagePart &part : parts) {
        if (part.value.isNull()) {
            continue;
        }
        // The separator follows the packages alone, as the form always printed it.
        if (!first.isEmpty()) {
            rest += QStringLiteral("; ");
        }
        rest += part.label + number(part.value) + part.unit;
    }
    return text(QString(first + rest));
}

QStringList boxCells(const QString &colfrom, int rowfrom, const QString &code)
{
    const int n = int(code.trimmed().size());
    QStringList cells;
    if (colfrom.isEmpty()) {
        return cells;
    }
    for (int i = 0; i < n; ++i) {
        const QString column = colfrom.size() == 1 ? QString(QChar(colfrom.at(0).unicode() + i))
                                                   : colfrom.left(1) + QChar(colfrom.at(1).unicode() + i);
        cells << column + QString::number(rowfrom);
    }
    return cells;
}

void fillBoxes(WorkbookSheet &sheet, const QString &colfrom, int rowfrom, const QString &code)
{
    // Codes come from the database; their blanks are not boxes.
    const QString trimmed = code.trimmed();
    const QStringList cells = boxCells(colfrom, rowfrom, trimmed);
    for (int i = 0; i < cells.size(); ++i) {
        sheet.Range(cells.at(i)).setValue(QString(trimmed.at(i)));
    }
}

QList<AnnexPlace> annexPlaces(const QList<bool> &twoSlots)
{
    QList<AnnexPlace> places;
    places.reserve(twoSlots.size());
    int page = 1;
    int used = 0;
    for (int k = 0; k < twoSlots.size(); ++k) {
        const int need = twoSlots.at(k) ? 2 : 1;
        if (used > 0 && used + need > kAnnexSlots) {
            ++page;
            used = 0;
        }
        places.append({page, used});
        used += need;
    }
    return places;
}

int goodsRows(const QList<bool> &twoSlots)
{
    int rows = 0;
    for (bool two : twoSlots) {
        rows += two ? 2 : 1;
    }
    return rows;
}

void hideAnnexSheets(const Sheets &sheets)
{
    for (const int sheet : {1, 2, 4}) {
        sheets[size_t(sheet)]->setVisible(false);
    }
}

void appendAnnexPage(WorkbookApplication &excel, const Sheets &sheets, int page)
{
    WorkbookSheet &annex = *sheets[1];
    WorkbookSheet &blank = *sheets[2];
    blank.Activate();
    blank.Rows(QStringLiteral("1:%1").arg(kAnnexPageRows)).Copy();
    annex.Range(QStringLiteral("A%1").arg(annexTop(page) + 1)).PasteSpecial(xl::PasteAll);
    excel.setCutCopyMode(false);
    annex.Activate();
}

void GoodsTotals::add(const QVariant &lineValue, const QVariant &lineDuty, const QVariant &lineVat,
                      const QVariant &lineExcise, const QVariant &lineOther)
{
    value += lineValue.isNull() ? 0.0 : Rounding::round(lineValue.toDouble(), 4);
    duty += wholeUnits(lineDuty);
    vat += wholeUnits(lineVat) + wholeUnits(lineExcise);
    other += wholeUnits(lineOther);
}

void writePageTotals(WorkbookApplication &excel, int page, const QString &valueText,
                     const GoodsTotals &totals)
{
    const int top = annexTop(page);
    put(excel, QStringLiteral("AE%1").arg(top + 18), valueText);
    put(excel, QStringLiteral("H%1").arg(top + 30), number(totals.duty, 0));
    put(excel, QStringLiteral("W%1").arg(top + 30), number(totals.vat, 0));
    put(excel, QStringLiteral("AB%1").arg(top + 30), number(totals.other, 0));
}

void writeAnnexPages(WorkbookApplication &excel, const Sheets &sheets, const QList<AnnexPlace> &places,
                     const QVariant &sotk, const QString &firstDate, const QString &date,
                     const std::function<void(qsizetype k, const AnnexPlace &place)> &line,
                     const std::function<void(int page)> &pageEnd)
{
    sheets[1]->Activate();
    put(excel, QStringLiteral("J3"), 1);
    put(excel, QStringLiteral("J5"), firstDate);
    put(excel, QStringLiteral("J4"), sotk);
    int page = 1;
    for (qsizetype k = 0; k < places.size(); ++k) {
        const AnnexPlace &place = places.at(k);
        if (place.page != page) {
            pageEnd(page);
            page = place.page;
            const int top = annexTop(page);
            appendAnnexPage(excel, sheets, page);
            put(excel, QStringLiteral("J%1").arg(top + 3), page);
            put(excel, QStringLiteral("J%1").arg(top + 5), date);
            put(excel, QStringLiteral("J%1").arg(top + 4), sotk);
        }
        line(k, place);
    }
    pageEnd(page);
}

int annexPages(const QList<AnnexPlace> &places)
{
    return places.isEmpty() ? 0 : places.constLast().page;
}

void installLinks()
{
    // "In TK 79": a printer a click, on the declaration the window shows.
    ImportDeclarationLinks::set(QStringLiteral("clsInTKNHapvaXuat"), [](clsToKhaiNhapForm &form) {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = form.key_ToKhaiID;
        print.isSXXK = true;
        print.InTKNKKDasExcel30();
    });
    ExportDeclarationLinks::set(QStringLiteral("clsInTKNHapvaXuat"), [](clsToKhaiXuatForm &form) {
        clsInTKNHapvaXuat print;
        print.key_ToKhaiID = form.key_ToKhaiID;
        print.isSXXK = true;
        print.InTKXKKDasExcel30();
    });
}

} // namespace LayoutTwo
