#include "TradeImportForm.h"

#include "common/AmountWords.h"
#include "common/Function.h"
#include "common/GetDetailByKeyPro.h"
#include "common/Global.h"
#include "common/NameLookups.h"
#include "common/TablePro.h"
#include "common/WorkbookPrint.h"
#include "common/core/GlobalState.h"
#include "common/core/ValueText.h"
#include "common/core/constants.h"
#include "declarations/forms/ImportDeclarationLinks.h"
#include "declarations/forms/clsToKhaiNhapForm.h"
#include "platform/core/Error.h"
#include "platform/data/Recordset.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/RegPrg.h"
#include "platform/text/Tcvn3.h"
#include "platform/workbooks/Workbook.h"
#include "platform/workbooks/WorkbookApplication.h"
#include "platform/workbooks/WorkbookConstants.h"
#include "platform/workbooks/WorkbookFont.h"
#include "platform/workbooks/WorkbookPageSetup.h"
#include "platform/workbooks/WorkbookSheet.h"
#include "platform/workbooks/WorkbookSheets.h"

#include <array>
#include <vector>

namespace {

const QString kLocation = QStringLiteral("Class:clsToKhaiNhapForm\\Sub:InTKNKKDasExcel()\\");
const QString kLayoutSheet = QStringLiteral("Sheet3");

// One cell address from a column letter code and a row.
QString address(const QString &columns, int row)
{
    return columns + QString::number(row);
}

bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || !value.isValid();
}

// The default conversion to text: empty for none, numbers without grouping.
QString joined(const QVariant &value)
{
    return checkNull(value);
}

QDate asDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate) {
        return value.toDate();
    }
    if (value.typeId() == QMetaType::QDateTime) {
        return value.toDateTime().date();
    }
    const QString text = value.toString().trimmed();
    QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    return day.isValid() ? day : QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

QString dateText(const QVariant &value)
{
    if (isEmptyValue(value)) {
        return {};
    }
    const QDate day = asDate(value);
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : value.toString();
}

// Into the active sheet as typed input, texts in Unicode; none empties the cell.
void put(WorkbookApplication &excel, const QString &cell, const QVariant &value)
{
    QVariant entry;
    if (!isEmptyValue(value)) {
        if (value.typeId() == QMetaType::QString) {
            entry = Tcvn3::toUnicode(value.toString());
        } else if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            entry = dateText(value);
        } else {
            entry = value;
        }
    }
    excel.Range(cell).setValue(entry);
}

QVariant twoDigits(int number)
{
    return number < 10 ? QVariant(QStringLiteral("0%1").arg(number)) : QVariant(number);
}

// The form's boxed codes, written as the import controller writes them.
void fillBoxes(const QString &colfrom, int rowfrom, const QString &text, WorkbookSheet &sheet)
{
    clsToKhaiNhapForm::FillMDN(colfrom, qint16(rowfrom), text, sheet);
}

void fillBoxes2(const QString &prefix, const QString &colfrom, int rowfrom, const QString &text,
                WorkbookSheet &sheet)
{
    clsToKhaiNhapForm::FillMDN2(prefix, colfrom, qint16(rowfrom), text, sheet);
}

double amount(const QVariant &value)
{
    return checkNullNum(value);
}

// One goods line as the form uses it; the unit's and the country's names come with it.
struct TradeLine
{
    TradeImportForm::GoodsNames names;
    QVariant MA_HANGKB, NUOC_XX, DGIA_KB, TRIGIA_KB, TRIGIA_TT, TS_XNK, THUE_XNK, TS_VAT, THUE_VAT, TS_TTDB,
        THUE_TTDB, TYLE_THUKHAC, TRIGIA_THUKHAC;
    QString unitName, countryName;
};

const QString kLinesSql = QStringLiteral(
    "SELECT a.MA_NPL_SP, a.TEN_HANG, a.TEN_HANG_E, a.GHI_CHU, a.LUONG_Y, a.KHO_Y, a.LUONG, a.MA_HANGKB, "
    "a.NUOC_XX, a.DGIA_KB, a.TRIGIA_KB, a.TRIGIA_TT, a.TS_XNK, a.THUE_XNK, a.TS_VAT, a.THUE_VAT, a.TS_TTDB, "
    "a.THUE_TTDB, a.TYLE_THUKHAC, a.TRIGIA_THUKHAC, u.TEN_DVT, n.TEN_NUOC "
    "FROM DHANGMDDK a LEFT JOIN SDVT u ON u.MA_DVT = a.MA_DVT LEFT JOIN SNUOC n ON n.MA_NUOC = a.NUOC_XX "
    "WHERE a._DToKhaiMDID = ? ORDER BY a.DHangMDDKID");

std::vector<TradeLine> readLines(Recordset &rs)
{
    std::vector<TradeLine> lines;
    lines.reserve(size_t(qMax(0, rs.recordCount())));
    for (; !rs.eof(); rs.moveNext()) {
        const auto at = [&rs](int i) { return rs.value(i); };
        TradeLine line;
        line.names = {at(0), at(1), at(2), at(3), at(4), at(5), at(6)};
        line.MA_HANGKB = at(7);
        line.NUOC_XX = at(8);
        line.DGIA_KB = at(9);
        line.TRIGIA_KB = at(10);
        line.TRIGIA_TT = at(11);
        line.TS_XNK = at(12);
        line.THUE_XNK = at(13);
        line.TS_VAT = at(14);
        line.THUE_VAT = at(15);
        line.TS_TTDB = at(16);
        line.THUE_TTDB = at(17);
        line.TYLE_THUKHAC = at(18);
        line.TRIGIA_THUKHAC = at(19);
        line.unitName = checkNull(at(20));
        line.countryName = checkNull(at(21));
        lines.push_back(std::move(line));
    }
    return lines;
}

struct Totals
{
    double invoice = 0;
    double duty = 0;
    double vat = 0;
    double other = 0;
    double tax() const { return duty + vat + other; }
};

// A missing amount counts as nothing.
Totals sum(const std::vector<TradeLine> &lines)
{
    Totals totals;
    for (const TradeLine &line : lines) {
        totals.invoice += RoundNumber(amount(line.TRIGIA_KB), 2);
        totals.duty += RoundNumber(amount(line.THUE_XNK), 0);
        totals.vat += RoundNumber(amount(line.THUE_VAT), 0);
        if (!isEmptyValue(line.TRIGIA_THUKHAC) && amount(line.TRIGIA_THUKHAC) != 0) {
            totals.other += RoundNumber(amount(line.TRIGIA_THUKHAC), 0);
        }
    }
    return totals;
}

QString number(double value)
{
    return checkNull(value);
}

QString vnd(double value)
{
    return number(value) + QStringLiteral(" VND");
}

// The second tax of a line: VAT when its rate is above 0, else the special consumption tax.
bool secondTax(const TradeLine &line, QVariant *rate, QVariant *tax)
{
    if (amount(line.TS_VAT) > 0) {
        *rate = line.TS_VAT;
        *tax = line.THUE_VAT;
        return true;
    }
    if (amount(line.TS_TTDB) > 0) {
        *rate = line.TS_TTDB;
        *tax = line.THUE_TTDB;
        return true;
    }
    return false;
}

QString header(Recordset &row, const char *name)
{
    return checkNull(row.value(QString::fromLatin1(name)));
}

QVariant field(Recordset &row, const char *name)
{
    return row.value(QString::fromLatin1(name));
}

void writeHeader(WorkbookApplication &excel, WorkbookSheet &main, Recordset &row, qint32 key,
                 bool fileNumberAtC1)
{
    const auto cell
        = [&excel](const char *at, const QVariant &value) { put(excel, QString::fromLatin1(at), value); };
    const QString maHQ = header(row, "MA_HQ");
    const QString maLH = header(row, "MA_LH");
    cell("D3", GetTenTinhHQ(maHQ));
    cell("C4", GetTenCCHQ(maHQ).remove(QStringLiteral("Chi c\u00f4c")));
    cell("R2", GetTenVTLHByMa(maLH));
    const QString sotk = header(row, "SOTK");
    if (!sotk.isEmpty()) {
        WorkbookRange number = excel.Range(QStringLiteral("O2:Q2"));
        number.Select();
        excel.Selection().Merge();
        WorkbookRange first = excel.Range(QStringLiteral("O2"));
        first.Font().setSize(12);
        first.setVerticalAlignment(xl::Center);
        first.setHorizontalAlignment(xl::Right);
        cell("O2", sotk);
    }
    const QString registered = dateText(field(row, "NGAY_DK"));
    if (!registered.isEmpty()) {
        excel.Range(QStringLiteral("T3")).setNumberFormat(QStringLiteral("@"));
        cell("T3", registered);
    }
    if (fileNumberAtC1) {
        // The template's format of C1 decides how the number shows.
        excel.Range(QStringLiteral("C1:F1")).Select();
        excel.Selection().Merge();
        cell("C1", header(row, "SoHSTK"));
    } else {
        excel.Range(QStringLiteral("AE47:AH47")).Select();
        excel.Selection().Merge();
        excel.Range(QStringLiteral("AE47")).setNumberFormat(QStringLiteral("@"));
        cell("AE47", header(row, "SoHSTK"));
    }

    fillBoxes(QStringLiteral("F"), 6, Global::state().Key_MADNCurr, main);
    const QString importer = header(row, "_Ten_DV_L1");
    cell("B7", Get3PartStrByLine(importer, 1));
    cell("B8", Get3PartStrByLine(importer, 2));
    cell("B9", Get3PartStrByLine(importer, 3));
    cell("Z7", field(row, "So_GP"));
    cell("Z8", dateText(field(row, "Ngay_GP")));
    cell("Z9", dateText(field(row, "Ngay_HHGP")));
    cell("AE6", field(row, "So_HD"));
    cell("AE8", dateText(field(row, "Ngay_HD")));
    cell("AE9", dateText(field(row, "Ngay_HHHD")));
    const QString partner = header(row, "DV_DT");
    cell("B11", Get3PartStrByLine(partner, 1));
    cell("B12", Get3PartStrByLine(partner, 2));
    cell("B13", Get3PartStrByLine(partner, 3));
    cell("S11", field(row, "SO_HDTM"));
    cell("S13", dateText(field(row, "NGAY_HDTM")));
    cell("Y11", field(row, "TEN_PTVT"));
    cell("Y13", dateText(field(row, "NGAYDEN")));
    const struct
    {
        int row;
        const char *originals;
        const char *copies;
    } attached[] = {
        {39, "_CT_HDTM_BC", "_CT_HDTM_BS"},   {40, "_CT_HDonTM_BC", "_CT_HDonTM_BS"},
        {41, "_CT_BK_BC", "_CT_BK_BS"},       {42, "_CT_VD_BC", "_CT_VD_BS"},
        {43, "_CT_Them1_BC", "_CT_Them1_BS"}, {44, "_CT_Them2_BC", "_CT_Them2_BS"},
        {45, "_CT_Them3_BC", "_CT_Them3_BS"},
    };
    for (const auto &document : attached) {
        put(excel, address(QStringLiteral("J"), document.row), field(row, document.originals));
        put(excel, address(QStringLiteral("O"), document.row), field(row, document.copies));
    }
    cell("B43", header(row, "_CT_Them1_Ten"));
    cell("B44", header(row, "_CT_Them2_Ten"));
    cell("B45", header(row, "_CT_Them3_Ten"));
    cell("AE11", field(row, "VAN_DON"));
    cell("AE13", dateText(field(row, "NGAY_VANDON")));
    const QString entrusting = header(row, "MA_DVUT").trimmed();
    if (!entrusting.isEmpty()) {
        fillBoxes(QStringLiteral("F"), 14, entrusting, main);
    }
    cell("B15", header(row, "_TEN_DVUT"));
    const QString agent = header(row, "MA_DVKT").trimmed();
    if (!agent.isEmpty()) {
        fillBoxes(QStringLiteral("F"), 18, agent, main);
    }
    cell("B19", header(row, "_TEN_DVKT"));
    const QString country = header(row, "NUOC_XK");
    cell("T15", country.isEmpty() ? QString() : GetTenNuoc(country));
    if (!country.isEmpty()) {
        fillBoxes(QStringLiteral("V"), 17, country, main);
    }
    cell("Y15", field(row, "CANGNN"));
    const QString gate = header(row, "MA_CK").trimmed();
    cell("AE15", gate.isEmpty() ? QString() : GetTenCK(gate));
    if (!gate.isEmpty()) {
        fillBoxes2(QStringLiteral("A"), QStringLiteral("E"), 17, gate, main);
    }
    const QString currency = header(row, "MA_NT").trimmed();
    if (!currency.isEmpty()) {
        fillBoxes(QStringLiteral("Z"), 18, currency.left(1), main);
        if (currency.size() > 1) {
            fillBoxes2(QStringLiteral("A"), QStringLiteral("A"), 18, currency.mid(1), main);
        }
    }
    cell("Y20", field(row, "TYGIA_VND"));
    const QString terms = header(row, "TENDKGH");
    cell("T19", terms.isEmpty()
                    ? field(row, "MA_GH")
                    : QVariant(header(row, "MA_GH") + QStringLiteral(" (") + terms + QStringLiteral(")")));
    cell("AE19", field(row, "MA_PTTT"));
    cell("B47", key);
    const QDate today
        = TradeImportForm::fixedToday().isValid() ? TradeImportForm::fixedToday() : QDate::currentDate();
    cell("AA40", twoDigits(today.day()));
    cell("AC40", twoDigits(today.month()));
    cell("AF40", today.year());
    cell("D47", QString(QStringLiteral("S\u00e8 ti\u00d5p nh\u00cbn: ") + header(row, "_SoTN")
                        + QStringLiteral(" (") + GetTenVTLHByMa(maLH) + QStringLiteral(")")));
}

// A line on the first sheet: row a = 23 + n, row b = 31 + n.
void writeFirstSheetLine(WorkbookApplication &excel, const TradeLine &line, int n, const QString &nameOrder)
{
    const int a = 23 + n;
    const int b = 31 + n;
    const auto at = [&excel](const char *column, int row, const QVariant &value) {
        put(excel, address(QString::fromLatin1(column), row), value);
    };
    at("C", a, TradeImportForm::goodsText(line.names, nameOrder));
    at("P", a, line.MA_HANGKB);
    at("S", a, line.NUOC_XX);
    at("U", a, line.names.LUONG);
    at("X", a, line.unitName);
    at("AA", a, line.DGIA_KB);
    at("AE", a, line.TRIGIA_KB);
    at("B", b, line.TRIGIA_TT);
    at("G", b, line.TS_XNK);
    at("I", b, line.THUE_XNK);
    QVariant rate;
    QVariant tax;
    if (secondTax(line, &rate, &tax)) {
        at("O", b, amount(line.TRIGIA_TT) + amount(line.THUE_XNK));
        at("U", b, rate);
        at("W", b, tax);
    }
    at("AB", b, line.TYLE_THUKHAC);
    at("AE", b, line.TRIGIA_THUKHAC);
}

void writeAnnexLine(WorkbookApplication &excel, const TradeLine &line, int r, const QString &nameOrder)
{
    const auto at = [&excel](const char *column, int row, const QVariant &value) {
        put(excel, address(QString::fromLatin1(column), row), value);
    };
    at("B", r, TradeImportForm::goodsText(line.names, nameOrder));
    at("E", r, line.MA_HANGKB);
    at("F", r, line.countryName);
    at("H", r, line.names.LUONG);
    at("J", r, line.unitName);
    at("K", r, line.DGIA_KB);
    at("M", r, line.TRIGIA_KB);
    const int t = r + 12;
    // A missing amount stays an empty cell; only the base of the second tax counts it as 0.
    at("B", t, RoundNumber(line.TRIGIA_TT, 0));
    at("C", t, line.TS_XNK);
    at("D", t, RoundNumber(line.THUE_XNK, 0));
    at("E", t, RoundNumber(amount(line.TRIGIA_TT) + amount(line.THUE_XNK), 0));
    QVariant rate;
    QVariant tax;
    if (secondTax(line, &rate, &tax)) {
        at("G", t, rate);
        at("I", t, tax);
    }
    at("K", t, line.TYLE_THUKHAC);
    at("L", t, line.TRIGIA_THUKHAC);
}

// The annex page's geometry, read once from the layout sheet.
struct AnnexLayout
{
    std::array<double, 6> margins{};
    std::array<double, 13> widths{};
    std::array<double, 32> heights{};
};

AnnexLayout captureLayout(WorkbookSheet &layout)
{
    AnnexLayout geometry;
    WorkbookPageSetup page = layout.PageSetup();
    geometry.margins = {page.LeftMargin(),   page.RightMargin(),  page.TopMargin(),
                        page.BottomMargin(), page.HeaderMargin(), page.FooterMargin()};
    for (int c = 0; c < 13; ++c) {
        geometry.widths[size_t(c)] = layout.Cells(5, c + 1).ColumnWidth();
    }
    for (int r = 0; r < 32; ++r) {
        geometry.heights[size_t(r)] = layout.Cells(r + 1, 1).RowHeight();
    }
    return geometry;
}

// The layout sheet's page block and geometry onto an annex sheet, which becomes the active one.
void makeAnnexPage(WorkbookSheet &layout, WorkbookSheet &annex, const AnnexLayout &geometry)
{
    layout.Range(QStringLiteral("A1:M30")).Copy(annex.Range(QStringLiteral("A1")));
    annex.Activate();
    WorkbookPageSetup page = annex.PageSetup();
    page.setLeftMargin(geometry.margins[0]);
    page.setRightMargin(geometry.margins[1]);
    page.setTopMargin(geometry.margins[2]);
    page.setBottomMargin(geometry.margins[3]);
    page.setHeaderMargin(geometry.margins[4]);
    page.setFooterMargin(geometry.margins[5]);
    for (int c = 0; c < 13; ++c) {
        annex.Columns(c + 1).setColumnWidth(geometry.widths[size_t(c)]);
    }
    for (int r = 0; r < 32; ++r) {
        annex.Rows(r + 1).setRowHeight(geometry.heights[size_t(r)]);
    }
}

void writeAnnexHeader(WorkbookApplication &excel, int sheet, int sheets, qint32 key, const QDate &today)
{
    put(excel, QStringLiteral("E2"), QStringLiteral("%1/%2").arg(sheet).arg(sheets));
    put(excel, QStringLiteral("M2"), key);
    put(excel, QStringLiteral("E4"), QStringLiteral("/%1/%2").arg(today.month()).arg(today.year()));
}

void writeAnnexes(WorkbookApplication &excel, Workbook &book, const std::vector<TradeLine> &lines,
                  const Totals &totals, const QString &package, qint32 key, const QString &nameOrder)
{
    WorkbookSheet &layout = book.Worksheets(kLayoutSheet);
    const AnnexLayout geometry = captureLayout(layout);
    const int sheets = TradeImportForm::annexSheets(int(lines.size()));
    const QDate today
        = TradeImportForm::fixedToday().isValid() ? TradeImportForm::fixedToday() : QDate::currentDate();
    WorkbookSheet *annex = &book.Worksheets(2);
    makeAnnexPage(layout, *annex, geometry);
    writeAnnexHeader(excel, 1, sheets, key, today);
    annex->setName(QStringLiteral("PL1"));
    for (int i = 0; i < int(lines.size()); ++i) {
        const TradeImportForm::AnnexPlace place = TradeImportForm::annexPlace(i);
        if (place.sheet > annex->Index() - 1) {
            // Every further page is made from the layout sheet, never from an annex sheet.
            annex = &book.Worksheets().Add(&layout);
            annex->setName(QStringLiteral("PL%1").arg(place.sheet));
            makeAnnexPage(layout, *annex, geometry);
            writeAnnexHeader(excel, place.sheet, sheets, key, today);
        }
        writeAnnexLine(excel, lines[size_t(i)], place.goodsRow, nameOrder);
    }
    put(excel, QStringLiteral("B17"), package);
    put(excel, QStringLiteral("M17"), totals.invoice);
    put(excel, QStringLiteral("B29"), vnd(totals.duty));
    put(excel, QStringLiteral("E29"), vnd(totals.vat));
    put(excel, QStringLiteral("K29"), vnd(totals.other));
}

bool fill(WorkbookApplication &excel, Workbook &book, qint32 key, const TradeImportForm::Variant &variant)
{
    // A template without its annex sheet or its layout sheet fails before anything is read.
    WorkbookSheet &main = book.Worksheets(1);
    book.Worksheets(2);
    book.Worksheets(kLayoutSheet);
    const RecordsetPtr row = OpenRs(QStringLiteral("SELECT * FROM DTOKHAIMD WHERE _DToKhaiMDID = ?"), {key});
    if (!row) {
        return false; // reported
    }
    if (row->recordCount() == 0) {
        SetMouseDefault();
        Dialogs::messageBox(
            QStringLiteral("B\u00b9n ch\u00ada ch\u00e4n T\u00ea khai xin h\u00b7y ch\u00e4n l\u00b9i"),
            MsgStyle::Exclamation, CommonText::notice);
        return false;
    }
    row->moveFirst();
    main.Activate();
    writeHeader(excel, main, *row, key, variant.fileNumberAtC1);

    const RecordsetPtr rs = OpenRs(kLinesSql, {key});
    if (!rs) {
        return false; // reported
    }
    const std::vector<TradeLine> lines = readLines(*rs);
    const int n = int(lines.size());
    Totals totals = sum(lines);
    if (variant.addsOtherCharges && !isEmptyValue(field(*row, "PHI_KHAC"))) {
        // As stored, not rounded; only the invoice total takes it.
        totals.invoice = amount(field(*row, "PHI_KHAC")) + totals.invoice;
    }
    put(excel, QStringLiteral("I35"), vnd(totals.duty));
    put(excel, QStringLiteral("W35"), vnd(totals.vat));
    put(excel, QStringLiteral("AB35"), vnd(totals.other));
    put(excel, QStringLiteral("P36"), vnd(totals.tax()));
    put(excel, QStringLiteral("G37"), SpellVN(totals.tax()));
    put(excel, QStringLiteral("T4"), TradeImportForm::annexSheets(n));
    const QString nameOrder = Global::state().glbInTen_EN_VN_TruocSau;
    if (n <= TradeImportForm::firstSheetLines) {
        for (int i = 0; i < n; ++i) {
            writeFirstSheetLine(excel, lines[size_t(i)], i + 1, nameOrder);
        }
    } else {
        put(excel, QStringLiteral("C24"),
            QStringLiteral("(Chi ti\u00d5t h\u00b5ng theo ph\u00f4 l\u00f4c \u00ae\u00ddnh k\u00ccm)"));
    }
    put(excel, variant.invoiceCell, number(totals.invoice));
    const QString package = TradeImportForm::packageText(
        {field(*row, "PHI_BH"), field(*row, "PHI_VC"), field(*row, "MA_NT"), field(*row, "SO_KIEN"),
         field(*row, "TR_LUONG"), field(*row, "_TR_LUONG_Net"), field(*row, "SO_CONTAINER"),
         field(*row, "SO_CONTAINER40")});
    if (variant.otherChargesRow) {
        put(excel, QStringLiteral("B28"), package);
        put(excel, QStringLiteral("B27"), TradeImportForm::sharedBillLine);
        put(excel, QStringLiteral("Z27"), header(*row, "TEN_PHI_KHAC"));
        put(excel, QStringLiteral("AE27"), header(*row, "PHI_KHAC"));
    } else {
        put(excel, QStringLiteral("B27"), package);
    }

    if (n > TradeImportForm::firstSheetLines) {
        writeAnnexes(excel, book, lines, totals, package, key, nameOrder);
    }
    main.Activate();
    excel.Range(QStringLiteral("A1")).Select();
    return true;
}

} // namespace

namespace TradeImportForm {

QString templateFor(const QString &template32Enterprise, const QString &currentEnterprise)
{
    return !template32Enterprise.isEmpty() && template32Enterprise == currentEnterprise ? template32
                                                                                        : defaultTemplate;
}

QString goodsText(const GoodsNames &line, const QString &nameOrder)
{
    const QString name = checkNull(line.TEN_HANG);
    const QString english = checkNull(line.TEN_HANG_E);
    QString text = name;
    if (!english.isEmpty()) {
        text = nameOrder == QLatin1String("0") ? english + QStringLiteral(" - ") + name
                                               : name + QStringLiteral(" - ") + english;
    }
    const QString remark = checkNull(line.GHI_CHU);
    if (!remark.isEmpty()) {
        text += QLatin1Char(' ') + remark;
    }
    const QString code = checkNull(line.MA_NPL_SP);
    if (!code.isEmpty()) {
        text = code + QLatin1Char('/') + text;
    }
    if (!isEmptyValue(line.LUONG_Y) && !isEmptyValue(line.KHO_Y) && amount(line.LUONG_Y) > 0) {
        text += QStringLiteral(" (") + joined(line.LUONG_Y) + QStringLiteral(" Yard, kh\u00e6 ")
                + joined(line.KHO_Y) + QStringLiteral(" =") + joined(line.LUONG) + QStringLiteral(" M2)");
    }
    return text;
}

QString packageText(const PackageFigures &f)
{
    QString text;
    const QString currency = joined(f.MA_NT);
    if (!isEmptyValue(f.PHI_BH)) {
        text += QStringLiteral(" I=") + joined(f.PHI_BH) + QStringLiteral(" (") + currency
                + QStringLiteral(")");
    }
    if (!isEmptyValue(f.PHI_VC)) {
        text += QStringLiteral(" F=") + joined(f.PHI_VC) + QStringLiteral(" (") + currency
                + QStringLiteral(")");
    }
    text += QStringLiteral("T.C\u00e9ng: ");
    if (!isEmptyValue(f.SO_KIEN) && amount(f.SO_KIEN) > 0) {
        text += joined(f.SO_KIEN) + QStringLiteral(" Ki\u00d6n");
    }
    if (!isEmptyValue(f.TR_LUONG)) {
        text += QStringLiteral(" GW:") + joined(f.TR_LUONG) + QStringLiteral("Kg,");
    }
    if (!isEmptyValue(f.TR_LUONG_Net)) {
        text += QStringLiteral(" NW:") + joined(f.TR_LUONG_Net) + QStringLiteral("Kg ");
    }
    if (!joined(f.SO_CONTAINER).trimmed().isEmpty()) {
        text += QStringLiteral("; Cont20= ") + joined(f.SO_CONTAINER);
    }
    if (!joined(f.SO_CONTAINER40).trimmed().isEmpty()) {
        text += QStringLiteral("; Cont40= ") + joined(f.SO_CONTAINER40);
    }
    return text;
}

int annexSheets(int lineCount)
{
    return lineCount <= firstSheetLines ? 0 : (lineCount + annexLines - 1) / annexLines;
}

AnnexPlace annexPlace(int index)
{
    const int goodsRow = 8 + index % annexLines;
    return {index / annexLines + 1, goodsRow, goodsRow + 12};
}

QDate &fixedToday()
{
    static QDate day;
    return day;
}

bool print(qint32 key)
{
    Variant first;
    first.templateName = templateFor(template32Setting(), Global::state().Key_MADNCurr);
    first.location = kLocation;
    return print(key, first);
}

bool print(qint32 key, const Variant &variant)
{
    WorkbookPrintFrame frame;
    frame.templateName = variant.templateName;
    frame.hiddenSheets = {kLayoutSheet};
    frame.location = variant.location;
    frame.notices = PrintNotices::Form;
    return WorkbookPrint::run(frame, [key, &variant](WorkbookApplication &excel, Workbook &book) {
        return fill(excel, book, key, variant);
    });
}

QString template32Setting()
{
    return GetSettingHKLM(QStringLiteral("PARV_SX"), QStringLiteral("UserInfo"),
                          QStringLiteral("Key_MADNTemplate32"));
}

void installLinks()
{
    ImportDeclarationLinks::set(QStringLiteral("InTKNKKDasExcel"),
                                [](clsToKhaiNhapForm &form) { print(form.key_ToKhaiID); });
    ImportDeclarationLinks::set(QStringLiteral("InTKNKKDasExcel_1"),
                                [](clsToKhaiNhapForm &form) { printSecond(form.key_ToKhaiID); });
}

} // namespace TradeImportForm
