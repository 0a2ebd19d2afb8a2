#include "ConfigurableExportForm.h"

#include "ConfigurableExportFormCells.h"
#include "common/Convert2Unicode.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "common/core/GlobalState.h"
#include "common/core/constants.h"
#include "declarations/forms/ExportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiXuatForm.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookBorder.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

namespace ConfigurableExportForm {

namespace {

QDate &fixedToday()
{
    static QDate date;
    return date;
}

QString dateText(const QVariant &value)
{
    if (value.isNull()) {
        return {};
    }
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant twoDigits(int number)
{
    return number < 10 ? QVariant(QStringLiteral("0") + QString::number(number)) : QVariant(number);
}

// A range merged, then its first cell written.
WorkbookRange merged(WorkbookSheet &ws, const QString &range)
{
    WorkbookRange block = ws.Range(range);
    block.Select();
    block.Merge();
    return block.Cells(1, 1);
}

// The header boxes of the first sheet, in the order the form fills them.
void writeHeader(WorkbookSheet &ws, Recordset &header, qint32 key)
{
    const auto field = [&header](const char *name) { return header.value(QString::fromLatin1(name)); };
    const auto text = [&field](const char *name) { return Cells::text(field(name)); };
    const QString maHQ = text("MA_HQ");

    Cells::put(ws, QStringLiteral("C3"), GetTenTinhHQ(maHQ));
    Cells::put(ws, QStringLiteral("C4"), GetTenCCHQ(maHQ).remove(QStringLiteral("Chi c\u00f4c")));
    Cells::put(ws, QStringLiteral("U2"), field("MA_LH"));
    if (!text("SOTK").isEmpty()) {
        WorkbookRange first = merged(ws, QStringLiteral("Q2:S2"));
        first.Font().setSize(12);
        first.setVerticalAlignment(xl::Center);
        first.setHorizontalAlignment(xl::Right);
        Cells::put(ws, QStringLiteral("Q2"), field("SOTK"));
    }
    if (!text("NGAY_DK").isEmpty()) {
        merged(ws, QStringLiteral("U3:X3")).setNumberFormat(QStringLiteral("@"));
        Cells::put(ws, QStringLiteral("U3"), dateText(field("NGAY_DK")));
    }
    merged(ws, QStringLiteral("AE44:AH44")).setNumberFormat(QStringLiteral("@"));
    Cells::put(ws, QStringLiteral("AE44"), text("SoHSTK"));
    if (!text("MA_MID").isEmpty()) {
        merged(ws, QStringLiteral("C5:Q5"));
        Cells::put(ws, QStringLiteral("C5"),
                   QString(QStringLiteral("(MID:") + text("MA_MID") + QLatin1Char(')')));
    }
    FillMDN(QStringLiteral("G"), 6, Global::state().Key_MADNCurr, ws);
    for (int part = 1; part <= 3; ++part) {
        Cells::put(ws, QStringLiteral("B%1").arg(6 + part), Get3PartStrByLine(text("_Ten_DV_L1"), part));
    }
    Cells::put(ws, QStringLiteral("AE6"), field("So_GP"));
    Cells::put(ws, QStringLiteral("AE8"), dateText(field("Ngay_GP")));
    Cells::put(ws, QStringLiteral("AE9"), dateText(field("Ngay_HHGP")));
    for (int part = 1; part <= 3; ++part) {
        Cells::put(ws, QStringLiteral("B%1").arg(10 + part), Get3PartStrByLine(text("DV_DT"), part));
    }
    Cells::put(ws, QStringLiteral("U11"), field("So_HD"));
    Cells::put(ws, QStringLiteral("U12"), dateText(field("Ngay_HD")));
    Cells::put(ws, QStringLiteral("U13"), dateText(field("Ngay_HHHD")));
    const QVariant country = field("NUOC_NK");
    if (!country.isNull()) {
        FillMDN(QStringLiteral("AG"), 13, country.toString(), ws);
    }
    Cells::put(ws, QStringLiteral("AE11"), country.isNull() ? QString() : GetTenNuoc(country.toString()));
    if (!field("MA_DVUT").isNull()) {
        FillMDN(QStringLiteral("G"), 14, text("MA_DVUT"), ws);
    }
    Cells::put(ws, QStringLiteral("B15"), field("_TEN_DVUT"));
    const QVariant gate = field("MA_CK");
    Cells::put(ws, QStringLiteral("U15"), gate.isNull() ? QString() : GetTenCK(gate.toString()));
    if (!gate.isNull()) {
        FillMDN(QStringLiteral("W"), 17, gate.toString(), ws);
    }
    Cells::put(ws, QStringLiteral("AE15"),
               text("TENDKGH").isEmpty() ? field("MA_GH")
                                         : QVariant(QString(text("MA_GH") + QLatin1Char('(') + text("TENDKGH")
                                                            + QLatin1Char(')'))));
    if (!field("MA_DVKT").isNull()) {
        FillMDN(QStringLiteral("G"), 18, text("MA_DVKT"), ws);
    }
    Cells::put(ws, QStringLiteral("B19"), field("_TEN_DVKT"));
    if (!field("Ma_NT").isNull()) {
        FillMDN(QStringLiteral("X"), 18, text("Ma_NT"), ws);
    }
    Cells::put(ws, QStringLiteral("W21"), field("TyGia_VND"));
    Cells::put(ws, QStringLiteral("AE19"), text("Ma_PTTT"));
    Cells::put(ws, QStringLiteral("A44"), key);
    const QDate date = today();
    Cells::put(ws, QStringLiteral("AB36"), twoDigits(date.day()));
    Cells::put(ws, QStringLiteral("AE36"), twoDigits(date.month()));
    Cells::put(ws, QStringLiteral("AF36"), date.year());
    if (!field("_SoTN").isNull()) {
        WorkbookRange cell = ws.Range(QStringLiteral("D44"));
        // The label leaves in Unicode already; the rest is stored text.
        cell.setValue(QString(TCVN3ToUnicodeTrim(QStringLiteral("S\u00e8 ti\u00d5p nh\u00cbn: "))
                              + Tcvn3::toUnicode(text("_SoTN") + QStringLiteral(" (")
                                                 + GetTenVTLHByMa(text("MA_LH")) + QLatin1Char(')'))));
        cell.Font().setBold(true);
    }
    const char *documents[][2] = {{"_CT_HDTM_BC", "_CT_HDTM_BS"},
                                  {"_CT_BK_BC", "_CT_BK_BS"},
                                  {"_CT_Them1_BC", "_CT_Them1_BS"},
                                  {"_CT_Them2_BC", "_CT_Them2_BS"},
                                  {"_CT_Them3_BC", "_CT_Them3_BS"}};
    for (int row = 0; row < 5; ++row) {
        Cells::put(ws, QStringLiteral("J%1").arg(36 + row), field(documents[row][0]));
        Cells::put(ws, QStringLiteral("O%1").arg(36 + row), field(documents[row][1]));
    }
}

QString columnAt(const QString &colfrom, int offset)
{
    const QChar last = colfrom.at(colfrom.size() - 1);
    const int code = last.unicode() + offset;
    if (code > 'Z') {
        throw Error(1004, QStringLiteral("FillMDN"),
                    QStringLiteral("M\u00b7 qu\u00b8 d\u00b5i so v\u00edi c\u00b8c \u00ab"));
    }
    return colfrom.left(colfrom.size() - 1) + QChar(code);
}

void fillFrom(const QString &colfrom, int rowfrom, const QString &code, int count, WorkbookSheet &ws)
{
    for (int i = 0; i < count; ++i) {
        Cells::put(ws, columnAt(colfrom, i) + QString::number(rowfrom), QString(code.at(i)));
    }
}

bool fill(WorkbookApplication &excel, Workbook &book, qint32 key)
{
    const RecordsetPtr header
        = OpenRs(QStringLiteral("SELECT * FROM DToKhaiMD WHERE _DToKhaiMDID = ?"), {key});
    if (!header) {
        return false; // reported; nothing written
    }
    if (header->eof()) {
        Dialogs::messageBox(
            QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
            MsgStyle::Exclamation, CommonText::notice);
        return false;
    }
    WorkbookSheet &first = book.Worksheets(1);
    WorkbookSheet &second = book.Worksheets(2);
    WorkbookSheet &pageModel = book.Worksheets(QStringLiteral("Sheet3"));
    first.Activate();
    writeHeader(first, *header, key);

    const QList<GoodsLine> lines = readGoodsLines(key);
    const QString soDong = setting(QStringLiteral("SoDong"));
    const FormSheets sheets{excel, book, first, second, pageModel};
    if (soDong.trimmed().isEmpty() || Cells::number(soDong, QStringLiteral("SoDong")) == 0) {
        writeFirstLayout(sheets, *header, lines);
    } else {
        writeSecondLayout(sheets, *header, lines);
    }
    first.Activate();
    return true;
}

} // namespace

QString templateName()
{
    return QStringLiteral("configTKKDXExcel.xls");
}

QString setting(const QString &name)
{
    return GetSettingHKLM(QStringLiteral("Hesk"), QStringLiteral("UserInfo"), name);
}

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

void FillMDN(const QString &colfrom, int rowfrom, const QString &MDNGC, WorkbookSheet &ws)
{
    fillFrom(colfrom, rowfrom, MDNGC, int(MDNGC.trimmed().size()), ws);
}

void FillMDN2(const QString &Beginstr, const QString &colfrom, int rowfrom, const QString &MDNGC,
              WorkbookSheet &ws)
{
    fillFrom(Beginstr + colfrom, rowfrom, MDNGC, int(MDNGC.size()), ws);
}

FooterRows footerRows(int currentRow, bool isRoot, int totalPage, int rowPerPage)
{
    if (isRoot) {
        return {rowPerPage + 8, totalPage - 6, totalPage - 1};
    }
    return {currentRow + 1, currentRow + 2, currentRow + 7};
}

void ModifyFootPageTKX(WorkbookApplication &, WorkbookSheet &ws, int iCurrentRow, int iCurrenPage, double,
                       double dTongTGNT, bool bIsRoot, int iTotalPage, int iRowPerPage)
{
    const FooterRows rows = footerRows(iCurrentRow, bIsRoot, iTotalPage, iRowPerPage);
    Cells::put(ws, QStringLiteral("B%1").arg(rows.total),
               QString(QStringLiteral("C\u00e9ng PL s\u00e8: ") + QString::number(iCurrenPage)));
    Cells::put(ws, QStringLiteral("F%1").arg(rows.total), QString());
    Cells::put(ws, QStringLiteral("I%1").arg(rows.total), dTongTGNT);
    merged(ws, QStringLiteral("B%1:I%1").arg(rows.statement));
    Cells::put(ws, QStringLiteral("B%1").arg(rows.statement),
               QStringLiteral("T\u00abi xin cam \u00aeoan ch\u00deu tr\u00b8ch nhi\u00d6m tr\u00ad\u00edc "
                              "ph\u00b8p lu\u00cbt v\u00d2 nh\u00f7ng n\u00e9i dung khai b\u00b8o tr\u00aan "
                              "ph\u00f4 l\u00f4c t\u00ea khai"));
    if (bIsRoot) {
        ws.Range(QStringLiteral("B%1").arg(rows.statement)).Font().setSize(10);
    }
    merged(ws, QStringLiteral("E%1:I%1").arg(rows.signature));
    Cells::put(
        ws, QStringLiteral("D%1").arg(rows.signature),
        QStringLiteral("Ng\u00ad\u00eai khai k\u00fd \u00ae\u00e3ng d\u00cau ghi r\u00e2 h\u00e4 t\u00aan "
                       "ch\u00f8c danh"));
    WorkbookRange box = ws.Range(QStringLiteral("A%1:I%2").arg(rows.statement).arg(rows.signature));
    for (int line : {xl::DiagonalDown, xl::DiagonalUp, xl::EdgeLeft, xl::EdgeTop, xl::EdgeBottom,
                     xl::EdgeRight, xl::InsideVertical, xl::InsideHorizontal}) {
        box.Borders(line).setLineStyle(xl::LineStyleNone);
    }
    box.BorderAround(xl::Continuous, xl::Thin, xl::ColorIndexAutomatic);
}

AnnexPlan planFirstLayout(const QList<PagedLine> &lines)
{
    constexpr int perPage = 26;
    constexpr int firstRow = 8;
    AnnexPlan plan;
    const int n = int(lines.size());
    if (n <= 9) {
        return plan;
    }
    plan.pages = (n + perPage - 1) / perPage;
    plan.placed.reserve(n);
    int numbered = 0;
    double quantity = 0;
    double value = 0;
    for (int i = 0; i < n; ++i) {
        const PagedLine &line = lines.at(i);
        AnnexSlot slot{i / perPage + 1, firstRow + i % perPage, 0};
        if (line.numbered) {
            slot.number = ++numbered;
            quantity += line.quantity;
            value += line.value;
        }
        plan.placed.append(slot);
        if ((i + 1) % perPage == 0) {
            plan.footers.append({i, slot.page, slot.row, quantity, value, i + 1 == n});
            quantity = 0;
            value = 0;
        }
    }
    if (n % perPage != 0) {
        plan.footers.append({n - 1, plan.pages, firstRow + n % perPage, quantity, value, true});
    }
    return plan;
}

SecondPlan planSecondLayout(const QList<PagedLine> &lines, int block, int perPage)
{
    SecondPlan plan;
    const int n = int(lines.size());
    plan.basis = n + 26 + (n % block != 0 ? 1 : 0);
    plan.sheets = (plan.basis + 25) / 26;
    plan.closing = plan.basis % 26 != 0;
    const double quotient = double(plan.basis) / perPage;
    int pageTotal = int(Rounding::round(quotient, 0, Rounding::Mode::HalfToEven));
    if (Rounding::round(quotient, 5) > pageTotal) {
        ++pageTotal;
    }
    plan.pageTotal = qMax(1, pageTotal);
    plan.pagesMade = 1;
    plan.placed.reserve(n);
    int page = 1;
    int row = 9;
    int lastLineRow = 0; // of the current page
    double quantity = 0;
    double value = 0;
    for (int i = 0; i < n; ++i) {
        const int number = i + 1;
        plan.placed.append({page, row, number});
        lastLineRow = row;
        quantity += lines.at(i).quantity;
        value += lines.at(i).value;
        if (number % perPage == 0) {
            plan.footers.append({i, page, row, quantity, value, false});
            ++page;
            ++plan.pagesMade;
            quantity = 0;
            value = 0;
            lastLineRow = 0;
            row = 7;
        }
        ++row;
        if ((row - 8) % (block + 1) == 0) {
            ++row;
        }
    }
    if (plan.closing) {
        // The fixed footer starts at row P + 8; lines down there take it right under them.
        if (lastLineRow >= perPage + 8) {
            plan.footers.append({n - 1, page, lastLineRow, quantity, value, false});
        } else {
            plan.footers.append({n - 1, page, row, quantity, value, true});
        }
    }
    return plan;
}

bool print(qint32 key)
{
    WorkbookPrintFrame frame;
    frame.templateName = templateName();
    frame.hiddenSheets = {QStringLiteral("Sheet3")};
    frame.location = QStringLiteral("Class:clsToKhaiXuatForm\\Sub:InTKXKKDasExcel()\\");
    frame.notices = PrintNotices::Form;
    return WorkbookPrint::run(
        frame, [key](WorkbookApplication &excel, Workbook &book) { return fill(excel, book, key); });
}

bool InTKXKKDasExcel(clsToKhaiXuatForm &form)
{
    return print(form.key_ToKhaiID);
}

void installLinks()
{
    ExportDeclarationLinks::set(QStringLiteral("InTKXKKDasExcel"),
                                [](clsToKhaiXuatForm &form) { InTKXKKDasExcel(form); });
}

} // namespace ConfigurableExportForm
