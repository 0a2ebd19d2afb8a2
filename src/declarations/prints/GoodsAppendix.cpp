#include "GoodsAppendix.h"

#include "common/Global.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/data/Recordset.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

namespace GoodsAppendix {

namespace {

constexpr int kRowsPerPage = 24;
constexpr int kLinesPerPage = 10;
constexpr int kFirstLineRow = 8;
constexpr int kPageTextRow = 3;

// The unit's name comes with the line, so a long declaration asks the database once.
// Unnumbered lines first, as the stored order puts them; ties keep the order they were stored in.
const QString kLinesSql = QStringLiteral(
    "SELECT a.STTHANG, a.MA_NPL_SP, a.TEN_HANG, a.MA_HANGKB, a.NUOC_XX, a.LUONG, u.TEN_DVT, a.DGIA_KB, "
    "a.TRIGIA_KB, a.TRIGIA_TT, a.TS_XNK, a.THUE_XNK, a.TS_TTDB, a.THUE_TTDB, a.TS_VAT, a.THUE_VAT, "
    "a.TYLE_THUKHAC, a.TRIGIA_THUKHAC "
    "FROM DHANGMDDK a LEFT JOIN SDVT u ON u.MA_DVT = a.MA_DVT "
    "WHERE a._DToKhaiMDID = ? "
    "ORDER BY CASE WHEN a.STTHANG IS NULL THEN 0 ELSE 1 END, a.STTHANG, a.DHangMDDKID");

// Field positions in kLinesSql.
enum Field {
    STTHANG,
    MA_NPL_SP,
    TEN_HANG,
    MA_HANGKB,
    NUOC_XX,
    LUONG,
    TEN_DVT,
    DGIA_KB,
    TRIGIA_KB,
    TRIGIA_TT,
    TS_XNK,
    THUE_XNK,
    TS_TTDB,
    THUE_TTDB,
    TS_VAT,
    THUE_VAT,
    TYLE_THUKHAC,
    TRIGIA_THUKHAC,
};

int blockRow(int page)
{
    return (page - 1) * kRowsPerPage + 1;
}

// Texts leave in Unicode; numbers and empty fields go in as they are, as a clerk would type them.
QVariant cellValue(const QVariant &field)
{
    if (field.isNull()) {
        return {};
    }
    if (field.typeId() == QMetaType::QString) {
        return Tcvn3::toUnicode(field.toString());
    }
    return field;
}

// Cells A to T of one goods line.
QVariantList lineCells(const Recordset &rs)
{
    const auto at = [&rs](Field field) { return rs.value(int(field)); };
    const auto cell = [&at](Field field) { return cellValue(at(field)); };
    // The bases of the excise tax and of the VAT count a missing amount as nothing.
    const double exciseBase = checkNullNum(at(TRIGIA_TT)) + checkNullNum(at(THUE_XNK));
    const double vatBase = exciseBase + checkNullNum(at(THUE_TTDB));
    return {cell(STTHANG), cell(MA_NPL_SP), cell(TEN_HANG), cell(MA_HANGKB),    cell(NUOC_XX),
            cell(LUONG),   cell(TEN_DVT),   cell(DGIA_KB),  cell(TRIGIA_KB),    cell(TRIGIA_TT),
            cell(TS_XNK),  cell(THUE_XNK),  exciseBase,     cell(TS_TTDB),      cell(THUE_TTDB),
            vatBase,       cell(TS_VAT),    cell(THUE_VAT), cell(TYLE_THUKHAC), cell(TRIGIA_THUKHAC)};
}

void writePageText(WorkbookSheet &appendix, int page)
{
    appendix.Range(QStringLiteral("E%1").arg(blockRow(page) + kPageTextRow - 1))
        .setValue(
            QString(Tcvn3::toUnicode(QStringLiteral("Ph\u00f4 l\u00f4c s\u00e8: ")) + QString::number(page)));
}

void writeLines(WorkbookSheet &appendix, int page, const QVariantList &lines)
{
    if (lines.isEmpty()) {
        return;
    }
    const int first = blockRow(page) + kFirstLineRow - 1;
    appendix.Range(QStringLiteral("A%1:T%2").arg(first).arg(first + lines.size() - 1)).setValue(lines);
}

// A further page: the model block of the second sheet under the pages so far.
void addPage(WorkbookApplication &excel, WorkbookSheet &appendix, WorkbookSheet &model, int page)
{
    model.Activate();
    model.Select();
    model.Rows(QStringLiteral("1:%1").arg(kRowsPerPage)).Copy();
    appendix.Paste(appendix.Range(QStringLiteral("A%1").arg(blockRow(page))));
    excel.setCutCopyMode(false);
    appendix.Activate();
    appendix.Select();
}

bool fill(WorkbookApplication &excel, Workbook &book, qint32 key)
{
    WorkbookSheet &appendix = book.Worksheets(1);
    WorkbookSheet &model = book.Worksheets(2);
    const RecordsetPtr rs = OpenRs(kLinesSql, {key});
    if (!rs) {
        return false; // reported; the copy stays unfilled
    }
    int page = 1;
    writePageText(appendix, page);
    QVariantList lines;
    for (; !rs->eof(); rs->moveNext()) {
        if (lines.size() == kLinesPerPage) {
            writeLines(appendix, page, lines);
            lines.clear();
            ++page;
            addPage(excel, appendix, model, page);
            writePageText(appendix, page);
        }
        lines.append(QVariant(lineCells(*rs)));
    }
    writeLines(appendix, page, lines);
    appendix.Activate();
    appendix.Range(QStringLiteral("A1")).Select();
    return true;
}

} // namespace

const Side &importSide()
{
    static const Side side{QStringLiteral("PhuLucHang.xls"),
                           QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InAsEXCELPhuLuc()\\")};
    return side;
}

const Side &exportSide()
{
    static const Side side{QStringLiteral("PhuLucHangXuat.xls"),
                           QStringLiteral("Class:clsToKhaiXuatForm\\Sub:InAsEXCELPhuLuc()\\")};
    return side;
}

bool print(const Side &side, qint32 key)
{
    WorkbookPrintFrame frame;
    frame.templateName = side.templateName;
    frame.location = side.location;
    frame.notices = PrintNotices::CloseFirst;
    frame.preview = true;
    // The model page the further pages are copied from prints no page of its own.
    frame.hiddenSheets = {QStringLiteral("TrangMau")};
    return WorkbookPrint::run(
        frame, [key](WorkbookApplication &excel, Workbook &book) { return fill(excel, book, key); });
}

bool InAsEXCELPhuLuc(clsToKhaiNhapForm &form)
{
    return print(importSide(), form.key_ToKhaiID);
}

bool InAsEXCELPhuLuc(clsToKhaiXuatForm &form)
{
    return print(exportSide(), form.key_ToKhaiID);
}

void installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("InAsEXCELPhuLuc"),
                                [](clsToKhaiNhapForm &form) { InAsEXCELPhuLuc(form); });
    ExportDeclarationLinks::set(QStringLiteral("InAsEXCELPhuLuc"),
                                [](clsToKhaiXuatForm &form) { InAsEXCELPhuLuc(form); });
}

} // namespace GoodsAppendix
