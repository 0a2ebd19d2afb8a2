#include "SchedulePrints2.h"

#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/GlobalState.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/constants.h"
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

#include <QDate>
#include <QDateTime>
#include <QDir>

#include <functional>

namespace SchedulePrints2 {

namespace {

using CellOf = std::function<QVariant(const Recordset &)>;

struct Column
{
    QString header; // TCVN3
    CellOf value;
};

// A stored value as the cell gets it: numbers as numbers, texts in Unicode, nothing for Null.
QVariant cellValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        return Tcvn3::toUnicode(value.toString().trimmed()).trimmed();
    }
    return value;
}

CellOf field(const char *name)
{
    const QString f = QLatin1String(name);
    return [f](const Recordset &rs) { return cellValue(rs.value(f)); };
}

CellOf typeShortName()
{
    return [](const Recordset &rs) {
        return cellValue(GetTenVTLHByMa(rs.value(QStringLiteral("MA_LH")).toString().trimmed()));
    };
}

// "DD/MM/YYYY", or nothing for a missing date, whichever form the driver gives the date in.
CellOf dayOf(const char *name)
{
    const QString f = QLatin1String(name);
    return [f](const Recordset &rs) -> QVariant {
        const QVariant v = rs.value(f);
        if (v.isNull()) {
            return {};
        }
        QDate date = v.toDate();
        if (!date.isValid() && v.typeId() == QMetaType::QString) {
            date = QDate::fromString(v.toString().left(10), Qt::ISODate);
        }
        return date.isValid() ? QVariant(date.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    };
}

void writeList(qint32 batchKey, const QString &sql, const QString &sheetName, const QString &boldRange,
               const QList<Column> &columns)
{
    const RecordsetPtr rows = OpenRs(sql, {batchKey});
    if (!rows || rows->recordCount() == 0) {
        return;
    }
    RunWorkbookOutput({}, [&](WorkbookApplication &excel) {
        WorkbookSheet &sheet = excel.Workbooks().Add().Worksheets(1);
        sheet.setName(sheetName);
        sheet.Activate();
        sheet.Range(boldRange).Font().setBold(true);
        for (int c = 0; c < columns.size(); ++c) {
            sheet.Cells(1, c + 1).setValue(Tcvn3::toUnicode(columns.at(c).header));
        }
        int r = 2;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++r) {
            for (int c = 0; c < columns.size(); ++c) {
                const QVariant value = columns.at(c).value(*rows);
                // Set as a value of its type: a text beginning with "=" stays text.
                if (!value.isNull()
                    && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                    sheet.Cells(r, c + 1).setValue(value);
                }
            }
        }
        for (int c = 1; c <= columns.size(); ++c) {
            sheet.Columns(c).EntireColumn().AutoFit();
        }
        sheet.Range(QStringLiteral("A1")).Select();
        excel.setVisible(true);
    });
}

// A schedule printed in place on its template's first sheet: the enterprise in the header, one
// line per stored row from a fixed row, the ruled block down to a least row (BK09 ends it with
// its totals), the note, place-and-date line and signatures below.
struct SchedulePrint
{
    QString location;
    QString templateName;
    QString sql;
    QString nothingText; // TCVN3
    int headerRow;       // "(MaDN)" here, "(TenDN)" in the next row
    int firstRow;
    int leastLastRow;
    QChar lastColumn;
    QString rightBlock;  // the footer's right-hand block, as "F%1:H%1"
    QString totals;      // columns summed in the last row of the block
    QList<CellOf> cells; // columns B on
};

void printSchedule(const SchedulePrint &p, qint32 batchKey)
{
    SetMouseWait();
    const RecordsetPtr rows = OpenRs(p.sql, {batchKey});
    if (!rows) {
        SetMouseDefault();
        return;
    }
    if (rows->recordCount() == 0) {
        SetMouseDefault();
        Dialogs::messageBox(p.nothingText, MsgStyle::Information, CommonText::notice);
        return;
    }
    RunWorkbookOutput(p.location, [&](WorkbookApplication &excel) {
        const QString path = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(p.templateName);
        WorkbookSheet &sheet = excel.Workbooks().Open(path, 0, true).Worksheets(1);
        const auto fill = [&sheet](int row, const QString &placeholder, const QString &by) {
            WorkbookRange cell = sheet.Cells(row, 1);
            QString value = cell.Text();
            value.replace(placeholder, by);
            // The header stays text whatever it now looks like.
            cell.setNumberFormat(QStringLiteral("@"));
            cell.setValue(value.trimmed());
        };
        fill(p.headerRow, QStringLiteral("(MaDN)"), Global::state().Key_MADNCurr.trimmed());
        fill(p.headerRow + 1, QStringLiteral("(TenDN)"),
             Tcvn3::toUnicode(Global::state().Key_TenDNCurr.trimmed()).trimmed());
        sheet.Activate();
        int row = p.firstRow;
        int serial = 1;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++row, ++serial) {
            sheet.Cells(row, 1).setValue(QString::number(serial));
            for (int c = 0; c < p.cells.size(); ++c) {
                const QVariant value = p.cells.at(c)(*rows);
                if (!value.isNull()
                    && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                    sheet.Cells(row, c + 2).setValue(value);
                }
            }
        }
        const int lastRow = std::max(row, p.leastLastRow);
        for (const QChar column : p.totals) {
            WorkbookRange total = sheet.Range(QStringLiteral("%1%2").arg(column).arg(lastRow));
            total.setFormula(QStringLiteral("=SUM(%1%2:%1%3)").arg(column).arg(p.firstRow).arg(lastRow - 1));
            total.Font().setBold(true);
        }
        WorkbookRange block
            = sheet.Range(QStringLiteral("A%1:%2%3").arg(p.firstRow).arg(p.lastColumn).arg(lastRow));
        block.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        block.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        for (int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical,
                         xl::InsideHorizontal}) {
            block.Borders(edge).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
        }

        WorkbookRange note = sheet.Range(QStringLiteral("B%1").arg(lastRow + 1));
        note.setHorizontalAlignment(xl::Left);
        note.Font().setItalic(true);
        note.setValue(Tcvn3::toUnicode(
            QStringLiteral("Ghi chó:Gi¸m ®èc doanh nghiÖp chÞu tr¸ch nhiÖm vÒ c¬ së ph¸p lý, tÝnh chÝnh x¸c, "
                           "®óng ®¾n cña hå s¬ thanh kho¶n")));
        const auto merged = [&sheet](const QString &range, const QString &tcvn3, bool bold) {
            WorkbookRange cell = sheet.Range(range);
            cell.Merge();
            cell.setHorizontalAlignment(xl::Center);
            if (bold) {
                cell.Font().setBold(true);
            } else {
                cell.Font().setItalic(true);
            }
            cell.setValue(Tcvn3::toUnicode(tcvn3));
        };
        const QDate today = QDate::currentDate();
        const QString place = GetTenTinhHQ(Global::state().MaHQ.trimmed()).remove(QStringLiteral("TØnh"))
                              + QStringLiteral(", ngµy ") + QString::number(today.day())
                              + QStringLiteral(" th¸ng ") + QString::number(today.month())
                              + QStringLiteral(" n¨m ") + QString::number(today.year());
        merged(p.rightBlock.arg(lastRow + 2), place, false);
        merged(QStringLiteral("B%1:C%1").arg(lastRow + 3), QStringLiteral("Ng\u00adêi lËp biÓu"), true);
        merged(p.rightBlock.arg(lastRow + 3), QStringLiteral("Gi¸m ®èc doanh nghiÖp"), true);
        merged(p.rightBlock.arg(lastRow + 4), QStringLiteral("   (Ký, ghi râ hä tªn)"), false);

        excel.setCutCopyMode(false);
        sheet.Range(QStringLiteral("A1")).Select();
        sheet.PrintPreview();
    });
}

CellOf declarationAndType()
{
    return [](const Recordset &rs) -> QVariant {
        return Tcvn3::toUnicode(rs.value(QStringLiteral("SOTK")).toString().trimmed() + QLatin1Char('/')
                                + rs.value(QStringLiteral("TEN_VT")).toString().trimmed());
    };
}

} // namespace

void InBC07(qint32 batchKey)
{
    // The declaration and the catalogue row are the schedule row's enterprise's own.
    printSchedule(
        {.location = QStringLiteral("Class:clsBK07\\Sub:InBK07()\\"),
         .templateName = QStringLiteral("BK07.xls"),
         .sql = QStringLiteral(
             "SELECT A.*, B.NGAY_DK, B.NGAY_THN_THX, C.TEN_VT, D.TEN_NPL, E.TEN_DVT FROM DNPLNTMAN A "
             "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.MA_LH = B.MA_LH AND A.NAMDK = B.NAMDK "
             "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
             "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
             "INNER JOIN SNPL D ON A.MA_NPL = D.MA_NPL AND A.MA_HQ = D.MA_HQ AND A.MA_DV = D.MA_DV "
             "INNER JOIN SDVT E ON D.MA_DVT = E.MA_DVT "
             "WHERE A._DLanThanhLyID = ? ORDER BY A.DNPLNTMANID"),
         .nothingText = QStringLiteral("Kh«ng cã tê khai nµo"),
         .headerRow = 2,
         .firstRow = 8,
         .leastLastRow = 28,
         .lastColumn = u'H',
         .rightBlock = QStringLiteral("F%1:H%1"),
         .totals = {},
         .cells = {declarationAndType(), dayOf("NGAY_DK"), dayOf("NGAY_THN_THX"), field("MA_NPL"),
                   field("TEN_NPL"), field("LUONG_NT"), field("TEN_DVT")}},
        batchKey);
}

void InBK09A(qint32 batchKey)
{
    printSchedule({.location = QStringLiteral("Class:clsBK09\\Sub:InBK09A()\\"),
                   .templateName = QStringLiteral("BK09.xls"),
                   .sql = QStringLiteral(
                       "SELECT A.*, B.TEN_VT, C.TEN_NPL FROM DCHITIETNT A "
                       "INNER JOIN SLHINHMD B ON A.MA_LH = B.MA_LH "
                       "INNER JOIN SNPL C ON A.MA_NPL = C.MA_NPL AND A.MA_HQ = C.MA_HQ AND A.MA_DV = C.MA_DV "
                       "WHERE A._DLanThanhLyID = ? ORDER BY A.DCHITIETNTID"),
                   .nothingText = QStringLiteral("Kh«ng cã NPL nµo"),
                   .headerRow = 3,
                   .firstRow = 10,
                   .leastLastRow = 32,
                   .lastColumn = u'I',
                   .rightBlock = QStringLiteral("F%1:I%1"),
                   .totals = QStringLiteral("FGHI"),
                   .cells = {declarationAndType(), dayOf("NGAY_NT"), field("MA_NPL"), field("TEN_NPL"),
                             field("NOP_NK"), field("NOP_VAT"), field("NOP_TTDB"), field("NOP_CLGIA")}},
                  batchKey);
}

void InBK09(qint32 batchKey)
{
    // One line per declaration of the schedule, of the current enterprise; those without an
    // actual import date first, as in the BK01 print.
    SetMouseWait();
    const RecordsetPtr rows
        = OpenRs(QStringLiteral(
                     "SELECT A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, C.TEN_VT, B.NGAY_DK, B.NGAY_THN_THX "
                     "FROM DCHITIETNT A "
                     "INNER JOIN DTOKHAIMD B ON A.SOTK = B.SOTK AND A.NAMDK = B.NAMDK AND A.MA_LH = B.MA_LH "
                     "AND A.MA_HQ = B.MA_HQ AND A.MA_DV = B.MA_DV "
                     "INNER JOIN SLHINHMD C ON A.MA_LH = C.MA_LH "
                     "WHERE A.MA_DV = ? AND A._DLanThanhLyID = ? "
                     "GROUP BY A.SOTK, A.MA_LH, A.NAMDK, A.MA_HQ, C.TEN_VT, B.NGAY_DK, B.NGAY_THN_THX "
                     "ORDER BY CASE WHEN B.NGAY_THN_THX IS NULL THEN 0 ELSE 1 END, B.NGAY_THN_THX, A.SOTK, "
                     "A.MA_LH"),
                 {Global::state().Key_MADNCurr.trimmed(), batchKey});
    if (!rows || rows->recordCount() == 0) {
        SetMouseDefault();
        return;
    }
    RunWorkbookOutput(QStringLiteral("Class:clsBK09Form\\Sub:InBK09()\\"), [&](WorkbookApplication &excel) {
        const QString path
            = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(QStringLiteral("BK01.xls"));
        Workbook &book = excel.Workbooks().Open(path, 0, true);
        WorkbookSheet &page = book.Worksheets(1);
        WorkbookSheet &blocks = book.Worksheets(2);
        const auto fill
            = [&blocks](const char *address, const QList<std::pair<QString, QString>> &replacements) {
                  WorkbookRange cell = blocks.Range(QLatin1String(address));
                  QString value = cell.Text();
                  for (const auto &[placeholder, by] : replacements) {
                      value.replace(placeholder, by);
                  }
                  cell.setNumberFormat(QStringLiteral("@"));
                  cell.setValue(value.trimmed());
              };
        const auto copy = [&](const QString &block, const QString &at) {
            blocks.Activate();
            blocks.Range(block).Copy();
            page.Activate();
            page.Range(at).Select();
            page.Paste();
        };
        blocks.Activate();
        fill("B3", {{QStringLiteral("(MADN)"), Global::state().Key_MADNCurr.trimmed()}});
        fill("B4", {{QStringLiteral("(TENDN)"),
                     Tcvn3::toUnicode(Global::state().Key_TenDNCurr.trimmed()).trimmed()}});
        // The subtitle cell may lie in a merged block: the block's first cell holds what it shows.
        blocks.Range(QStringLiteral("C2"))
            .MergeArea()
            .Cells(1, 1)
            .setValue(Tcvn3::toUnicode(QStringLiteral("(Tê khai nhËp hoµn thuÕ)")));
        copy(QStringLiteral("A1:E8"), QStringLiteral("A1"));

        const QList<CellOf> cells{declarationAndType(), dayOf("NGAY_DK"), dayOf("NGAY_THN_THX")};
        int row = 9;
        int serial = 1;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++row, ++serial) {
            page.Cells(row, 1).setValue(QString::number(serial));
            for (int c = 0; c < cells.size(); ++c) {
                const QVariant value = cells.at(c)(*rows);
                if (!value.isNull()
                    && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                    page.Cells(row, c + 2).setValue(value);
                }
            }
        }
        // At least rows 9 to 39; the closing block's first row takes the place of the last framed
        // row, and the line above it is solid.
        const int lastRow = std::max(row, 40);
        WorkbookRange table = page.Range(QStringLiteral("A9:E%1").arg(lastRow));
        table.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        table.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        for (int edge : {xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom, xl::EdgeRight, xl::InsideVertical}) {
            table.Borders(edge).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
        }
        table.Borders(xl::InsideHorizontal).set(xl::Dot, xl::Hairline, xl::ColorIndexAutomatic);
        WorkbookRange end = page.Range(QStringLiteral("A%1:E%2").arg(lastRow - 1).arg(lastRow));
        end.Borders(xl::DiagonalDown).setLineStyle(xl::LineStyleNone);
        end.Borders(xl::DiagonalUp).setLineStyle(xl::LineStyleNone);
        end.Borders(xl::InsideHorizontal).set(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);

        const QDate today = QDate::currentDate();
        blocks.Activate();
        blocks.Range(QStringLiteral("D43"))
            .setValue(Tcvn3::toUnicode(
                GetTenTinhHQ(Global::state().MaHQ.trimmed()).remove(QStringLiteral("TØnh"))
                + QStringLiteral(", ngµy ") + QString::number(today.day()) + QStringLiteral(" th¸ng ")
                + QString::number(today.month()) + QStringLiteral(" n¨m ") + QString::number(today.year())));
        copy(QStringLiteral("A41:E45"), QStringLiteral("A%1").arg(lastRow));

        page.Activate();
        excel.setCutCopyMode(false);
        page.Range(QStringLiteral("A1")).Select();
        page.PrintPreview();
    });
}

void KhaiBaoBK07(qint32 batchKey)
{
    writeList(batchKey,
              QStringLiteral("SELECT * FROM DNPLNTMAN WHERE _DLanThanhLyID = ? ORDER BY DNPLNTMANID"),
              QStringLiteral("BK07"), QStringLiteral("A1:J1"),
              {{QStringLiteral("M· NPL"), field("MA_NPL")},
               {QStringLiteral("Sè TKN"), field("SOTK")},
               {QStringLiteral("M· LH"), typeShortName()},
               {QStringLiteral("N¨m ®¨ng ký"), field("NAMDK")},
               {QStringLiteral("L\u00adîng nép thuÕ"), field("LUONG_NT")}});
}

void KhaiBaoBK09(qint32 batchKey)
{
    writeList(batchKey,
              QStringLiteral("SELECT * FROM DCHITIETNT WHERE _DLanThanhLyID = ? ORDER BY DCHITIETNTID"),
              QStringLiteral("BK09"), QStringLiteral("A1:I1"),
              {{QStringLiteral("Sè TKN"), field("SOTK")},
               {QStringLiteral("Tªn viÕt t¾t lo¹i h×nh"), typeShortName()},
               {QStringLiteral("N¨m §K"), field("NAMDK")},
               {QStringLiteral("Ngµy nép thuÕ"), dayOf("NGAY_NT")},
               {QStringLiteral("M· NPL"), field("MA_NPL")},
               {QStringLiteral("TiÒn nép NK"), field("NOP_NK")},
               {QStringLiteral("TiÒn nép VAT"), field("NOP_VAT")},
               {QStringLiteral("TiÒn nép TT§B"), field("NOP_TTDB")},
               {QStringLiteral("TiÒn nép CL gi¸"), field("NOP_CLGIA")}});
}

} // namespace SchedulePrints2
