#include "QuanLyToKhaiPrint.h"

#include "ClsQuanLyToKhaiForm.h"
#include "common/TablePro.h"
#include "common/WorkbookOutput.h"
#include "common/core/GlobalState.h"
#include "platform/core/Error.h"
#include "platform/settings/AppPaths.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookList.h"
#include "platform/workbooks/WorkbookSheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace QuanLyToKhaiPrint {

namespace {

constexpr int kFirstRow = 5;

struct ListSource
{
    const char *table;
    const char *key;
    const char *catalogue;
    const char *code;
};

ListSource sourceOf(CatalogueKind kind)
{
    switch (kind) {
    case CatalogueKind::RawMaterials:
        return {"KBNPL", "KBNPLID", "SNPL", "MA_NPL"};
    case CatalogueKind::Products:
        return {"KBSP", "KBSPID", "SSP", "MA_SP"};
    case CatalogueKind::Norms:
        break;
    }
    return {"KBDM", "KBDMID", "SSP", "MA_SP"};
}

// A value as typed into the cell: texts in Unicode, dates as dates, empty fields empty.
QVariant cellValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.isEmpty() ? QVariant() : QVariant(Tcvn3::toUnicode(text));
    }
    return value;
}

QVariant dateValue(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDate date = value.typeId() == QMetaType::QString
                           ? QDateTime::fromString(value.toString(), Qt::ISODate).date()
                           : value.toDate();
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace

QString templateName()
{
    return QStringLiteral("DanhSachSoTN.xls");
}

QString catalogueLists(CatalogueKind kind, qint32 key)
{
    const ListSource s = sourceOf(kind);
    const GlobalState &g = Global::state();
    const QString enterprise = g.Key_MADNCurr.trimmed();
    const QString office = g.MaHQ.trimmed();
    // Lists and catalogue rows of the declaration's own enterprise and office only.
    const QString sql
        = QStringLiteral("SELECT SOTN, TrangThai FROM %1 WHERE MA_DV = ? AND MA_HQ = ? AND %2 IN "
                         "(SELECT %2 FROM %3 WHERE MA_DV = ? AND MA_HQ = ? AND %4 IN "
                         "(SELECT MA_NPL_SP FROM DHangMDDK WHERE _DToKhaiMDID = ?)) ORDER BY %2")
              .arg(QLatin1String(s.table), QLatin1String(s.key), QLatin1String(s.catalogue),
                   QLatin1String(s.code));
    const RecordsetPtr rs = OpenRs(sql, {enterprise, office, enterprise, office, key});
    if (!rs) {
        throw Error(ErrorNumber::DatabaseFailure, QStringLiteral("QuanLyToKhaiPrint"),
                    QStringLiteral("Kh«ng ®äc ®\u00adîc danh s¸ch khai b¸o cña tê khai"));
    }
    const bool rawMaterials = kind == CatalogueKind::RawMaterials;
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QVariant state = rs->value(QStringLiteral("TrangThai"));
        if (state.isNull()) {
            throw Error(94, QStringLiteral("QuanLyToKhaiPrint"), QStringLiteral("Invalid use of Null"));
        }
        const QVariant number = rs->value(QStringLiteral("SOTN"));
        const QString item = QStringLiteral("Sè TN:") + (number.isNull() ? QString() : number.toString())
                             + QStringLiteral("- Tr¹ng th¸i:")
                             + ClsQuanLyToKhaiForm::TenTrangThai(state.toInt());
        if (rawMaterials) {
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + item;
        } else {
            text += (text.isEmpty() ? QString() : crlf) + item + crlf;
        }
    }
    return text;
}

QString stateText(const QString &tttk)
{
    if (tttk == QLatin1String("N")) {
        return QStringLiteral("Ch\u00ada khai b¸o");
    }
    if (tttk == QLatin1String("E")) {
        return QStringLiteral("§· khai b¸o");
    }
    if (tttk == QLatin1String("D")) {
        return QStringLiteral("§· duyÖt");
    }
    return {};
}

int write(Workbook &book, Recordset &list, const ListsText &lists)
{
    WorkbookSheet &sheet = book.Worksheets(1);
    int row = kFirstRow - 1;
    for (list.moveFirst(); !list.eof(); list.moveNext()) {
        if (list.value(QStringLiteral("Chon")).toInt() != -1) {
            continue;
        }
        ++row;
        const qint32 key = list.value(QStringLiteral("_DToKhaiMDID")).toInt();
        const auto put = [&sheet, row](int column, const QVariant &value) {
            if (!value.isNull()) {
                sheet.Cells(row, column).setValue(value);
            }
        };
        put(1, row - kFirstRow + 1);
        put(2, cellValue(list.value(QStringLiteral("SoHSTK"))));
        put(3, cellValue(list.value(QStringLiteral("SOTK"))));
        const QVariant registered = dateValue(list.value(QStringLiteral("Ngay_DK")));
        if (!registered.isNull()) {
            WorkbookRange cell = sheet.Cells(row, 4);
            cell.setNumberFormat(QStringLiteral("dd/mm/yyyy"));
            cell.setValue(registered);
        }
        put(5, cellValue(list.value(QStringLiteral("_SOTN"))));
        const QString state = stateText(list.value(QStringLiteral("TTTK")).toString().trimmed());
        if (!state.isEmpty()) {
            put(6, Tcvn3::toUnicode(state));
        }
        int column = 7;
        for (CatalogueKind kind :
             {CatalogueKind::RawMaterials, CatalogueKind::Products, CatalogueKind::Norms}) {
            const QString text = lists(kind, key);
            if (!text.isEmpty()) {
                WorkbookRange cell = sheet.Cells(row, column);
                cell.setWrapText(true);
                cell.setValue(Tcvn3::toUnicode(text));
            }
            ++column;
        }
        put(10, cellValue(list.value(QStringLiteral("SO_HDTM"))));
        put(11, cellValue(list.value(QStringLiteral("SO_HD"))));
        put(12, cellValue(list.value(QStringLiteral("TR_LUONG"))));
        put(13, cellValue(list.value(QStringLiteral("SO_KIEN"))));
    }
    WorkbookRange frame = sheet.Range(QStringLiteral("A4:N") + QString::number(row));
    frame.BorderAround(xl::Continuous, xl::Thin);
    frame.Borders(xl::InsideHorizontal).setWeight(xl::Thin);
    frame.Borders(xl::InsideVertical).setWeight(xl::Thin);
    return row - kFirstRow + 1;
}

bool print(Recordset &list, const ListsText &lists, const QString &location)
{
    return RunWorkbookOutput(location, [&](WorkbookApplication &excel) {
        const QString templatePath
            = QDir(AppPaths::folder(AppPaths::Folder::Template)).filePath(templateName());
        Workbook &book = excel.Workbooks().Open(templatePath, 0, true);
        // An older working copy is replaced; one still open elsewhere stops the print here.
        book.SaveAs(QDir(AppPaths::folder(AppPaths::Folder::Tempts)).filePath(templateName()));
        write(book, list, lists);
        book.Worksheets(1).PrintPreview();
    });
}

} // namespace QuanLyToKhaiPrint
