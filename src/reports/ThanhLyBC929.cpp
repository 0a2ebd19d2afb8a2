#include "ThanhLyBC929.h"

#include "catalogues/GoodsHooks.h"
#include "common/ConnectionPro.h"
#include "common/ErrorReport.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/constants.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "settlement/dossier/DossierCommands.h"

#include <QDir>

namespace ThanhLyBC929 {

namespace {

// What tells form 06 (raw materials) and form 07 (products) apart.
struct Form
{
    const char *entry;
    const char *writer;
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString unicodeNameColumn;
    QString codeColumn;
    QString nothingFound;
    QString templateName;
    int firstRow;
    QString lastColumn;
};

const Form &rawMaterials()
{
    static const Form form{"InBC929_06",
                           "InBC929_06_SQL",
                           QStringLiteral("SNPL"),
                           QStringLiteral("NPLID"),
                           QStringLiteral("TEN_NPL"),
                           QStringLiteral("TEN_NPL1"),
                           QStringLiteral("MA_NPL"),
                           QStringLiteral("Kh«ng cã npl nµo"),
                           QStringLiteral("BCQD929_06.xls"),
                           10,
                           QStringLiteral("F")};
    return form;
}

const Form &products()
{
    static const Form form{"InBC929_07",
                           "InBC929_07_SQL",
                           QStringLiteral("SSP"),
                           QStringLiteral("SPID"),
                           QStringLiteral("TEN_SP"),
                           QStringLiteral("TEN_SP1"),
                           QStringLiteral("MA_SP"),
                           QStringLiteral("Kh«ng cã SP nµo"),
                           QStringLiteral("BCQD79_08.xls"),
                           9,
                           QStringLiteral("E")};
    return form;
}

// The table is ruled down to this row at least, however few the rows.
constexpr int kLeastLastRow = 42;

std::function<QDate()> &printClock()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

QString location(const char *member)
{
    return QStringLiteral("Module:ThanhLyBC929\\Sub:") + QLatin1String(member) + QStringLiteral("()\\");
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
    return value.isNull() ? QString() : value.toString().trimmed();
}

// A text as a value, never a formula: a name beginning with "=" stays the name.
void writeText(WorkbookRange cell, const QString &unicode)
{
    cell.setNumberFormat(QStringLiteral("@"));
    cell.setValue(unicode);
}

void fillPlaceholder(WorkbookRange cell, const QString &placeholder, const QString &by)
{
    QString value = cell.Text();
    writeText(cell, value.replace(placeholder, by));
}

// The signature footer in rows r to r + 2: the customs officer's half in A:B, the enterprise
// director's half from C to the table's last column.
void writeFooter(WorkbookSheet &sheet, int r, const QString &lastColumn)
{
    const QString place = GetTenTinhHQ(office()).remove(QStringLiteral("T\u00d8nh"));
    const QDate day = printClock()();
    const auto block = [&](int row, bool left, const QString &tcvn3) {
        WorkbookRange cells
            = sheet.Range(left ? QStringLiteral("A%1:B%1").arg(row)
                               : QStringLiteral("C%1:%2%3").arg(row).arg(lastColumn).arg(row));
        cells.Merge();
        cells.setHorizontalAlignment(xl::Center);
        writeText(cells, Tcvn3::toUnicode(tcvn3));
        return cells;
    };
    WorkbookRange cells
        = block(r, true,
                place + QStringLiteral(", ngµy ") + QStringLiteral(".......") + QStringLiteral(" th¸ng ")
                    + QStringLiteral("........") + QStringLiteral(" n¨m ") + QStringLiteral(".........."));
    cells.setVerticalAlignment(xl::Center);
    cells.Font().setItalic(true);
    cells = block(r, false,
                  place + QStringLiteral(", ngµy ") + QString::number(day.day()) + QStringLiteral(" th¸ng ")
                      + QString::number(day.month()) + QStringLiteral(" n¨m ") + QString::number(day.year()));
    cells.Font().setItalic(true);
    cells = block(r + 1, true, QStringLiteral("C«ng chøc H¶i quan kiÓm tra, ®èi chiÕu"));
    cells.setVerticalAlignment(xl::Center);
    cells.Font().setBold(true);
    block(r + 1, false, QStringLiteral("Gi¸m ®èc doanh nghiÖp")).Font().setBold(true);
    block(r + 2, true, QStringLiteral("   (Ký tªn, ®ãng dÊu c«ng chøc)"));
    block(r + 2, false, QStringLiteral("   (Ký, ®ãng dÊu, ghi râ hä, tªn)"));
    sheet.Rows(r).AutoFit();
    sheet.Rows(r + 1).AutoFit();
}

void fill(const Form &form, Recordset &rows, WorkbookApplication &excel)
{
    const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(form.templateName);
    WorkbookSheet &sheet = excel.Workbooks().Open(path, 0, true).Worksheets(1);
    const auto &state = Global::state();
    fillPlaceholder(sheet.Range(QStringLiteral("B4")), QStringLiteral("(TenDN)"),
                    Tcvn3::toUnicode(state.Key_TenDNCurr.trimmed()).trimmed());
    fillPlaceholder(sheet.Range(QStringLiteral("B5")), QStringLiteral("(MaDN)"),
                    Tcvn3::toUnicode(state.Key_MADNCurr.trimmed()).trimmed());
    sheet.Activate();
    int row = form.firstRow;
    int sequence = 1;
    // A missing value leaves its cell empty rather than ending the form.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++row, ++sequence) {
        sheet.Range(QStringLiteral("A%1").arg(row)).setValue(sequence);
        writeText(sheet.Range(QStringLiteral("B%1").arg(row)), text(rows.value(form.unicodeNameColumn)));
        writeText(sheet.Range(QStringLiteral("C%1").arg(row)),
                  Tcvn3::toUnicode(text(rows.value(form.codeColumn))).trimmed());
        writeText(sheet.Range(QStringLiteral("D%1").arg(row)), text(rows.value(QStringLiteral("MA_HS"))));
        writeText(sheet.Range(QStringLiteral("E%1").arg(row)),
                  Tcvn3::toUnicode(text(rows.value(QStringLiteral("TEN_DVT")))).trimmed());
    }
    const int last = std::max(row, kLeastLastRow);
    WorkbookRange table
        = sheet.Range(QStringLiteral("A%1:%2%3").arg(form.firstRow).arg(form.lastColumn).arg(last));
    table.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
    table.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
    for (const int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                           xl::InsideHorizontal}) {
        table.Borders(edge).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
    }
    writeFooter(sheet, last + 2, form.lastColumn);
    sheet.Activate();
    excel.setCutCopyMode(false);
    sheet.Range(QStringLiteral("A1")).Select();
    sheet.PrintPreview();
}

bool write(const Form &form, const QString &sql, const QVariantList &params)
{
    SetMouseWait();
    // The names a clerk reads are the Unicode ones; those the catalogue still lacks are made
    // from the TCVN3 names, for this enterprise and office only.
    const bool named
        = ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = TCVN2Unicode(%3) WHERE (%2 IS NULL OR %2 = '') "
                                    "AND MA_DV = ? AND MA_HQ = ?")
                         .arg(form.table, form.unicodeNameColumn, form.nameColumn),
                     {enterprise(), office()});
    const RecordsetPtr rows = named ? OpenRs(sql, params) : nullptr;
    if (!rows) {
        // Reported where it failed.
        SetMouseDefault();
        return false;
    }
    if (rows->recordCount() == 0) {
        SetMouseDefault();
        Dialogs::messageBox(form.nothingFound, MsgStyle::Information, CommonText::notice);
        return false;
    }
    const bool shown = RunWorkbookOutput(location(form.writer),
                                         [&](WorkbookApplication &excel) { fill(form, *rows, excel); });
    SetMouseDefault();
    return shown;
}

// Every catalogue row customs approved for the enterprise at the office, with its unit's name.
bool approved(const Form &form)
{
    const QString sql
        = QStringLiteral("SELECT A.*, B.TEN_DVT FROM %1 A INNER JOIN SDVT B ON A.MA_DVT = B.MA_DVT "
                         "WHERE A.MA_DV = ? AND A.MA_HQ = ? AND A.TrangThai = 2 ORDER BY A.%2")
              .arg(form.table, form.keyColumn);
    return write(form, sql, {enterprise(), office()});
}

} // namespace

bool InBC929_06()
{
    return approved(rawMaterials());
}

bool InBC929_07()
{
    return approved(products());
}

bool InBC929_06_SQL(const QString &sql, const QVariantList &params)
{
    return write(rawMaterials(), sql, params);
}

bool InBC929_07_SQL(const QString &sql, const QVariantList &params)
{
    return write(products(), sql, params);
}

void installHooks()
{
    DossierHooks::set(QStringLiteral("InBC929_06"), [](qint32, const QStringList &) { return InBC929_06(); });
    DossierHooks::set(QStringLiteral("InBC929_07"), [](qint32, const QStringList &) { return InBC929_07(); });
    GoodsHooks::of(true).printApproved = [] { InBC929_06(); };
    GoodsHooks::of(false).printApproved = [] { InBC929_07(); };
}

void setClock(std::function<QDate()> today)
{
    printClock() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

} // namespace ThanhLyBC929
